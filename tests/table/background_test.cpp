// The table background, the marks of empty piles, the highlight of completed foundations, the
// inverted selection and the adding game's labels, drawn through the table's own hooks.

#include "common/gui/util_gui.h"
#include "drawing_fixture.h"
#include "engine/game_window.h"
#include "table/background.h"
#include "table/card_positions.h"
#include "table/table_hooks.h"
#include "table/table_view_impl.h"
#include "table/variant_labels.h"

#include <QDir>
#include <QPainter>

using test_support::DrawingTest;
using test_support::TableWindow;

namespace {

// Opaque ARGB values, as QImage::pixel returns them. Settings and highlight colours count the
// other way round, with red in the lowest byte, so the setting "255" shows as kRed and the
// highlight colour 0xFF0000 as kBlue.
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;
constexpr int kX = 100, kY = 100;

// A main window whose device shows the colours the test asks for.
struct ColorWindow : GameWindow {
    // 2 to the power 24. Tests lower it to 256 to reach the branches that use another default
    // green and leave out the fade.
    int colors = 16777216;
    int colorCount() override { return colors; }
};

// Puts the real table hooks and a window with an adjustable colour count in place for each test,
// so that drawing takes the same path through the hooks as in play.
class Background : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the previous hooks and window are remembered so that
        // TearDown can put them back.
        DrawingTest::SetUp();
        previousHooks_ = installDrawingHooks(&hooks_);
        previousWindow_ = installGameWindow(&window_);
        // Each test starts from the default background; those about colours or pictures switch
        // this setting to "N" themselves.
        fnSetSetting(kBackground_def, "Y");
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp. hooks_ and window_ die with the fixture, so the
        // global pointers must stop pointing at them here.
        installGameWindow(previousWindow_);
        installDrawingHooks(previousHooks_);
        DrawingTest::TearDown();
    }

    // Cuts one card's rectangle out of a picture. QImage's comparison treats different formats as
    // unequal, so the conversion to RGB32 lets areas from the table, the window and the background
    // be compared by their pixels.
    static QImage cardArea(const QImage& image, int x = kX, int y = kY)
    {
        return image.copy(x, y, gCardWidth, gCardHeight).convertToFormat(QImage::Format_RGB32);
    }
    // The card place at (kX, kY) after the placeholder was drawn on the plain background.
    static QImage placeholderArea(int kind, int index)
    {
        // Wipes the mark of the case before; a case that expects nothing to be drawn would
        // otherwise still see the old one.
        paintBackground();
        platform::Canvas t = fnTableCanvas();
        fnDrawPlaceholder(kind, kX, kY, index, t);
        return cardArea(*gTableBuffer);
    }
    // The same place with a table image drawn there (-1: nothing).
    static QImage markArea(int tableImage, int x = kX, int y = kY)
    {
        // Works on a copy of the background, so an expected picture can be made between two checks
        // without changing the table buffer being checked.
        QImage image = gBackgroundBuffer->toImage();
        platform::Canvas c(&image);
        // With -1 the drawing is skipped and the bare background comes back, which is what a place
        // without a mark must look like.
        if (tableImage >= 0)
            fnDrawCardImage(fnTableImage(tableImage), x, y, c);
        return cardArea(image, x, y);
    }
    // Reads the window's surface, which is apart from the table buffer: drawing that reaches just
    // one of the two shows up as a difference between windowPx and tablePx.
    static QRgb windowPx(int x, int y) { return px(fnWindowSurface().image(), x, y); }

    TTableHooks hooks_;
    ColorWindow window_;

private:
    // What was installed before the test, held for TearDown.
    TableDrawingHooks* previousHooks_ = nullptr;
    GameWindow* previousWindow_ = nullptr;
};

// --- Placeholders -----------------------------------------------------------------------------------

