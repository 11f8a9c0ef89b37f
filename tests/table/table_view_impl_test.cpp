// The table's answer to the engine's view on a dealt table: the redeal marks, cards drawn raised
// or not on the window and into the buffer, the stock group's repaint areas, the sounds, the
// click rectangles and pile bottoms of the hit test, the autoplay command, the selection's
// inversion and the empty column's mark.

#include "drawing_fixture.h"
#include "engine/game_window.h"
#include "engine/stock.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/sound.h"
#include "table/background.h"
#include "table/card_positions.h"
#include "table/hit_test.h"
#include "table/table_view_impl.h"

#include <array>
#include <tuple>

using test_support::DrawingTest;
using test_support::TableWindow;

namespace {

constexpr int kFreeCell = 1;
constexpr int kKlondike = 5;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kSilver = 0xFFC0C0C0u;

// A main window whose Autoplay command is as the test sets it.
struct AutoplayWindow : GameWindow {
    bool enabled = true;
    bool checked = true;
    bool itemEnabled(TWindowItem item) override { return item == TWindowItem::mnuAutoPlay ? enabled : true; }
    bool itemChecked(TWindowItem item) override { return item == TWindowItem::mnuAutoPlay && checked; }
};

// The marks of empty places, recorded with the picture they went to.
struct MarkHooks : TableDrawingHooks {
    struct Mark {
        int kind, x, y, index;
        bool intoBuffer;
    };
    std::vector<Mark> marks;
    void drawPlaceholder(int kind, int x, int y, int index, platform::Canvas& canvas) override
    {
        marks.push_back({kind, x, y, index, canvas.isOn(gTableBuffer)});
    }
};

class TableViewTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        fnInstallTableView();
    }

    static QImage window() { return fnWindowSurface().image(); }
    static QImage cardArea(const QImage& image, int x, int y)
    {
        return image.copy(x, y, gCardWidth, gCardHeight).convertToFormat(QImage::Format_RGB32);
    }
    // The card place on the plain background with the table image drawn over it.
    static QImage markOverBackground(int tableImage, int x, int y)
    {
        QImage image = gBackgroundBuffer->toImage();
        platform::Canvas c(&image);
        fnDrawCardImage(fnTableImage(tableImage), x, y, c);
        return cardArea(image, x, y);
    }
    // The window painted red all over, so that what the view draws there stands out.
    static void paintWindowRed()
    {
        platform::Canvas w = fnWindowCanvas();
        w.setBrush(QColor::fromRgb(kRed));
        w.fillRect(QRect(0, 0, gTableBuffer->width(), gTableBuffer->height()));
    }
    static QRgb windowPx(int x, int y) { return px(fnWindowSurface().image(), x, y); }

    // Klondike dealt and drawn, its stock emptied onto the waste and the table drawn again.
    bool emptyKlondikeStock()
    {
        if (!drawDealtGame(kKlondike, TableWindow{}))
            return false;
        gStockPiles[1] += gStockPiles[0];
        gStockPiles[0].clear();
        drawWholeTable();
        fnCopyTableToForm();
        return true;
    }
};

// --- The redeal marks ------------------------------------------------------------------------------

TEST_F(TableViewTest, TheRedealMarksShowAtTheEmptyStockOnTheWindowOnly)
{
    ASSERT_TRUE(emptyKlondikeStock());
    const int x = game_.GetMazzoX(0), y = game_.GetMazzoY(0);
    ASSERT_NE(markOverBackground(kTiMark005, x, y), markOverBackground(kTiStockPass, x, y));
    const QImage buffer = gTableBuffer->copy();

    // The press of Klondike (marks on the stock) shows the pressed mark and marks the redeal.
    fnDrawEmptyStockPressed();
    EXPECT_EQ(game_.StockDealPending, 1);
    EXPECT_EQ(cardArea(window(), x, y), markOverBackground(kTiMark005, x, y));
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, buffer));

    // The release puts the normal mark back: the pressed one does not show through it.
    fnDrawEmptyStockNormal();
    EXPECT_EQ(cardArea(window(), x, y), markOverBackground(kTiStockPass, x, y));
    EXPECT_EQ(game_.StockDealPending, 1);
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, buffer));
}

