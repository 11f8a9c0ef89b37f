// The full redraw (fnDrawTable into gTableBuffer) of a dealt two-deck game on a 1920 x 1080
// table, at card sizes B and S, with the background painted before each redraw as the program
// does; and the source repaint of one card lifted from a column.
#include "common/card_geometry.h"
#include "common/cards.h"
#include "common/game.h"
#include "common/gui/resources.h"
#include "common/gui/startup.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "engine/deal.h"
#include "engine/game_def.h"
#include "engine/lifecycle.h"
#include "engine/table_model.h"
#include "platform/gui/sound.h"
#include "table/card_images.h"
#include "table/drawing.h"
#include "table/pile_layout.h"
#include "table/table_screen.h"
#include "table/table_view_impl.h"
#include "table_setup.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace {

const std::string kProgram = QUESSALY_PROGRAM_DIR;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Deals the game and lays it out on the table at the card size; false when it cannot be done.
bool prepare(int gameNumber, const char* letter)
{
    if (!fnBenchDealGame(kProgram + "/GAMES.DAT", gameNumber, letter))
        return false;
    fnLayOutCurrentGame(kWidth - 16, kHeight - 40, kHeight - 71, 40);
    return true;
}

void BM_DrawTable(benchmark::State& state, int gameNumber, const char* letter)
{
    if (!prepare(gameNumber, letter)) {
        state.SkipWithError("the game cannot be dealt");
        return;
    }
    platform::Canvas table = fnTableCanvas();
    for (auto _ : state) {
        fnCopyBackgroundToCanvas(table);
        fnDrawTable(table, false);
    }
    state.counters["cards"] = static_cast<double>(fnDefWord(kWordDeckSize));
}

void BM_RepaintSource(benchmark::State& state, int gameNumber)
{
    if (!prepare(gameNumber, "B")) {
        state.SkipWithError("the game cannot be dealt");
        return;
    }
    platform::Canvas table = fnTableCanvas();
    fnCopyBackgroundToCanvas(table);
    fnDrawTable(table, false);
    const TCardId top = fnPileTopCard(gTableauPiles[0]);
    for (auto _ : state)
        fnPaintSourceWithoutCard(top, true);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::SilentSoundBackend silence;
    platform::installSoundBackend(&silence);
    QTemporaryDir folder;
    if (!fnBenchOpenTable(folder.path().toStdString(), kProgram + "/GAMES.DAT", kProgram + "/DRK.RGF", kWidth,
                          kHeight))
        return 1;

    // Forty Thieves and Spider (two suits): 104 cards each.
    benchmark::RegisterBenchmark("DrawTable/Forty Thieves/B", BM_DrawTable, 14, "B");
    benchmark::RegisterBenchmark("DrawTable/Forty Thieves/S", BM_DrawTable, 14, "S");
    benchmark::RegisterBenchmark("DrawTable/Spider two suits/B", BM_DrawTable, 9, "B");
    benchmark::RegisterBenchmark("RepaintSource/Forty Thieves", BM_RepaintSource, 14);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    installTableView(nullptr);
    fnFreeGlobals();
    platform::installSoundBackend(nullptr);
    return 0;
}