TEST_F(Background, EachEmptyPlaceShowsTheMarkItsRulesAsk)
{
    // One empty place: the rules set in the game definition, the state of the passes and the
    // waste, and the table image expected from them.
    struct Case {
        const char* what;
        int kind, index;
        // Pairs of a word's index in gGameDef and its value. Words not named stay 0, so a case
        // lists just what sets it apart.
        std::vector<std::pair<int, int>> words;
        int passesDone;
        bool wasteHasCards;
        int image; // -1: nothing drawn
    };
    // Read a row as rules in, image out. {15, 3} with three passes done gives the no-pass mark,
    // while {15, -1} with five done still gives the pass mark because -1 sets no limit. {52, 5}
    // gives kTiRank2 + 3, as the rank images follow one another from the 2. In the Queens row word
    // 84 overrides the Ace that word 52 asks for.
    const std::vector<Case> cases = {
        {"stock, unlimited passes, a redeal rule", 1, -1, {{15, -1}, {16, 1}}, 5, false, kTiStockPass},
        {"stock, three passes done of three", 1, -1, {{15, 3}, {16, 1}}, 3, true, kTiStockNoPass},
        {"stock, nothing left to turn over", 1, -1, {{15, -1}}, 0, false, kTiStockNoPass},
        {"stock, the waste to turn over", 1, -1, {{15, -1}}, 0, true, kTiStockPass},
        {"stock, passes used up", 1, -1, {{15, 2}}, 2, true, kTiStockNoPass},
        {"stock of variant 45", 1, -1, {{51, 45}, {15, -1}}, 0, true, kTiStockVariant},
        {"waste with redeal marks", 2, -1, {{9, 1}}, 0, false, kTiWaste},
        {"waste, no passes", 2, -1, {{15, 0}}, 0, false, kTiStockNoPass},
        {"waste, a redeal left", 2, -1, {{15, -1}, {16, 1}}, 0, false, kTiStockPass},
        {"waste, no redeal left", 2, -1, {{15, 1}, {16, 1}}, 1, false, kTiStockNoPass},
        {"waste elsewhere", 2, -1, {{9, 2}, {15, -1}, {16, 1}}, 0, false, -1},
        {"foundation from the Ace", 3, 0, {{52, 1}}, 0, false, kTiRankAce},
        {"second foundation from the King", 3, 1, {{52, 1}, {53, 13}}, 0, false, kTiRankKing},
        {"foundation from a 5", 3, 0, {{52, 5}}, 0, false, kTiRank2 + 3},
        {"foundation of Queens only", 3, 0, {{52, 1}, {84, 10}}, 0, false, kTiRankQueen},
        {"foundation from any card", 3, 0, {{52, -1}}, 0, false, kTiFoundation},
        {"foundation of code 94", 3, 0, {{52, 94}}, 0, false, -1},
        {"foundation, index below 0", 3, -1, {{52, 11}}, 0, false, kTiRankJack},
        {"reserve of rule 4", 5, 0, {{332, 4}}, 0, false, kTiTableau},
        {"reserve when reserve 1 is rule 9", 5, 1, {{332, 9}, {333, 88}}, 0, false, kTiReserve9},
        {"reserve when reserve 1 is rule 8", 5, 1, {{332, 8}, {333, 88}}, 0, false, kTiRankKing},
        {"reserve of rule 88", 5, 1, {{333, 88}}, 0, false, kTiRankJack},
        {"reserve of rule 89", 5, 1, {{333, 89}}, 0, false, kTiRankQueen},
        {"reserve of rule 90", 5, 1, {{333, 90}}, 0, false, kTiRankKing},
        {"reserve of rule 107", 5, 1, {{333, 107}}, 0, false, kTiRankAce},
        {"plain reserve", 5, 0, {}, 0, false, kTiReserve},
        {"column for a King", 6, 0, {{132, 13}}, 0, false, kTiRankKing},
        {"column for any card", 6, 0, {{132, -1}}, 0, false, kTiAnyCard},
        {"column for nothing", 6, 0, {{132, 0}}, 0, false, kTiTableau},
        {"second column from a 2 (code 90)", 6, 1, {{133, 90}}, 0, false, kTiRank2},
        {"third pile", 7, 0, {}, 0, false, kTiWaste},
        {"no mark", 4, 0, {{132, 13}}, 0, false, -1},
    };
    paintBackground();
    // The marks this compares are pictures of their own.
    fnLoadStockVariantImage();
    // The cases compare pixels, so two marks that looked alike would let a wrong choice pass.
    // These checks stop the test before that can happen.
    ASSERT_NE(markArea(kTiStockPass), markArea(kTiStockNoPass));
    ASSERT_NE(markArea(kTiFoundation), markArea(kTiTableau));
    ASSERT_NE(markArea(kTiReserve), markArea(kTiReserve9));
    ASSERT_NE(markArea(kTiStockVariant), markArea(kTiStockPass));
    ASSERT_NE(markArea(kTiRankAce), markArea(-1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the words of the previous case, which would otherwise mix with this one's rules.
        gGameDef.fill(0);
        for (auto [w, v] : c.words)
            def(w, v);
        game_.StockPassesDone = fnToWord(c.passesDone);
        // Pile 1 is the waste. Whether it holds cards decides between the two stock marks when no
        // redeal rule is set: empty gives no pass, two cards give a pass.
        gStockPiles[1] = c.wasteHasCards ? pile({1, 2}) : "";
        // Reset so that the check below sees what this one call records.
        game_.LowestDrawnY = 0;
        EXPECT_EQ(placeholderArea(c.kind, c.index), markArea(c.image));
        // The lower edge of the place is recorded even when no image is drawn, as for the waste
        // elsewhere or code 94. Kind 4 is the exception and leaves the value at 0.
        EXPECT_EQ(game_.LowestDrawnY, c.kind == 4 ? 0 : kY + gCardHeight);
    }
}

TEST_F(Background, RankCodesHaveTheirMarks)
{
    paintBackground();
    platform::Canvas t = fnTableCanvas();
    // The return value alone is checked here, not the pixels. Code 94 is accepted although the
    // foundation case above expects no picture for it; 14, 57 and 91 lie just outside accepted
    // codes and are refused.
    for (int code : {1, 58, 81, 85, 2, 3, 10, 11, 12, 13, 64, 84, 90, 94})
        EXPECT_TRUE(fnDrawRankMark(code, kX, kY, t)) << code;
    for (int code : {0, -1, 14, 57, 91, 999})
        EXPECT_FALSE(fnDrawRankMark(code, kX, kY, t)) << code;
}

// Empty tables of shipped games: each empty place shows its mark, on the window and the buffer
// alike; the pictures are kept beside the other table pictures.
TEST_F(Background, EmptyPilesOfShippedGamesShowTheirMarks)
{
    // The engine's view is called further down through fnTableView, so it has to be installed
    // first.
    fnInstallTableView();
    const std::string folder = std::string(QUESSALY_PROGRAM_DIR) + "/../table_pictures";
    QDir().mkpath(QString::fromStdString(folder));
    const TableWindow window{1024, 768};
    for (int number : {1, 5}) {
        SCOPED_TRACE("game " + std::to_string(number));
        // The deal sets up the layout and rules of the game; the piles are emptied afterwards, so
        // that the positions asked for below are those of a real game.
        ASSERT_TRUE(drawDealtGame(number, window));
        // Every pile empty but Klondike's waste, which the empty stock can turn over.
        fnInitPiles();
        // With an empty waste the stock could show the no-pass mark instead; three cards make the
        // expected kTiStockPass follow from the rules.
        if (number == 5)
            gStockPiles[1] = pile({1, 2, 3});
        drawWholeTable();
        fnCopyTableToForm();
        // Saved before the checks, so the picture is there to look at even when one of them fails.
        gTableBuffer->save(QString::fromStdString(folder) + QStringLiteral("/EMPTY%1.png").arg(number),
                           "PNG");

        // Compares one place on both surfaces with the same mark drawn on the background at the
        // same coordinates, so the pixels behind the mark agree as well.
        auto expectMark = [&](int x, int y, int image) {
            EXPECT_EQ(cardArea(*gTableBuffer, x, y), markArea(image, x, y)) << x << "," << y;
            EXPECT_EQ(cardArea(fnWindowSurface().image(), x, y), markArea(image, x, y)) << x << "," << y;
        };
        for (int i = 0; i < fnFoundationCount(); ++i)
            expectMark(game_.GetDestX(i), game_.GetDestY(i), kTiRankAce);
        // Game 1 accepts any card on an empty column and game 5 a King, so the loop runs through
        // two different column rules.
        for (int i = 0; i < fnColumnCount(); ++i)
            expectMark(fnGetTableauX(i), fnGetTableauY(i), number == 1 ? kTiAnyCard : kTiRankKing);
        for (int i = 0; i < fnReserveCount(); ++i)
            expectMark(game_.GetAppoggX(i), game_.GetAppoggY(i), kTiReserve);
        if (number == 5) {
            expectMark(game_.GetMazzoX(0), game_.GetMazzoY(0), kTiStockPass);
            // The engine's view draws the empty waste's mark where the waste lies.
            gStockPiles[1].clear();
            // No copy to the window follows this call, yet expectMark looks at both surfaces: the
            // view has to draw the mark on each by itself.
            fnTableView().drawWasteEmptyMark();
            expectMark(game_.GetMazzoX(1), game_.GetMazzoY(1), kTiWaste);
        }
    }
}

// --- Highlights -------------------------------------------------------------------------------------

TEST_F(Background, HighlightColoursByIndex)
{
    // The second argument is the fallback. Indexes 0 to 14 pick a listed colour, and 15 and -1 lie
    // just outside and return the 7 passed in.
    EXPECT_EQ(fnHighlightColor(0, 7), 0x000000);
    EXPECT_EQ(fnHighlightColor(1, 7), 0xFF0000);
    EXPECT_EQ(fnHighlightColor(4, 7), 0xDCB9FF);
    EXPECT_EQ(fnHighlightColor(14, 7), 0xC0C0C0);
    EXPECT_EQ(fnHighlightColor(15, 7), 7);
    EXPECT_EQ(fnHighlightColor(-1, 7), 7);
}

// Draws each mark over plain red and counts the blue pixels, so that both the shape of the mark
// and its limits can be checked without a stored picture.
TEST_F(Background, MarksKeepInsideTheCardEdge)
{
    const int w = gCardWidth, h = gCardHeight;
    for (int mark : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(mark);
        // Red again before each mark, as blue left by the previous one would be counted too.
        paint(QRect(0, 0, 400, 400), kRed);
        platform::Canvas t = fnTableCanvas();
        fnDrawHighlightMark(kX, kY, w, h, t, mark, 1, false);
        // Never on the edge or the corners.
        for (int x = kX; x < kX + w; ++x) {
            EXPECT_EQ(tablePx(x, kY), kRed);
            EXPECT_EQ(tablePx(x, kY + h - 1), kRed);
        }
        for (int y = kY; y < kY + h; ++y) {
            EXPECT_EQ(tablePx(kX, y), kRed);
            EXPECT_EQ(tablePx(kX + w - 1, y), kRed);
        }
        // Counts the marked pixels inside the one-pixel edge, whose four sides were checked above.
        int marked = 0;
        for (int y = kY + 1; y < kY + h - 1; ++y)
            for (int x = kX + 1; x < kX + w - 1; ++x)
                marked += tablePx(x, y) == kBlue ? 1 : 0;
        // For a card of 71 by 96 this is 69 * 94 = 6486 pixels: mark 2 must colour all of them,
        // mark 1 about 3243, and the hatches some number between 0 and that half.
        const int inside = (w - 2) * (h - 2);
        if (mark == 2)
            EXPECT_EQ(marked, inside);
        else if (mark == 1)
            EXPECT_NEAR(marked, inside / 2, 1); // lines two pixels apart
        else
            EXPECT_TRUE(marked > 0 && marked < inside / 2); // a hatch shows the card between its lines
        // The canvas's pen and brush are put back.
        EXPECT_EQ(t.brushStyle(), platform::BrushStyle::Solid);
        // A canvas handed in by a caller is used for further drawing, so a hatch brush or a
        // changed pen left behind would spoil what comes next.
        EXPECT_EQ(t.penStyle(), platform::PenStyle::Solid);
    }
    paint(QRect(0, 0, 400, 400), kRed);
    platform::Canvas t = fnTableCanvas();
    fnDrawHighlightMark(kX, kY, w, h, t, 0, 1, false);
    // The last argument extends the mark to the edge. The corner (100, 100) stayed red in the loop
    // with false and turns blue here with true.
    fnDrawHighlightMark(kX, kY, w, h, t, 2, 1, true);
    EXPECT_EQ(tablePx(kX, kY), kBlue);
}

TEST_F(Background, CompletedFoundationsAreMarkedOnTheWindowAndTheBuffer)
{
    // Word 367 is given the number of foundations placed, and word 32 goes with the pile size: 13
    // here with thirteen cards each, 1 in the redraw test below with a single card.
    def(367, 2);
    def(32, 13);
    placeFoundation(0, 100, 20);
    placeFoundation(1, 300, 20);
    std::string thirteen;
    for (TCardId c = 1; c <= 13; ++c)
        thirteen += fnCardIdText(c);
    // Both piles hold the same thirteen cards, so the differences between the cases come from the
    // words 116 and 117 and the index alone.
    gFoundationPiles[0] = thirteen;
    gFoundationPiles[1] = thirteen;
    // Mark 2 fills the inside of the card and colour 1 is blue, so one pixel well inside each
    // foundation is enough to tell whether it is marked.
    setPreference("HighLights_Foundations_Mark", "2");
    setPreference("HighLights_Foundations_Color", "1");
    struct Case {
        // complete1 and complete2 go into words 116 and 117, the card count at which each
        // foundation is complete. The index picks one foundation, or all of them with -1.
        int complete1, complete2;
        int index;
        bool marked1, marked2;
    };
    // With thirteen cards in each pile, -1 counts as complete, while 26 and 0 do not. In the third
    // case both are complete at 13, but index 1 limits the marking to the second.
    for (const Case& c : {Case{-1, -1, -1, true, true}, Case{-1, 26, -1, true, false},
                          Case{13, 13, 1, false, true}, Case{26, 0, -1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.complete1) + "/" + std::to_string(c.complete2));
        def(116, c.complete1);
        def(117, c.complete2);
        // Removes the marks of the case before from the buffer, and the copy after it does the
        // same for the window.
        paintBackground();
        fnCopyTableToForm();
        fnHighlightFoundations(c.index);
        // Ten pixels in from the card's corner lies inside the fill and clear of its edge.
        const int x1 = fnCardX("Dest1", 0, 0, false) + 10, y1 = fnCardY("Dest1", 0, 0, false) + 10;
        const int x2 = fnCardX("Dest2", 1, 0, false) + 10, y2 = fnCardY("Dest2", 1, 0, false) + 10;
        EXPECT_EQ(tablePx(x1, y1) == kBlue, c.marked1);
        EXPECT_EQ(windowPx(x1, y1) == kBlue, c.marked1);
        EXPECT_EQ(tablePx(x2, y2) == kBlue, c.marked2);
        EXPECT_EQ(windowPx(x2, y2) == kBlue, c.marked2);
    }
    // Mark 0: nothing, whatever is complete; an empty foundation is never complete.
    def(116, -1);
    // A target of 0 together with an empty pile makes the card count equal to the target; the
    // second foundation must stay plain all the same.
    def(117, 0);
    gFoundationPiles[1].clear();
    for (const char* mark : {"0", "2"}) {
        setPreference("HighLights_Foundations_Mark", mark);
        paintBackground();
        fnHighlightFoundations(-1);
        // The first foundation lies at (100, 20) and the second at (300, 20), so these points are
        // again ten pixels inside.
        EXPECT_EQ(tablePx(110, 30) == kBlue, std::string(mark) == "2");
        EXPECT_EQ(tablePx(310, 30), green());
    }
}

TEST_F(Background, TheFullRedrawMarksCompletedFoundationsOnlyWhenSwitchedOn)
{
    def(367, 1);
    def(32, 1);
    def(116, -1);
    placeFoundation(0, 100, 20);
    // One card is enough here because word 32 is 1 and word 116 is -1.
    gFoundationPiles[0] = pile({13});
    setPreference("HighLights_Foundations_Mark", "2");
    setPreference("HighLights_Foundations_Color", "3");
    for (int on : {0, 1}) {
        // The preferences choose how a mark looks; this word decides whether the full redraw draws
        // it at all.
        game_.HighlightMark = fnToWord(on);
        drawWholeTable();
        // Colour 3 is green. The point lies 30 and 40 pixels inside the foundation at (100, 20).
        EXPECT_EQ(tablePx(130, 60) == 0xFF00FF00u, on == 1);
    }
}

// --- Background -------------------------------------------------------------------------------------

TEST_F(Background, TheDefaultGreenFollowsTheColourCount)
{
    for (int colors : {16777216, 256}) {
        window_.colors = colors;
        // Red first, so that an area the background did not reach is noticed.
        paint(QRect(0, 0, 1024, 768), kRed);
        platform::Canvas t = fnTableCanvas();
        fnApplyBackground(t);
        // Above 256 colours the default is the darker green with 0x60 = 96, otherwise the one with
        // 0x80 = 128.
        const QRgb expected = colors > 256 ? 0xFF006000u : 0xFF008000u;
        const QImage background = gBackgroundBuffer->toImage();
        // Opposite corners of both buffers, to show that the fill reaches the whole 1024 by 768
        // area.
        for (const QImage* image : {static_cast<const QImage*>(gTableBuffer), &background}) {
            EXPECT_EQ(px(*image, 0, 0), expected);
            EXPECT_EQ(px(*image, 1023, 767), expected);
        }
    }
}

TEST_F(Background, AColourFadesToBlackUnlessFewColoursAreShown)
{
    // The settings file's defaults.
    fnSetSetting(kBackground_def, "N");
    fnSetSetting(kBackground_bmp, "0");
    fnSetSetting(kBackground_Col, "-2147483633");
    // 32768 is 0x8000, green 128 with no red or blue. While it is not 0 it takes the place of
    // kBackground_Col, whatever that holds.
    fnSetSetting(kBackground_Fixed_Col, "32768");
    fnSetSetting(kFade_Background, "Y");
    platform::Canvas t = fnTableCanvas();
    fnApplyBackground(t);
    // The fade starts at the full colour in the top row and is black in the last, row 767.
    EXPECT_NEAR(qGreen(tablePx(0, 0)), 128, 1);
    EXPECT_EQ(qRed(tablePx(0, 0)), 0);
    EXPECT_EQ(tablePx(500, 767), kBlack);
    EXPECT_LT(qGreen(tablePx(0, 400)), qGreen(tablePx(0, 0)));
    EXPECT_EQ(gBackgroundBuffer->pixel(500, 400), tablePx(500, 400));

    // The fade setting is still "Y", but with 256 colours the bottom row keeps the flat green.
    window_.colors = 256;
    fnApplyBackground(t);
    EXPECT_EQ(tablePx(500, 767), 0xFF008000u);

    // Without a fixed colour the player's own colour shows.
    fnSetSetting(kBackground_Fixed_Col, "0");
    // 255 has just the lowest byte set, which is red. The window still reports 256 colours, so
    // there is no fade and the bottom row is red instead of black.
    fnSetSetting(kBackground_Col, "255");
    fnApplyBackground(t);
    EXPECT_EQ(tablePx(500, 767), kRed);
}

// Start-up paints a plain background ahead on a thread of its own: both buffers must then hold
// what fnApplyBackground paints, and the first fnApplyBackground keeps it; a picture is left to
// fnApplyBackground.
TEST_F(Background, TheBackgroundPaintedAheadIsTheOneTheTableShows)
{
    // The background settings and colour count of one start-up; ahead tells whether the thread is
    // expected to paint this kind.
    struct Case {
        const char* def;
        const char* bmp;
        const char* color;
        const char* fixed;
        const char* fade;
        int colors;
        bool ahead;
    };
    const Case cases[] = {
        {"Y", "0", "0", "0", "Y", 16777216, true},               // the default green
        {"Y", "0", "0", "0", "Y", 256, true},                    // the default of few colours
        {"N", "0", "-2147483633", "32768", "Y", 16777216, true}, // the fixed colour faded
        {"N", "0", "255", "0", "Y", 16777216, true},             // the player's colour faded
        {"N", "0", "255", "0", "N", 16777216, true},             // the player's colour, flat
        {"N", "0", "255", "0", "Y", 256, true},                  // no fade with few colours
        {"N", "296", "0", "0", "Y", 16777216, false},            // a library picture
    };
    platform::Canvas t = fnTableCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.def) + " " + c.bmp + " " + c.color + " " + c.fixed + " " + c.fade);
        fnSetSetting(kBackground_def, c.def);
        fnSetSetting(kBackground_bmp, c.bmp);
        fnSetSetting(kBackground_Col, c.color);
        fnSetSetting(kBackground_Fixed_Col, c.fixed);
        fnSetSetting(kFade_Background, c.fade);
        window_.colors = c.colors;
        // Whatever the buffers held before must not show through anywhere.
        constexpr QRgb kOldTable = 0xFF123456u, kOldBackground = 0xFF654321u;
        // Two marker colours, one for each buffer, tell whether a leftover pixel comes from the
        // old table or the old background.
        paint(QRect(0, 0, 1024, 768), kOldTable);
        gBackgroundBuffer->fill(kOldBackground);
        fnApplyBackground(t);
        // A deep copy, because the table buffer is overwritten twice more before the last
        // comparison.
        const QImage expected = gTableBuffer->copy();
        int leftOver = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                leftOver += px(expected, x, y) == kOldTable || px(expected, x, y) == kOldBackground;
        EXPECT_EQ(leftOver, 0);

        // Both buffers get the markers again, so a match below can come from the painting ahead
        // alone and not from the fnApplyBackground above.
        paint(QRect(0, 0, 1024, 768), kOldTable);
        gBackgroundBuffer->fill(kOldBackground);
        fnStartTableBackground();
        // Must come before the buffers are read, since until then the thread may still be painting
        // them.
        fnFinishTableBackground();
        // For the library picture the buffers have to differ from the expected ones, as that kind
        // is left to fnApplyBackground.
        EXPECT_EQ(*gTableBuffer == expected, c.ahead);
        EXPECT_EQ(gBackgroundBuffer->toImage() == expected, c.ahead);
        // The table alone is spoiled this time. The background still holds what was painted ahead,
        // and fnApplyBackground must bring the table back in line with it.
        paint(QRect(0, 0, 1024, 768), kOldTable);
        fnApplyBackground(t);
        EXPECT_TRUE(*gTableBuffer == expected);
        EXPECT_TRUE(gBackgroundBuffer->toImage() == expected);
    }
}