TEST_F(TableViewTest, TheRedealMarksGoToTheWasteWhenAskedAndNowhereOffTheTable)
{
    ASSERT_TRUE(emptyKlondikeStock());
    gStockPiles[1].clear();
    drawWholeTable();
    fnCopyTableToForm();
    const int wx = game_.GetMazzoX(1), wy = game_.GetMazzoY(1);
    const QImage stockBefore = cardArea(window(), game_.GetMazzoX(0), game_.GetMazzoY(0));
    fnTableView().drawRedealMark(false, true);
    EXPECT_EQ(cardArea(window(), wx, wy), markOverBackground(kTiMark005, wx, wy));
    EXPECT_EQ(cardArea(window(), game_.GetMazzoX(0), game_.GetMazzoY(0)), stockBefore);

    // A stock that has no place on the table gets no mark, and nothing else is touched.
    game_.SetMazzoX(0, kOffTable);
    const QImage before = window();
    fnTableView().drawRedealMark(true, true);
    fnTableView().drawRedealMark(true, false);
    EXPECT_TRUE(platform::samePixels(window(), before));
}

// --- Cards drawn at a place ------------------------------------------------------------------------

TEST_F(TableViewTest, ACardIsDrawnRaisedOrNotWhereItIsAsked)
{
    ASSERT_TRUE(drawDealtGame(kKlondike, TableWindow{}));
    fnCopyTableToForm();
    const TCardId card = fnPileTopCard(gStockPiles[0]);
    const int x = 600, y = 600; // open table below the columns
    const QImage face = (*gCardImages)[static_cast<std::size_t>(fnCardImageIndex(card))].copy();
    auto inner = [](const QImage& image, int ix, int iy) {
        return image.copy(ix + 3, iy + 3, gCardWidth - 6, gCardHeight - 6)
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage faceInner = inner(face, 0, 0);

    struct Case {
        const char* what;
        bool raised, onWindow, intoBuffer;
    } const cases[] = {
        {"raised, into the buffer only", true, false, true},
        {"flat, on the window only", false, true, false},
        {"raised, on both", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawWholeTable();
        fnCopyTableToForm();
        const QImage bufferBefore = gTableBuffer->copy(), windowBefore = window();
        fnTableView().drawCardAt(card, x, y, kKindWaste, c.raised, c.onWindow, c.intoBuffer);
        for (auto [image, before, drawn] :
             {std::tuple{gTableBuffer, &bufferBefore, c.intoBuffer},
              std::tuple{&fnWindowSurface().image(), &windowBefore, c.onWindow}}) {
            if (!drawn) {
                EXPECT_TRUE(platform::samePixels(*image, *before));
                continue;
            }
            EXPECT_EQ(inner(*image, x, y), faceInner);
            // A raised card's bottom-right corner is the silver of its edge; a flat one shows the
            // background there.
            const QRgb corner = px(*image, x + gCardWidth - 1, y + gCardHeight - 1);
            EXPECT_EQ(corner, c.raised ? kSilver : green());
            EXPECT_EQ(px(*image, x, y), green());
        }
    }

    // Card -1 is a back; a place off the table draws nothing.
    drawWholeTable();
    fnTableView().drawCardAt(-1, x, y, kKindStock, true, false, true);
    EXPECT_EQ(inner(*gTableBuffer, x, y), inner(*gCardBack, 0, 0));
    const QImage before = gTableBuffer->copy();
    fnTableView().drawCardAt(card, kOffTable, y, kKindStock, true, true, true);
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, before));
}

