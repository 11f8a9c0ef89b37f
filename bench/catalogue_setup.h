#pragma once
// The engine's globals for a benchmark without a window, and one benchmark per catalogue game.

#include "common/cards.h"
#include "common/game.h"
#include "common/settings.h"
#include "engine/table_model.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

// The card table, the empty piles and the catalogue of gamesFile; false without the catalogue.
inline bool fnBenchOpenEngine(TMainGame& game, const std::string& gamesFile)
{
    gMainGame = &game;
    fnFillCardTable(gCardTable);
    fnInitPiles();
    fnSetSetting(kScoreMode, "01");
    return fnLoadGameCatalogue(gamesFile);
}

// Registers fn once per catalogue game as prefix + "/" + number + " " + name, with the number.
template <class Fn> void fnBenchRegisterPerGame(const TMainGame& game, const std::string& prefix, Fn fn)
{
    for (const std::string& line : game.GameCatalogue) {
        if (line.size() < 7)
            continue;
        const int number = std::atoi(line.substr(4, 3).c_str());
        const std::string name = prefix + "/" + std::to_string(number) + " " + game.GameNameOf(number);
        benchmark::RegisterBenchmark(name.c_str(), fn, number);
    }
}