TEST_F(Background, LibraryPicturesAreTiledAndAMissingOneLeavesTheDefault)
{
    QImage tile;
    // The tile itself is the source of the expected pixels, so the test cannot go on without it.
    ASSERT_TRUE(fnLoadResourceBitmap(tile, "B296"));
    fnSetSetting(kBackground_def, "N");
    fnSetSetting(kBackground_bmp, "296");
    platform::Canvas t = fnTableCanvas();
    fnApplyBackground(t);
    // Tiling starts at the top left corner, so a pixel is found in the tile by the remainder of
    // its coordinates. The points reach from the first tile to near the far corner of the table.
    for (auto [x, y] : {std::pair{0, 0}, {5, 7}, {130, 3}, {1000, 700}}) {
        const QRgb expected = px(tile, x % tile.width(), y % tile.height());
        EXPECT_EQ(tablePx(x, y), expected) << x << "," << y;
        EXPECT_EQ(gBackgroundBuffer->pixel(x, y), expected) << x << "," << y;
    }
    // A picture the library lacks, tiled or drawn once: no trace of what the table showed.
    for (const char* number : {"498", "600"}) {
        // Red stands for what the table showed before; the default green must have replaced it.
        paint(QRect(0, 0, 1024, 768), kRed);
        fnSetSetting(kBackground_bmp, number);
        fnApplyBackground(t);
        EXPECT_EQ(tablePx(500, 500), green()) << number;
    }
    // A sample leaves gBackgroundBuffer as it was.
    paintBackground();
    // A small picture of its own, apart from the table, as the target of the sample.
    QImage sample(200, 100, platform::kBitmapFormat);
    platform::Canvas s(&sample);
    // The fifth argument marks the call as a sample: the picture goes to the given canvas, and the
    // background buffer keeps the green it was just given.
    fnPaintBackground(s, 296, 0, 0, true, "");
    EXPECT_EQ(px(sample, 5, 7), px(tile, 5, 7));
    EXPECT_EQ(gBackgroundBuffer->pixel(5, 7), green());
}