TEST_F(TableViewTest, AStockDealDrawsTheCardsWhereTheyLieOnWindowAndBuffer)
{
    // The deal to the waste without animation: the card at the waste, the stock's new top at the
    // stock, both on the window and in the buffer.
    ASSERT_TRUE(drawDealtGame(kKlondike, TableWindow{}));
    fnCopyTableToForm();
    fnSetSetting(kCards_Animate, "N");
    fnInstallStockActions();
    const TCardId top = fnPileTopCard(gStockPiles[0]);
    fnStockClick();
    ASSERT_EQ(fnPileTopCard(gStockPiles[1]), top);
    const QImage face = (*gCardImages)[static_cast<std::size_t>(fnCardImageIndex(top))];
    const int x = game_.GetMazzoX(1), y = game_.GetMazzoY(1);
    const QRect inner(x + 3, y + 3, gCardWidth - 6, gCardHeight - 6);
    const QImage expected =
        face.copy(3, 3, inner.width(), inner.height()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(gTableBuffer->copy(inner).convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_EQ(window().copy(inner).convertToFormat(QImage::Format_RGB32), expected);
}

// --- Repaint areas ---------------------------------------------------------------------------------

TEST_F(TableViewTest, AStockGroupAreaIsRepaintedFromTheBufferWidenedBy15)
{
    ASSERT_TRUE(drawDealtGame(kKlondike, TableWindow{}));
    for (int line : {0, 1}) {
        SCOPED_TRACE(line);
        paintWindowRed();
        fnTableView().invalidateStockGroupArea(line);
        const int x = game_.GetMazzoX(line), y = game_.GetMazzoY(line);
        const int l = std::max(x - 15, 0), t = std::max(y - 15, 0);
        const int r = x + gCardWidth + 15, b = y + gCardHeight + 15; // exclusive
        EXPECT_EQ(windowPx(l, t), tablePx(l, t));
        EXPECT_EQ(windowPx(r - 1, b - 1), tablePx(r - 1, b - 1));
        EXPECT_EQ(windowPx(x + 10, y + 10), tablePx(x + 10, y + 10));
        EXPECT_EQ(windowPx(r, b - 1), kRed);
        EXPECT_EQ(windowPx(r - 1, b), kRed);
    }
    // The waste's own call is the same area.
    paintWindowRed();
    fnTableView().invalidateWasteArea();
    EXPECT_EQ(windowPx(game_.GetMazzoX(1) + 10, game_.GetMazzoY(1) + 10),
              tablePx(game_.GetMazzoX(1) + 10, game_.GetMazzoY(1) + 10));

    // Klondike has no third pile; lines that name no pile repaint nothing.
    paintWindowRed();
    const QImage before = window();
    for (int line : {2, 3, -1})
        fnTableView().invalidateStockGroupArea(line);
    EXPECT_TRUE(platform::samePixels(window(), before));
}

// --- Sounds ----------------------------------------------------------------------------------------

TEST_F(TableViewTest, SoundsPlayInTheirModesUnderBothSwitches)
{
    platform::RecordingSoundBackend sounds;
    platform::SoundBackend* previous = platform::installSoundBackend(&sounds);
    TableView& view = fnTableView();
    using Call = platform::RecordingSoundBackend::Call;
    auto played = [](const Call& c, const char* name, platform::SoundMode mode) {
        return !c.stop && c.path == fnResourcePath(ResourceKind::Wave, name) && c.mode == mode;
    };

    fnSetSetting(kSounds_Enabled, "Y");
    view.playSoundSync("Red_no_a", true);
    view.playSoundLoop("Redeal", true);
    view.stopSound();
    ASSERT_EQ(sounds.calls.size(), 3u);
    EXPECT_TRUE(played(sounds.calls[0], "Red_no_a", platform::SoundMode::Sync));
    EXPECT_TRUE(played(sounds.calls[1], "Redeal", platform::SoundMode::Loop));
    EXPECT_TRUE(sounds.calls[2].stop);

    // A single switch off plays nothing; the master switch off silences the stop too.
    sounds.calls.clear();
    view.playSoundSync("Red_no_a", false);
    view.playSoundLoop("Redeal", false);
    EXPECT_TRUE(sounds.calls.empty());
    fnSetSetting(kSounds_Enabled, "N");
    view.playSoundSync("New", true);
    view.playSoundLoop("Shuffle", true);
    view.stopSound();
    EXPECT_TRUE(sounds.calls.empty());
    platform::installSoundBackend(previous);
}

// --- Click rectangles and pile bottoms ---------------------------------------------------------

TEST_F(TableViewTest, CardsAreLocatedAsAClickReachesThem)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    TableView& view = fnTableView();
    for (int c = 0; c < fnColumnCount(); ++c) {
        SCOPED_TRACE(c);
        const std::string name = fnPileName(kTableauPrefix, c + 1);
        const std::string& line = gTableauPiles[static_cast<std::size_t>(c)];
        ASSERT_GE(fnPileCount(line), 2);
        const TCardId top = fnPileTopCard(line);
        int l = 0, t = 0, r = 0, b = 0;
        ASSERT_TRUE(view.locateCard(top, l, t, r, b));
        int el = 0, et = 0, er = 0, eb = 0;
        ASSERT_TRUE(fnLocateCard(top, el, et, er, eb));
        EXPECT_EQ((std::array{l, t, r, b}), (std::array{el, et, er, eb}));
        // The top card's own place, down to the column's bottom.
        EXPECT_EQ(l, fnGetTableauX(c));
        EXPECT_EQ(t, fnCardY(name, c, 0, false));
        EXPECT_EQ(b, view.pileBottom(name));
        EXPECT_EQ(b, t + gCardHeight);

        // A card under another is out of a click's reach: false with a zero rectangle.
        const TCardId under = fnPileCardAt(line, 0);
        l = t = r = b = 7;
        EXPECT_FALSE(view.locateCard(under, l, t, r, b));
        EXPECT_EQ((std::array{l, t, r, b}), (std::array{0, 0, 0, 0}));
    }
    // A pile of no name has its bottom a card's height below 0, as the hit test reckons it.
    EXPECT_EQ(view.pileBottom("Pile7"), fnPileBottom("Pile7"));
    for (int i = 0; i < fnFoundationCount(); ++i) {
        const std::string name = fnPileName(kFoundationPrefix, i + 1);
        EXPECT_EQ(view.pileBottom(name), fnPileBottom(name));
    }
}

TEST_F(TableViewTest, SideBySideCardsAreReachedAndOffsetStacksReachLower)
{
    setFanSteps();
    def(368, 1);
    placeColumn(0, 100, 100);
    gTableauPiles[0] = pile({1, 2, 3});
    TableView& view = fnTableView();

    // Side by side, every card of the row shows and a click reaches it at its own place.
    def(3, kFanSideBySide);
    int l = 0, t = 0, r = 0, b = 0;
    EXPECT_TRUE(view.locateCard(1, l, t, r, b));
    EXPECT_EQ(l, fnCardX("Fila1", 0, 2, false));
    EXPECT_EQ(t, 100);
    EXPECT_EQ(r, l + gCardWidth);

    // A slightly offset stack: its places have no steps, its bottom counts them.
    def(3, kFanOffsetStack);
    EXPECT_EQ(view.pileBottom("Fila1"), 100 + 2 * game_.SquaredStepX + gCardHeight);
}

// --- The autoplay command --------------------------------------------------------------------------

TEST_F(TableViewTest, AutoplayIsOnOnlyWhenItsCommandIsEnabledAndTicked)
{
    AutoplayWindow main;
    GameWindow* previous = installGameWindow(&main);
    struct Case {
        bool enabled, checked, on;
    } const cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        main.enabled = c.enabled;
        main.checked = c.checked;
        EXPECT_EQ(fnTableView().autoplayCommandOn(), c.on) << c.enabled << c.checked;
    }
    installGameWindow(previous);
}

