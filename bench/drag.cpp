// One mouse move while a card is dragged on a 1920 x 1080 table at card size S: a single card
// lifted from a FreeCell column, and a King-to-Ace run of 13 lifted from a Yukon column. Each
// iteration moves the pointer a few pixels to and fro; the press and the release stay outside
// the timing.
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
#include "table/card_positions.h"
#include "table/drawing.h"
#include "table/mouse_press.h"
#include "table/mouse_release.h"
#include "table/pile_layout.h"
#include "table/table_screen.h"
#include "table/table_view_impl.h"
#include "table_setup.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace {

const std::string kProgram = QUESSALY_PROGRAM_DIR;
std::string gGamesFile; // the copy in the temporary program folder
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFreeCell = 1;
constexpr int kYukon = 12;
constexpr int kLeftButton = 0;

void layOutAndDraw()
{
    fnSetPilesOffTable();
    fnLayOutCurrentGame(kWidth - 16, kHeight - 40, kHeight - 71, 40);
    platform::Canvas table = fnTableCanvas();
    fnCopyBackgroundToCanvas(table);
    fnDrawTable(table, false);
}

// Deals the game at size S, lays it out and draws it; false when it cannot be done.
bool prepare(int gameNumber)
{
    if (!fnBenchDealGame(gGamesFile, gameNumber, "S"))
        return false;
    fnSetRunFlag(rfIgnoreNextPress, false);
    fnSetRunFlag(rfWinAnimationRunning, false);
    fnSetRunFlag(rfGameWon, false);
    gMainGame->StockDealPending = 0;
    gMainGame->DraggedCard = 0;
    layOutAndDraw();
    return true;
}

TCardId cardOf(int suit, int rank)
{
    for (TCardId id = 1; id <= 52; ++id)
        if (fnCardSuit(id) == suit && fnCardRank(id) == rank)
            return id;
    return 0;
}

// A point inside the card at place i (from 0, the bottom) of column 0.
void pointOnFirstColumn(int i, int& x, int& y)
{
    const std::string name = fnPileName(kTableauPrefix, 1);
    const int leftOut = fnPileCount(gTableauPiles[0]) - 1 - i;
    x = fnCardX(name, 0, leftOut, false) + 10;
    y = fnCardY(name, 0, leftOut, false) + 2;
}

// Presses at (x, y) and makes a first move; true when the expected card is being dragged.
bool startDrag(int x, int y, TCardId expected)
{
    fnTableMouseDown(kLeftButton, false, x, y);
    fnTableMouseMove(x + 3, y + 3);
    return gMainGame->DraggedCard == expected && gMainGame->MovedSincePress != 0;
}

void timeMoves(benchmark::State& state, int x, int y)
{
    int step = 0;
    for (auto _ : state) {
        const int d = (step & 1) != 0 ? 3 : -3;
        fnTableMouseMove(x + d, y + d);
        ++step;
    }
    fnTableMouseUp();
}

void BM_DragOneCard(benchmark::State& state)
{
    if (!prepare(kFreeCell)) {
        state.SkipWithError("FreeCell cannot be dealt");
        return;
    }
    const TCardId top = fnPileTopCard(gTableauPiles[0]);
    int x = 0;
    int y = 0;
    pointOnFirstColumn(fnPileCount(gTableauPiles[0]) - 1, x, y);
    if (!startDrag(x, y, top)) {
        fnTableMouseUp();
        state.SkipWithError("the top card of the first column is not being dragged");
        return;
    }
    timeMoves(state, x, y);
    state.counters["cards"] = 1;
}

void BM_DragRunOf13(benchmark::State& state)
{
    if (!prepare(kYukon)) {
        state.SkipWithError("Yukon cannot be dealt");
        return;
    }
    // Yukon lifts any face-up run (word 13 = -1); the first column gets King to Ace in
    // alternate colours on top of its dealt card.
    for (int rank = 13; rank >= 1; --rank) {
        const int suit = rank % 2 != 0 ? kSuitSpades : kSuitHearts;
        const TCardId card = cardOf(suit, rank);
        fnRemoveCard(card);
        fnPileAddCard(gTableauPiles, 0, card, kFaceUp);
    }
    layOutAndDraw();
    const int king = fnPileCount(gTableauPiles[0]) - 13;
    int x = 0;
    int y = 0;
    pointOnFirstColumn(king, x, y);
    if (!startDrag(x, y, cardOf(kSuitSpades, 13))) {
        fnTableMouseUp();
        state.SkipWithError("the run of 13 is not being dragged");
        return;
    }
    timeMoves(state, x, y);
    state.counters["cards"] = 13;
}

bool copyIn(const QString& folder, const char* file)
{
    const QString from = QString::fromStdString(kProgram) + QLatin1Char('/') + QLatin1String(file);
    return QFile::copy(from, folder + QLatin1Char('/') + QLatin1String(file));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::SilentSoundBackend silence;
    platform::installSoundBackend(&silence);
    QTemporaryDir folder;
    if (!folder.isValid() || !copyIn(folder.path(), "GAMES.DAT") || !copyIn(folder.path(), "DRK.RGF"))
        return 1;
    gGamesFile = folder.path().toStdString() + "/GAMES.DAT";
    if (!fnBenchOpenTable(folder.path().toStdString(), gGamesFile, folder.path().toStdString() + "/DRK.RGF",
                          kWidth, kHeight))
        return 1;
    fnSetSetting(kCards_Shadowed, "Y");

    benchmark::RegisterBenchmark("DragMove/one card/S", BM_DragOneCard);
    benchmark::RegisterBenchmark("DragMove/run of 13/S", BM_DragRunOf13);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    installTableView(nullptr);
    fnFreeGlobals();
    platform::installSoundBackend(nullptr);
    return 0;
}