TEST_F(Background, ThePlayersOwnPictureIsTiledFromTheProgramFolder)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    // One yellow pixel in the blue tile marks where each repetition begins.
    picture.setPixel(0, 0, qRgb(255, 255, 0));
    writeBmp(QStringLiteral("mine.bmp"), picture);
    // The name is given without folder or ending and still has to lead to mine.bmp.
    setPreference("Customized_Background", "mine");
    fnSetSetting(kBackground_def, "N");
    fnSetSetting(kCustomized_Background, "Y");
    platform::Canvas t = fnTableCanvas();
    fnApplyBackground(t);
    EXPECT_EQ(tablePx(0, 0), 0xFFFFFF00u);
    // 1010 and 760 are multiples of 10, so this is the first pixel of a tile, and its right-hand
    // neighbour is the second, which is blue.
    EXPECT_EQ(tablePx(1010, 760), 0xFFFFFF00u);
    EXPECT_EQ(tablePx(1011, 760), kBlue);
    EXPECT_EQ(gBackgroundBuffer->pixel(1010, 760), 0xFFFFFF00u);
    EXPECT_TRUE(services().boxes.empty());

    // A JPEG named with its folder.
    const QString jpeg = dir_.path() + QStringLiteral("/Data/photo.jpg");
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(jpeg, "JPG"));
    // This name carries its folder and its ending, so it is used as it stands. No other picture
    // setting is changed for it.
    fnPaintBackground(t, kBackgroundOwnPicture, 0, 0, false, jpeg.toStdString());
    // JPEG compression can shift colours slightly, so the check allows a margin around pure red.
    EXPECT_GT(qRed(tablePx(500, 500)), 240);
    EXPECT_LT(qBlue(tablePx(500, 500)), 16);
    EXPECT_TRUE(services().boxes.empty());
}

