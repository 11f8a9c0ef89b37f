#pragma once
// The shipped games read straight from their readable sources (data/games/*.game), so that the
// engine tests need neither the game-list compiler nor GAMES.DAT and run in the sanitizer build
// too. The sources hold "key = value ; meaning" lines; words are keys that are numbers.

#include "common/settings.h"
#include "engine/deal.h"
#include "engine/game_def.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

struct CatalogueGame {
    std::string file;
    int number = 0;
    std::string name;
    TGameDef words{};
};

inline std::string trimmed(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Every source of data/games in file-name order.
inline std::vector<CatalogueGame> catalogueGames()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUESSALY_SOURCE_DIR) + "/data/games")) {
        if (entry.path().extension() == ".game")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<CatalogueGame> games;
    for (const auto& path : files) {
        CatalogueGame g;
        g.file = path.filename().string();
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            line = trimmed(line);
            if (line.empty() || line[0] == '#')
                continue;
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            const std::string key = trimmed(line.substr(0, eq));
            std::string value = trimmed(line.substr(eq + 1));
            if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos) {
                value = trimmed(value.substr(0, value.find(';')));
                const int w = std::stoi(key);
                if (w >= 0 && w < kGameDefWords)
                    g.words[static_cast<std::size_t>(w)] = static_cast<std::int16_t>(std::stoi(value));
            } else if (key == "number") {
                g.number = std::stoi(value);
            } else if (key == "name") {
                g.name = value;
            }
        }
        games.push_back(g);
    }
    return games;
}

inline const CatalogueGame* catalogueGame(const std::vector<CatalogueGame>& games, const std::string& name)
{
    for (const CatalogueGame& g : games) {
        if (g.name == name)
            return &g;
    }
    return nullptr;
}

// The game becomes the current definition, as the loader leaves it.
inline void useGame(const CatalogueGame& g)
{
    gGameDef = g.words;
    fnSaveRestoreEmptyRules(0);
}

// Deals the current game from a 13-digit game number onto empty piles.
inline bool dealNumber(const std::string& number)
{
    for (int g = 0; g < kPileGroupCount; ++g)
        for (std::string& pile : fnPileGroup(g))
            pile.clear();
    fnSaveRestoreEmptyRules(1);
    fnSetSetting(kDealNumber, number);
    return fnDealGame();
}

} // namespace test_support