// --- The selection and the empty column ---------------------------------------------------------

TEST_F(TableViewTest, ASelectedCardIsInvertedOnWindowAndBufferAndBackAgain)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    fnCopyTableToForm();
    const QImage buffer = gTableBuffer->copy(), shown = window();
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(fnLocateCard(fnPileTopCard(gTableauPiles[0]), l, t, r, b));
    const int mx = l + 20, my = b - 20;
    fnTableView().invertCard(l, t, r, b);
    EXPECT_EQ(tablePx(mx, my), ~px(buffer, mx, my) | 0xFF000000u);
    EXPECT_EQ(windowPx(mx, my), ~px(shown, mx, my) | 0xFF000000u);
    // The rounded corners keep the background.
    EXPECT_EQ(tablePx(l, t), px(buffer, l, t));
    EXPECT_EQ(windowPx(r - 1, b - 1), px(shown, r - 1, b - 1));
    EXPECT_EQ(tablePx(r - 1, b - 1), px(buffer, r - 1, b - 1));

    fnTableView().invertCard(l, t, r, b);
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, buffer));
    EXPECT_TRUE(platform::samePixels(window(), shown));
}

TEST_F(TableViewTest, AnEmptyColumnsMarkGoesIntoTheBufferAtItsPlace)
{
    ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
    MarkHooks hooks;
    TableDrawingHooks* previous = installDrawingHooks(&hooks);
    gTableauPiles[3].clear();
    fnTableView().drawColumnEmptyMark(3);
    ASSERT_EQ(hooks.marks.size(), 1u);
    const MarkHooks::Mark& m = hooks.marks[0];
    EXPECT_EQ(m.kind, kPlaceholderColumn);
    EXPECT_EQ(m.x, fnGetTableauX(3));
    EXPECT_EQ(m.y, fnGetTableauY(3));
    EXPECT_EQ(m.index, 3);
    EXPECT_TRUE(m.intoBuffer);

    // A column off the table or out of range has no mark.
    hooks.marks.clear();
    placeColumn(5, kOffTable, kOffTable);
    for (int c : {5, -1, 40})
        fnTableView().drawColumnEmptyMark(c);
    EXPECT_TRUE(hooks.marks.empty());
    installDrawingHooks(previous);
}

} // namespace