TEST_F(Background, AMissingOwnPictureIsReportedOnceAndTheDefaultKept)
{
    setPreference("Customized_Background", "gone");
    // Starts at "N" so that the "Y" read back below proves that the preference was rewritten along
    // with the setting in memory.
    setPreference("Background_Def", "N");
    fnSetSetting(kBackground_def, "N");
    fnSetSetting(kCustomized_Background, "Y");
    paint(QRect(0, 0, 1024, 768), kRed);
    platform::Canvas t = fnTableCanvas();
    fnApplyBackground(t);
    // An ASSERT, because the next check reads the first box and must not run on an empty list.
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_EQ(services().boxes[0].text,
              "Customized background image not found: " + fnProgramFolder() + "gone.bmp");
    EXPECT_EQ(tablePx(500, 500), green());
    // The failed picture is switched off both in the settings and in the stored preferences, and
    // the default is switched on.
    EXPECT_EQ(fnGetSetting(kCustomized_Background), "N");
    EXPECT_EQ(fnGetSetting(kBackground_def), "Y");
    EXPECT_EQ(preference("Customized_Background"), "");
    EXPECT_EQ(preference("Background_Def"), "Y");
    // The own picture is now off, so this call takes the default and the count of boxes stays at
    // one.
    fnApplyBackground(t);
    EXPECT_EQ(services().boxes.size(), 1u);
}

