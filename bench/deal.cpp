// The deal of each shipped game (GAMES.DAT of the built program folder): the card order from the
// game number and its layout by the game's definition, from a cleared table, over a fixed set of
// game numbers.
#include "engine/deal.h"

#include "catalogue_setup.h"
#include "common/cards.h"
#include "common/game.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_def.h"
#include "engine/table_model.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

const std::string kGamesDat = std::string(QUESSALY_PROGRAM_DIR) + "/GAMES.DAT";

const char* const kNumbers[] = {"1234567890123", "0000000000000", "9876543210987", "3141592653589",
                                "2718281828459", "5000000000005", "0000000000042", "8080808080808"};

void dealOnce(std::size_t& n)
{
    fnInitPiles();
    fnSaveRestoreEmptyRules(1);
    fnSetSetting(kDealNumber, kNumbers[n++ % std::size(kNumbers)]);
    benchmark::DoNotOptimize(fnDealGame());
}

void BM_Deal(benchmark::State& state, int gameNumber)
{
    gGameDef.fill(0);
    if (!fnLoadGameDefFile(kGamesDat, gameNumber)) {
        state.SkipWithError("the game does not load");
        return;
    }
    std::size_t n = 0;
    for (auto _ : state)
        dealOnce(n);
}

void BM_CardOrder(benchmark::State& state, int deck)
{
    gGameDef.fill(0);
    gGameDef[kWordDeckSize] = static_cast<std::int16_t>(deck);
    TCardOrder order;
    std::size_t n = 0;
    for (auto _ : state) {
        fnSetSetting(kDealNumber, kNumbers[n++ % std::size(kNumbers)]);
        benchmark::DoNotOptimize(fnGameNumberCardsArray(order));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TMainGame game;
    const bool catalogue = fnBenchOpenEngine(game, kGamesDat);

    benchmark::RegisterBenchmark("CardOrder/52", BM_CardOrder, 52);
    benchmark::RegisterBenchmark("CardOrder/104", BM_CardOrder, 104);
    if (catalogue)
        fnBenchRegisterPerGame(game, "Deal", BM_Deal);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gMainGame = nullptr;
    return 0;
}