// The table's own hooks, but the background is copied from what gBackgroundBuffer holds.
struct HeldBackground : TableDrawingHooks {
    // Keeps a reference, so the wrapped hooks have to outlive this object.
    explicit HeldBackground(TTableHooks& hooks) : table(hooks) {}
    void drawPlaceholder(int kind, int x, int y, int pileIndex, platform::Canvas& canvas) override
    {
        table.drawPlaceholder(kind, x, y, pileIndex, canvas);
    }
    // Going through fnApplyBackground would paint the background anew from the settings and
    // replace the picture a test has put into the buffer.
    void applyBackground(platform::Canvas& canvas) override { fnCopyBackgroundToCanvas(canvas); }
    TTableHooks& table;
};

// A faded background is held as one colour per row; every erase, mark and corner restore of a
// game played on it gives the pixels that the whole picture of the fade gives.
TEST_F(Background, AFadedBackgroundHeldAsRowsDrawsAsItsWholePicture)
{
    fnInstallTableView();
    fnSetSetting(kBackground_def, "N");
    fnSetSetting(kBackground_bmp, "0");
    fnSetSetting(kBackground_Fixed_Col, "32768");
    fnSetSetting(kFade_Background, "Y");
    // Wraps the fixture's hooks, so placeholders look the same in both runs and just the source of
    // the background differs.
    HeldBackground held(hooks_);
    // The three surfaces after one run, kept for the comparison at the end.
    struct Shown {
        QImage background, table, window;
    };
    // Plays the same steps with the background held in one form or the other. The deal has to be
    // the same in both runs, or the pictures could not match.
    const auto play = [&](bool asRows) {
        // The real hooks are needed for the deal, as they paint the fade from the settings and
        // leave it held as rows.
        installDrawingHooks(&hooks_);
        EXPECT_TRUE(drawDealtGame(5, TableWindow{1024, 768})); // Klondike: stock, waste, backs
        EXPECT_TRUE(gBackgroundBuffer->heldAsRows());
        if (!asRows) {
            // The fade painted whole, as the table held it before it kept rows.
            QImage& whole = gBackgroundBuffer->pictureToPaint();
            QPainter painter(&whole);
            // Green 128 to black is the same fade that the fixed colour 32768 gives. The painter
            // ends with this block, before the buffer is read again.
            fnGradientFill(painter, QRect(0, 0, whole.width() + 1, whole.height() + 1), QColor(0, 128, 0),
                           Qt::black);
        }
        // Asking for the picture to paint is what turns the buffer from rows into a whole picture;
        // without this check both runs could use the same form unnoticed.
        EXPECT_EQ(gBackgroundBuffer->heldAsRows(), asRows);
        // From here on a redraw copies the buffer as it is, so the whole picture painted above
        // stays in use.
        installDrawingHooks(&held);
        drawWholeTable();
        fnCopyTableToForm();
        // A column's card leaves it; another column's goes to the emptied place.
        fnSavePiles();
        fnRemoveAndRepaintSource(topOf(0), true);
        // Read before the removal below, after which another card may be on top of that column.
        const TCardId moved = topOf(1);
        fnSavePiles();
        fnRemoveAndRepaintSource(moved, true);
        fnPileAddCard(gTableauPiles, 0, moved, kFaceUp);
        platform::Canvas table = fnTableCanvas();
        fnDrawPile(column(0), 0, 0, table, false);
        // A raised card's corners, a column's first place, the joker's label, a redeal mark.
        const int x = game_.GetMazzoX(0), y = game_.GetMazzoY(0);
        fnRestoreCorners(x, y, x + gCardWidth, y + gCardHeight);
        fnRestoreColumnCorners(1);
        fnDrawJokerValue(0, game_.GetDestY(0) + gCardHeight + 2, 0, 0, 0);
        TTableView view;
        view.drawRedealMark(true, true);
        view.copyBackgroundToTable(fnGetTableauX(2), fnGetTableauY(2));
        // Both the next run and the end of the test need the fixture's hooks back, since held goes
        // out of scope with the test.
        installDrawingHooks(&hooks_);
        // Deep copies, because the second run draws over the same surfaces.
        return Shown{gBackgroundBuffer->toImage(), gTableBuffer->copy(), fnWindowSurface().image().copy()};
    };
    const Shown rows = play(true);
    const Shown whole = play(false);
    EXPECT_TRUE(rows.background == whole.background);
    EXPECT_TRUE(rows.table == whole.table);
    EXPECT_TRUE(platform::samePixels(rows.window, whole.window));
    // The fade does show: the drawing read it.
    EXPECT_NE(px(rows.table, 1000, 20), px(rows.table, 1000, 700));
}

// The settings change between a plain kind and a picture: the buffer takes the picture and
// gives it back, and an erase shows what the background now is.
TEST_F(Background, APictureAndAColourTakeEachOthersPlace)
{
    QImage tile;
    ASSERT_TRUE(fnLoadResourceBitmap(tile, "B296"));
    TTableView view;
    platform::Canvas t = fnTableCanvas();
    // The sequence goes from colour to picture twice and back once, so each kind has to replace
    // the other.
    for (const char* bmp : {"0", "296", "0", "296"}) {
        SCOPED_TRACE(bmp);
        const bool picture = std::string(bmp) == "296";
        fnSetSetting(kBackground_def, "N");
        fnSetSetting(kBackground_bmp, bmp);
        // The fixed colour stays set throughout: it shows as red while no picture is chosen, and
        // the picture number takes precedence over it.
        fnSetSetting(kBackground_Fixed_Col, "255");
        fnSetSetting(kFade_Background, "N");
        fnApplyBackground(t);
        // The buffer holds one form at a time: rows for a plain colour, or a picture, which
        // heldPicture then returns.
        EXPECT_EQ(gBackgroundBuffer->heldAsRows(), !picture);
        EXPECT_EQ(gBackgroundBuffer->heldPicture() != nullptr, picture);
        // Blue occurs in neither expected result for the colour, so the pixels found below must
        // come from the erase that follows.
        paint(QRect(0, 0, 1024, 768), kBlue);
        view.copyBackgroundToTable(200, 300);
        // The corner of the erased place and points 33 and 51, then 70 and 95 pixels further in,
        // which shows that the copy keeps the tiling of the whole table.
        for (auto [x, y] : {std::pair{200, 300}, {233, 351}, {270, 395}}) {
            const QRgb expected = picture ? px(tile, x % tile.width(), y % tile.height()) : kRed;
            EXPECT_EQ(gBackgroundBuffer->pixel(x, y), expected) << x << "," << y;
            EXPECT_EQ(tablePx(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(Background, TheEngineRepaintsTheBackgroundThroughTheHooks)
{
    fnSetSetting(kBackground_def, "N");
    fnSetSetting(kBackground_Fixed_Col, "255");
    fnSetSetting(kFade_Background, "N");
    // One call has to update the table buffer, the window and the background buffer; nothing here
    // copies between them.
    fnTableView().repaintBackground();
    EXPECT_EQ(tablePx(700, 700), kRed);
    EXPECT_EQ(windowPx(700, 700), kRed);
    EXPECT_EQ(gBackgroundBuffer->pixel(700, 700), kRed);
}

// --- Selection -------------------------------------------------------------------------------------

TEST_F(Background, TheSelectionIsInvertedAgainOnTheBufferAndTheWindow)
{
    // Word 39 switches the selection on; the end of the test sets it to 0 to show the opposite.
    def(39, 1);
    def(3, 1);
    def(368, 3);
    placeColumn(0, 100, 100);
    placeColumn(1, 200, 100);
    placeColumn(2, 300, 100);
    gTableauPiles[0] = pile({1});
    gTableauPiles[1] = pile({2});
    gTableauPiles[2] = pile({3});
    // In this game the first foundation pile lists the selected cards. Cards 1 and 3 lie in the
    // first and third columns, so these two are inverted and the second column is not.
    gFoundationPiles[0] = pile({1, 3});
    drawWholeTable();
    // The full redraw does not invert anything, so this copy holds the plain faces against which
    // the inverted ones are checked.
    const QImage before = gTableBuffer->copy();
    fnCopyTableToForm();
    hooks_.redrawSelection();
    for (const QImage* image : {gTableBuffer, &fnWindowSurface().image()}) {
        for (int x : {100, 300}) {
            // The exclusive or flips red, green and blue and leaves the alpha byte alone.
            EXPECT_EQ(px(*image, x + 30, 140), px(before, x + 30, 140) ^ 0x00FFFFFFu) << x;
            // The rounded corners do not invert.
            EXPECT_EQ(px(*image, x, 100), green());
            EXPECT_EQ(px(*image, x + 70, 195), green());
            // Two pixels along the top edge the rounding is already over, so this one has to be
            // inverted.
            EXPECT_EQ(px(*image, x + 2, 100), px(before, x + 2, 100) ^ 0x00FFFFFFu);
        }
        EXPECT_EQ(px(*image, 230, 140), px(before, 230, 140));
    }
    // Once more gives the same picture: the faces are drawn before they are inverted.
    const QImage once = gTableBuffer->copy();
    // Inverting twice in place would bring back the plain faces; an unchanged picture shows that
    // repeated calls are harmless to the display.
    hooks_.redrawSelection();
    EXPECT_EQ(*gTableBuffer, once);
    // Games without a selection draw nothing.
    def(39, 0);
    drawWholeTable();
    hooks_.redrawSelection();
    EXPECT_EQ(tablePx(130, 140), px(before, 130, 140));
}

// --- The adding game ------------------------------------------------------------------------------

TEST_F(Background, TheAddingGameShowsItsSumsSignsAndRules)
{
    def(51, 57);
    def(368, 16);
    // Four rows of four, 80 pixels apart across and 110 down: column 5 lands at 20 + 80 = 100 and
    // 20 + 110 = 130.
    for (int i = 0; i < 16; ++i)
        placeColumn(i, 20 + 80 * (i % 4), 20 + 110 * (i / 4));
    // The sum of the first row, shown in the box to the right of it.
    game_.GroupSums[0] = 21;
    paintBackground();
    fnCopyTableToForm();
    fnDrawSumLabels();
    const int w = gCardWidth, h = gCardHeight;
    // The box begins 20 pixels right of the fourth column, whose left edge is 20 + 240, and its 18
    // pixels of height are centred on the card.
    const int boxX = 20 + 240 + w + 20, boxY = 20 + (h - 18) / 2;
    // A sign 14 pixels wide, centred in the gap between two columns. For a card 71 wide the gap is
    // 9, (9 - 14) / 2 gives -2, and the sign starts at 89, overlapping both cards a little.
    const int plusX = 20 + w + (80 - w - 14) / 2;
    for (const QImage* image : {gTableBuffer, &fnWindowSurface().image()}) {
        // The box with its shadow, a black text in it.
        EXPECT_EQ(px(*image, boxX + 1, boxY + 1), kWhite);
        // The shadow forms the last column, 57, and the last row, 17, of the box; one pixel
        // further right the table shows again.
        EXPECT_EQ(px(*image, boxX + 57, boxY + 5), kBlack);
        EXPECT_EQ(px(*image, boxX + 5, boxY + 17), kBlack);
        EXPECT_EQ(px(*image, boxX + 58, boxY + 5), green());
        // The glyphs depend on the font, so it is enough that some pixel inside the border is not
        // white. Both loops end at the first one found.
        bool text = false;
        for (int x = boxX + 2; x < boxX + 56 && !text; ++x)
            for (int y = boxY + 2; y < boxY + 16 && !text; ++y)
                text = px(*image, x, y) != kWhite;
        EXPECT_TRUE(text);
        // The sign between columns 1 and 2, none after column 4.
        EXPECT_EQ(px(*image, plusX + 1, 20 + (h - 16) / 2 + 1), kWhite);
        EXPECT_EQ(px(*image, plusX + 240 + 1, 20 + (h - 16) / 2 + 1), green());
        // The rule between rows 1 and 2, in the middle of the gap.
        const int ruleY = 130 - (110 - h) / 2;
        // With a card height of 96 the first row ends at 115 and the second begins at 130, so the
        // rule lies at 130 - 7 = 123. It is two pixels thick and runs from the first column's left
        // edge to the fourth's right edge.
        EXPECT_EQ(px(*image, 20, ruleY), kWhite);
        EXPECT_EQ(px(*image, 260 + w - 1, ruleY + 1), kWhite);
        EXPECT_EQ(px(*image, 260 + w, ruleY), green());
        EXPECT_EQ(px(*image, 20, ruleY + 2), green());
    }
}

} // namespace
