// Drawing the table: rounded corners, stack edges, piles, the full redraw, the repaint after a
// move, the engine's view, and a picture of every shipped game's dealt table.

#include "drawing_fixture.h"
#include "engine/moves.h"
#include "platform/gui/bitmap.h"
#include "table/card_positions.h"
#include "table/table_view_impl.h"

#include <QDir>

using test_support::DrawingTest;
using test_support::TableWindow;

namespace {

// Most tests here prepare pile lines and places by hand, flood gTableBuffer with a colour the
// default green background does not have, call one drawing function and then read single pixels.
// Green then means the background was restored, red or blue that the pixel was left alone or taken
// from what lay under, and silver is the corner of a raised card. The alpha byte is FF because
// px() forces it on each pixel it reads. Later tests compare a partial repaint with a full redraw,
// and the last one draws the shipped games.
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kSilver = 0xFFC0C0C0u;

// The hooks of the other table parts, recorded.
struct RecordingHooks : TableDrawingHooks {
    // One placeholder request. Tests check the count of marks as well as their values, so a pile
    // that wrongly asks for a mark fails too.
    struct Mark {
        int kind, x, y, index;
    };
    std::vector<Mark> marks;
    std::vector<int> highlights;
    std::vector<std::array<int, 3>> arrows;
    int sumLabels = 0;
    // The request is recorded and nothing is painted, so an empty place keeps its background
    // pixels in these tests. applyBackground is not overridden, which is why paintBackground still
    // gives the green table while these hooks are installed.
    void drawPlaceholder(int kind, int x, int y, int index, platform::Canvas&) override
    {
        marks.push_back({kind, x, y, index});
    }
    void highlightFoundations(int i) override { highlights.push_back(i); }
    void drawWhiteArrow(int x1, int y, int x2) override { arrows.push_back({x1, y, x2}); }
    void drawSumLabels() override { ++sumLabels; }
};

// Adds the recording hooks to the drawing fixture. The base SetUp leaves no table view installed,
// so tests that go through the engine's moves or source repaints call fnInstallTableView
// themselves.
class Drawing : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        previousHooks_ = installDrawingHooks(&hooks);
    }
    void TearDown() override
    {
        // The hooks go back before the base tears down, because the recorder is a member of this
        // test and the global pointer must not outlive it.
        installDrawingHooks(previousHooks_);
        DrawingTest::TearDown();
    }

    // The picture at (x, y) of the table buffer, leaving out the corner groups.
    static bool drawnAt(const QImage& image, int x, int y, int rows = -1)
    {
        // A row count below the image's height compares just the visible strip of a card that the
        // next one covers, such as 18 rows in a column with a step of 18.
        const int h = rows < 0 ? image.height() : rows;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < image.width(); ++i) {
                // Leaves out a 2 by 2 block at each corner of the image, whatever number of rows
                // is compared. The rounded corners take their pixels from elsewhere, so they are
                // checked separately by colour.
                const bool corner = (i < 2 || i >= image.width() - 2) && (j < 2 || j >= image.height() - 2);
                if (!corner && px(image, i, j) != tablePx(x + i, y + j))
                    return false;
            }
        return true;
    }
    static const QImage& faceOf(TCardId card)
    {
        return (*gCardImages)[static_cast<std::size_t>(fnCardImageIndex(card))];
    }
    // Places the stock group and foundation 1 as a layout would.
    void place(int line, int x, int y)
    {
        // Both the layout's place and the current place are set. Drawing a stack edge moves the
        // current place up and left of the layout's place, and a later redraw needs the unmoved
        // one to measure from.
        game_.LayoutMazzoX[line] = fnToWord(x);
        game_.LayoutMazzoScreenY[line] = fnToWord(y);
        game_.SetMazzoX(line, x);
        game_.SetMazzoY(line, y);
    }

    // One column of the ace, two and three of hearts fanned down from (100, 100), drawn.
    void drawThreeCardColumn()
    {
        // With a step of 18 the cards lie at y 100, 118 and 136. Row 118 + 96 + 5 = 219 is below
        // the second card, which ends at 213, but inside the third, which ends at 231; the repaint
        // tests probe that row to see whether the third card is gone.
        def(3, 1);
        def(368, 1);
        placeColumn(0, 100, 100);
        game_.FanStepVUp = 18;
        gTableauPiles[0] = pile({1, 2, 3});
        drawWholeTable();
    }

    RecordingHooks hooks;

private:
    TableDrawingHooks* previousHooks_ = nullptr;
};

// --- Corners -----------------------------------------------------------------------------------

TEST_F(Drawing, TopCornersShowWhatLayUnderAndBottomCornersTheBackground)
{
    // A card is 71 by 96 here, so at (100, 100) its last column is 170 and its last row 195. A
    // rounded corner is three pixels: the corner itself and its neighbours along both sides.
    def(3, 1);
    for (bool raised : {false, true}) {
        SCOPED_TRACE(raised ? "raised" : "flat");
        paintBackground();
        paint(QRect(100, 100, 71, 40), kRed); // the card below, seen through the top corners
        platform::Canvas table = fnTableCanvas();
        fnDrawCard(1, 100, 100, kKindTableau, 0, table, raised);
        for (auto [x, y] : {std::pair{100, 100}, {101, 100}, {100, 101}, {170, 100}, {169, 100}, {170, 101}})
            EXPECT_EQ(tablePx(x, y), kRed) << x << "," << y;
        for (auto [x, y] : {std::pair{100, 195}, {101, 195}, {100, 194}})
            EXPECT_EQ(tablePx(x, y), green()) << x << "," << y;
        // Raising the card changes just the bottom right corner, which turns silver in place of
        // the background. The bottom left one is green either way.
        for (auto [x, y] : {std::pair{170, 195}, {169, 195}, {170, 194}})
            EXPECT_EQ(tablePx(x, y), raised ? kSilver : green()) << x << "," << y;
        EXPECT_TRUE(drawnAt(faceOf(1), 100, 100));
    }
}

TEST_F(Drawing, NarrowCardsHaveOnePixelCorners)
{
    // The letter alone changes nothing until fnApplyCardSize has run. The narrow card is 25 by 32,
    // so at (10, 10) its last pixel is (34, 41).
    fnSetSetting(kCardSizeLetter, "L");
    fnApplyCardSize();
    paint(QRect(0, 0, 200, 200), kRed);
    platform::Canvas table = fnTableCanvas();
    fnDrawCard(14, 10, 10, kKindFoundation, 0, table, false);
    const QImage& card = faceOf(14);
    EXPECT_EQ(tablePx(10, 10), kRed);
    EXPECT_EQ(tablePx(11, 10), px(card, 1, 0));
    EXPECT_EQ(tablePx(10, 11), px(card, 0, 1));
    // The whole area was red before the draw, so green at the bottom right corner can come only
    // from the background, while the top left corner keeps the red that lay under. The neighbours
    // (11, 10), (10, 11) and (33, 41) must already be card pixels.
    EXPECT_EQ(tablePx(34, 41), green());
    EXPECT_EQ(tablePx(33, 41), px(card, 23, 31));
}

TEST_F(Drawing, SidewaysFansTakeTheFarCornersFromTheTableBuffer)
{
    // On a canvas of its own (a dialog's picture), the corners towards the fan's direction come
    // from gTableBuffer.
    QImage dialog(300, 300, platform::kBitmapFormat);
    // The dialog is filled blue and the table buffer red, so a corner's colour tells which of the
    // two pictures it was read from.
    platform::Canvas other(&dialog);
    paint(QRect(0, 0, 300, 300), kRed);
    struct Fan {
        int word3;
        QRgb left, right;
    };
    for (const Fan& f : {Fan{2, kBlue, kRed}, Fan{10, kRed, kBlue}}) {
        // The fill is repeated for each fan, since the card drawn for the previous one would
        // otherwise still lie under the new corners.
        dialog.fill(kBlue);
        def(3, f.word3);
        fnDrawCard(1, 50, 50, kKindTableau, 0, other, false);
        EXPECT_EQ(px(dialog, 50, 50), f.left);
        EXPECT_EQ(px(dialog, 50, 145), f.left);
        EXPECT_EQ(px(dialog, 120, 50), f.right);
        EXPECT_EQ(px(dialog, 120, 145), f.right);
    }
}

// --- Places ------------------------------------------------------------------------------------

TEST_F(Drawing, NothingIsDrawnWhereThereIsNoPlace)
{
    const QImage before = gTableBuffer->copy();
    // LowestDrawnY starts at a value no drawn card would leave, so the test also sees a call that
    // paints nothing but still records a bottom line. One missing coordinate is enough to skip the
    // drawing, as the first two pairs show.
    game_.LowestDrawnY = 7;
    platform::Canvas table = fnTableCanvas();
    for (auto [x, y] : {std::pair{-10000, 50}, {50, -10000}, {-30000, -30000}}) {
        fnDrawCard(5, x, y, kKindTableau, 0, table, false);
        fnDrawCardBack(x, y, gCardHeight, true, table);
        fnDrawCardImage(fnTableImage(kTiFoundation), x, y, table);
    }
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, before));
    EXPECT_EQ(game_.LowestDrawnY, 7);

    // A pile name that names no pile has no place either: not (0, 0).
    TTableView view;
    // The outputs start as ordinary coordinates, so cardPlace has to write the off-table values
    // itself rather than leave its arguments untouched.
    int x = 1, y = 1;
    view.cardPlace("Pile7", false, x, y);
    EXPECT_FALSE(fnIsOnTable(x));
    EXPECT_FALSE(fnIsOnTable(y));
    view.cardPlace("Fila41", true, x, y);
    EXPECT_FALSE(fnIsOnTable(x));
    // Pile names count from 1 and indexes from 0: column index 2 is \"Fila3\".
    placeColumn(2, 300, 120);
    gTableauPiles[2] = pile({4, 5});
    view.cardPlace("Fila3", false, x, y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, fnCardY("Fila3", 2, 0, false));
}

TEST_F(Drawing, EntriesThatAreNoCardsAreNotDrawn)
{
    // A pile line read from outside may hold anything: ids past the jokers, letters, a cut entry.
    def(368, 1);
    placeColumn(0, 100, 100);
    // Entries are three characters long. This line has the entries 999, card 5, ab1 and a last one
    // of two characters, so its length of 11 is not a multiple of three and a reader must not
    // assume that it is.
    gTableauPiles[0] = "999" + fnCardIdText(5) + "ab1" + "12";
    paint(QRect(0, 0, 1024, 768), kRed);
    platform::Canvas table = fnTableCanvas();
    fnDrawPile("Fila1", 0, 0, table, false);
    EXPECT_TRUE(drawnAt(faceOf(5), 100, 100));
    fnDrawPileTop("Fila1", 0, table);
    fnDrawCard(109, 300, 300, kKindTableau, 0, table, false);
    fnDrawCard(-4, 300, 300, kKindTableau, 0, table, false);
    // Both refused cards would have covered this pixel, as a card at (300, 300) reaches to (370,
    // 395).
    EXPECT_EQ(tablePx(330, 330), kRed);
    fnDrawPile("Fila99", 0, 0, table, false);
    fnDrawPileTop("Dest40", 39, table);
    // These calls pass names, groups and indexes that the other tests never use for a real pile.
    // Coming through them without a crash is part of the test; the red pixel at the end shows that
    // the table was not repainted either.
    fnDrawStackThickness(table, 5, 16, 30, true, true);
    fnDrawStackThickness(table, 0, -1, 30, true, true);
    fnDrawStackThickness(table, 3, 0, 30, true, true);
    fnRestoreColumnCorners(40);
    fnRestoreColumnCorners(-1);
    EXPECT_EQ(tablePx(500, 500), kRed);
}

TEST_F(Drawing, EveryDrawnCardRaisesTheLowestDrawnLine)
{
    game_.LowestDrawnY = 0;
    platform::Canvas table = fnTableCanvas();
    fnDrawCard(3, 10, 300, kKindTableau, 0, table, false);
    // The bottom line is a running maximum of y plus the card height: 300 + 96 = 396. The back
    // drawn at 100 ends at 196 and so leaves it unchanged.
    EXPECT_EQ(game_.LowestDrawnY, 396);
    fnDrawCardBack(10, 100, 20, false, table);
    EXPECT_EQ(game_.LowestDrawnY, 396);
    fnDrawCardBack(10, 400, 20, false, table); // the card's height counts, not the rows drawn
    EXPECT_EQ(game_.LowestDrawnY, 496);
}

// --- Stack edges -------------------------------------------------------------------------------

TEST_F(Drawing, StackEdgesGrowOnePixelPerSevenCardsUpToTheirLimit)
{
    struct Edge {
        int group, cards, width;
    };
    // From two cards on, the edge is 1 plus the number of cards divided by 7, rounded down: 7
    // cards give 2, 14 give 3, and 98 and 104 both give 15. In group 5, the foundations, it stops
    // at 2, so 104 cards look like 13. A single card has no edge.
    const Edge cases[] = {{0, 0, 0},   {0, 1, 0},    {0, 2, 1}, {0, 7, 2},  {0, 14, 3},
                          {0, 98, 15}, {0, 104, 15}, {5, 2, 1}, {5, 13, 2}, {5, 104, 2}};
    for (const Edge& e : cases) {
        SCOPED_TRACE(std::to_string(e.group) + ": " + std::to_string(e.cards) + " cards");
        paintBackground();
        place(0, 200, 200);
        placeFoundation(3, 400, 200);
        platform::Canvas table = fnTableCanvas();
        // The thickness is worked out from the length of the pile line, hence three characters for
        // each card.
        fnDrawStackThickness(table, e.group, e.group == 0 ? 0 : 3, 3 * e.cards, true, false);
        const int x = e.group == 0 ? game_.GetMazzoX(0) : game_.GetDestX(3);
        const int y = e.group == 0 ? game_.GetMazzoY(0) : game_.GetDestY(3);
        const int bx = e.group == 0 ? 200 : 400;
        EXPECT_EQ(x, bx - e.width);
        EXPECT_EQ(y, 200 - e.width);
        // The edge shows right of and below the card that will lie at the shifted place.
        if (e.width > 1) {
            EXPECT_NE(tablePx(bx + 71 - 1, 250), green());
            EXPECT_NE(tablePx(bx + 20, 200 + 96 - 1), green());
        }
    }
}

TEST_F(Drawing, StackEdgesAreLeftAloneWhenThePileLiesRightAlready)
{
    place(0, 200, 200);
    platform::Canvas table = fnTableCanvas();
    // Thirty cards make an edge of 1 + 30 / 7 = 5, so the current place becomes 195. This call
    // passes true and draws regardless; the ones below pass false and draw just when the place
    // does not yet fit the number of cards.
    fnDrawStackThickness(table, 0, 0, 3 * 30, true, false);
    paint(QRect(0, 0, 1024, 768), kRed);
    fnDrawStackThickness(table, 0, 0, 3 * 30, false, false);
    EXPECT_EQ(tablePx(200 + 70, 250), kRed);
    // Forty cards give 1 + 40 / 7 = 6. That no longer matches the place, so the edge is drawn
    // again and the place is measured from the layout's 200, not from the shifted 195.
    fnDrawStackThickness(table, 0, 0, 3 * 40, false, false); // now one pixel thicker
    EXPECT_NE(tablePx(200 + 70, 250), kRed);
    EXPECT_EQ(game_.GetMazzoX(0), 200 - 6);
}

TEST_F(Drawing, FoundationsFannedSidewaysOrOneStepHaveNoEdgeAndLieFlat)
{
    // Thirteen cards would make an edge of 1 + 13 / 7 = 2, which is why the place moves from 300
    // to 298 with fan 0 and stays put with the other two. For fan 2 just the unmoved place is
    // checked.
    for (int fan : {0, 2, 7}) {
        SCOPED_TRACE("fan " + std::to_string(fan));
        def(4, fan);
        paintBackground();
        placeFoundation(0, 300, 100);
        std::string line;
        for (TCardId c = 1; c <= 13; ++c)
            line += fnCardIdText(c);
        gFoundationPiles[0] = line;
        platform::Canvas table = fnTableCanvas();
        fnDrawFixedPiles(table, false, 0, 0, 0);
        const bool edged = fan == 0;
        EXPECT_EQ(game_.GetDestX(0), edged ? 298 : 300);
        if (fan != 2) {
            const int x = fnCardX("Dest1", 0, 0, false), y = fnCardY("Dest1", 0, 0, false);
            EXPECT_EQ(tablePx(x + 70, y + 95), edged ? kSilver : green());
            EXPECT_TRUE(drawnAt(faceOf(13), x, y));
        }
    }
}

TEST_F(Drawing, OneCardPilesShowTheBackgroundAtAllFourCorners)
{
    def(3, 1);
    place(0, 100, 20);
    place(1, 200, 20);
    place(2, 300, 20);
    placeFoundation(0, 400, 20);
    gStockPiles[0] = pile({5});
    gStockPiles[1] = pile({6});
    gStockPiles[2] = pile({7});
    gFoundationPiles[0] = pile({1});
    // The table is red and the background buffer is not, so a corner copied from what lay under
    // the card, as a flat tableau card's top corners are, would fail here. One card makes no edge,
    // and the places stay at the given coordinates.
    paint(QRect(0, 0, 1024, 768), kRed);
    platform::Canvas table = fnTableCanvas();
    fnDrawFixedPiles(table, false, 0, 0, 0);
    for (int x : {100, 200, 300, 400})
        for (auto [dx, dy] : {std::pair{0, 0}, {70, 0}, {0, 95}, {70, 95}})
            EXPECT_EQ(tablePx(x + dx, 20 + dy), gBackgroundBuffer->pixel(x + dx, 20 + dy)) << x << "+" << dx;
}

TEST_F(Drawing, TheStockFaceDownShowsTheBackAndEmptyPilesTheirMarks)
{
    def(7, 1);
    place(0, 100, 20);
    place(1, 200, 20);
    // Three cards make an edge of one pixel, so the back lies at (99, 19). The place is therefore
    // read back after drawing and not assumed to be (100, 20).
    gStockPiles[0] = pile({5, 6, 7});
    gStockPiles[1].clear();
    platform::Canvas table = fnTableCanvas();
    fnDrawFixedPiles(table, false, 0, 0, 0);
    EXPECT_TRUE(drawnAt(*gCardBack, game_.GetMazzoX(0), game_.GetMazzoY(0)));
    ASSERT_EQ(hooks.marks.size(), 1u);
    EXPECT_EQ(hooks.marks[0].kind, 2);
    EXPECT_EQ(hooks.marks[0].x, 200);
}

// --- Piles and the full redraw -----------------------------------------------------------------

TEST_F(Drawing, NoGameInProgressDrawsNothing)
{
    fnSetRunFlag(rfGameInProgress, false);
    placeColumn(0, 100, 100);
    def(368, 1);
    gTableauPiles[0] = pile({1, 2});
    game_.FullRedrawDone = 0;
    // A deep copy is needed: the pointer gTableBuffer names the picture that the call would draw
    // into.
    const QImage before = gTableBuffer->copy();
    platform::Canvas table = fnTableCanvas();
    fnDrawTable(table, false);
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, before));
    EXPECT_EQ(game_.FullRedrawDone, 0);
}

TEST_F(Drawing, AGapInAColumnWithGapsErasesItsSlotAndRedrawsTheTop)
{
    def(368, 1);
    placeColumn(0, 100, 100);
    // The entry 000 is a gap. It takes up slot 0, so card 2 in slot 1 belongs at 100 + 18 = 118.
    gTableauPiles[0] = "000" + fnCardIdText(2);
    game_.FanStepVUp = 18;
    game_.FanStepVDown = 4;
    struct Case {
        int fan;
        bool erased;
    };
    for (const Case& c : {Case{12, true}, Case{1, false}}) {
        SCOPED_TRACE("fan " + std::to_string(c.fan));
        def(3, c.fan);
        // Painted red again for each fan, so that green at (120, 105) proves an erase in this
        // round. With fan 1 the same gap leaves the red alone.
        paint(QRect(0, 0, 1024, 768), kRed);
        platform::Canvas table = fnTableCanvas();
        fnDrawPileCard("Fila", gTableauPiles[0], kKindTableau, false, false, table, false, 100, 100, 0, 0, 0,
                       0);
        EXPECT_EQ(tablePx(120, 105), c.erased ? green() : kRed);
        if (c.erased) {
            // The rest of the column draws the top card at its place, one step below the gap.
            for (int k = 1; k <= 2; ++k)
                fnDrawPileCard("Fila", gTableauPiles[0], kKindTableau, false, false, table, false, 100, 100,
                               0, 0, k, 0);
            EXPECT_EQ(tablePx(120, 105), green());
            EXPECT_TRUE(drawnAt(faceOf(2), 100, 118));
        }
    }
}

TEST_F(Drawing, AFullRedrawDrawsEveryPileAndMarksTheTable)
{
    def(3, 1);
    def(368, 2);
    def(369, 1);
    placeColumn(0, 100, 200);
    placeColumn(1, 200, 200);
    // The step to the next card depends on the face of the card above which it is laid: 4 after
    // the face-down card and 18 after the face-up one, so the three cards lie at 200, 204 and 222.
    game_.FanStepVUp = 18;
    game_.FanStepVDown = 4;
    game_.SetAppoggX(0, 400);
    game_.SetAppoggY(0, 200);
    gTableauPiles[0] = pile({1, 2, 3});
    faceDown(1);
    gTableauPiles[1].clear();
    gReservePiles[0] = pile({40});
    game_.HighlightMark = 1;
    drawWholeTable();
    EXPECT_TRUE(drawnAt(*gCardBack, 100, 200, 4));
    EXPECT_TRUE(drawnAt(faceOf(2), 100, 204, 18));
    EXPECT_TRUE(drawnAt(faceOf(3), 100, 222));
    EXPECT_TRUE(drawnAt(faceOf(40), 400, 200));
    EXPECT_EQ(game_.FullRedrawDone, 1);
    // The column reaches 318, further down than the reserve card, which ends at 296. The larger
    // bottom wins whatever the order of drawing.
    EXPECT_EQ(game_.LowestDrawnY, 222 + 96);
    // The empty column's mark, and the highlight of every foundation.
    ASSERT_EQ(hooks.marks.size(), 1u);
    EXPECT_EQ(hooks.marks[0].kind, 6);
    EXPECT_EQ(hooks.marks[0].x, 200);
    EXPECT_EQ(hooks.marks[0].index, 1);
    EXPECT_EQ(hooks.highlights, std::vector<int>{-1});
}

TEST_F(Drawing, VariantDrawingsOfTheFullRedraw)
{
    def(368, 6);
    for (int i = 0; i < 6; ++i)
        placeColumn(i, 20 + 80 * i, 200);
    def(359, 172);
    drawWholeTable();
    ASSERT_EQ(hooks.arrows.size(), 1u);
    // The arrow starts 5 pixels right of the last column, whose x is 20 + 80 * 5 = 420, and ends
    // 25 pixels right of it, at half the card's height: from 496 to 516 at y 248.
    EXPECT_EQ(hooks.arrows[0], (std::array<int, 3>{420 + 71 + 5, 200 + 48, 420 + 71 + 25}));
    def(51, 10); // a variant that draws nothing of its own
    drawWholeTable();
    // The recorder is not cleared between redraws, so a count still at 1 means that this redraw
    // added no arrow, although word 359 keeps its value.
    EXPECT_EQ(hooks.arrows.size(), 1u);
    def(51, 57);
    drawWholeTable();
    EXPECT_EQ(hooks.sumLabels, 1);
}

TEST_F(Drawing, ADealWithoutItsAnimationIsDrawnAtOnceOnTheWindowToo)
{
    ASSERT_TRUE(drawDealtGame(5, TableWindow{1024, 768}));
    const QImage plain = gTableBuffer->copy();
    // The finished table is wiped first. Without this the buffer would match the reference even if
    // the second draw never reached it.
    paintBackground();
    platform::Canvas window = fnWindowCanvas();
    fnDrawTable(window, true);
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, plain));
    EXPECT_TRUE(platform::samePixels(fnWindowSurface().image(), plain));
}

// --- Repaints after a move ---------------------------------------------------------------------

TEST_F(Drawing, ARepaintAfterAMoveErasesTheCardsThatLeftAndKeepsTheRest)
{
    drawThreeCardColumn();
    const std::string before = gTableauPiles[0];
    gTableauPiles[0] = pile({1, 2});
    platform::Canvas table = fnTableCanvas();
    // The repaint compares the new line with the old one and erases where they differ; drawing the
    // new top card is a separate step that follows it.
    fnRedrawAfterMove(gTableauPiles[0], before, 100, table, "Fila1");
    fnDrawPileTop("Fila1", 0, table);
    EXPECT_TRUE(drawnAt(faceOf(2), 100, 118));
    EXPECT_EQ(tablePx(130, 118 + 96 + 5), green()); // where the third card reached
    EXPECT_TRUE(drawnAt(faceOf(1), 100, 100, 18));

    // A card that arrived changes nothing of what was there: nothing is erased.
    paint(QRect(0, 0, 1024, 768), kRed);
    // A longer line with the same start counts as an arrival. The last call below has lines of
    // equal length whose second entry differs, 9 for 2, and that is enough to erase.
    fnRedrawAfterMove(gTableauPiles[0] + fnCardIdText(9), gTableauPiles[0], 100, table, "Fila1");
    EXPECT_EQ(tablePx(130, 118 + 96 + 5), kRed);
    // A card that changed in place is.
    fnRedrawAfterMove(pile({1, 9}), gTableauPiles[0], 100, table, "Fila1");
    EXPECT_EQ(tablePx(130, 118 + 96 + 5), green());
}

// Cards leaving a pile that spreads sideways, several at once, leave the buffer as a full redraw
// of the pile without them draws it: the erase reaches the far end of where the pile lay.
TEST_F(Drawing, CardsThatLeaveASidewaysPileLeaveNoneOfThemPainted)
{
    const TableWindow window{1280, 1024};
    constexpr int kKlondike = 5, kFreeCell = 1;
    const struct {
        const char* name;
        int game;
        int columnFan; // the column kinds, or 0 for the reserve's fan instead
        int reserveFan;
        int pile; // column or reserve index
    } cases[] = {{"columns to the right", kKlondike, kFanRight, 0, 1},
                 {"columns in small steps", kKlondike, kFanSmallSteps, 0, 1},
                 {"split columns, the right half", kKlondike, kFanSplit, 0, 1},
                 {"split columns, the left half", kKlondike, kFanSplit, 0, 7},
                 {"a reserve to the right", kFreeCell, 0, kFanRight, 0},
                 {"a reserve side by side", kFreeCell, 0, kFanSideBySide, 0}};
    for (const auto& c : cases) {
        for (int n : {1, 3, 13}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(n) + " cards leave");
            // The deal is repeated for each number of cards, because every round rewrites the
            // definition words, the places and the piles.
            ASSERT_TRUE(drawDealtGame(c.game, window));
            const bool column = c.columnFan != 0;
            if (column) {
                def(6, c.columnFan == kFanSplit ? 1 : 0);
                // The left half of the split columns is tested on column index 7, so there must be
                // at least 8 columns; Klondike's own number is raised when it is smaller.
                def(kWordColumns, std::max(fnColumnCount(), c.pile + 1));
                refanColumns(c.columnFan, window.screenWidth);
            } else {
                def(5, c.reserveFan); // the reserve fan kind
                // The steps follow from the fan kind and must be worked out again after it
                // changes. The column branch gets this from refanColumns.
                fnSetFanSteps();
                game_.SetAppoggX(c.pile, 20);
                game_.SetAppoggY(c.pile, window.screenHeight - gCardHeight - 20);
            }
            // Two cards face down under 13 face-up ones.
            TPileList& list = column ? gTableauPiles : gReservePiles;
            std::string& line = list[static_cast<std::size_t>(c.pile)];
            line.clear();
            for (TCardId id = 1; id <= 15; ++id) {
                // The dealt game already holds these cards somewhere. Each is taken out of its
                // pile before being added here, or it would lie in two piles and the search for
                // its source could find the wrong one.
                fnRemoveCard(id);
                fnPileAddCard(list, c.pile, id, id <= 2 ? kFaceDown : kFaceUp);
            }
            drawWholeTable();

            fnSavePiles();
            // The first card to leave is counted from the bottom: with n = 3 it is index 12, which
            // is card 13, and with n = 13 index 2, the first face-up card. False takes the cards
            // above it along, so 15 - n remain.
            fnRemoveAndRepaintSource(fnPileCardAt(line, fnPileCount(line) - n), false);
            ASSERT_EQ(fnPileCount(line), 15 - n);
            // The expected picture comes from the lines as they are after the removal, so any
            // pixel left of a departed card shows up with its position in the message.
            EXPECT_EQ(differenceFromFullRedraw(), "");
        }
    }
}

// A card that leaves a row of cards leaves the row as a full redraw draws it: in fanned rows the
// cards after it move up, in the row-wrapped pile the cards under a slot's top show again.
TEST_F(Drawing, ACardThatLeavesARowLeavesItAsAFullRedrawDrawsIt)
{
    fnInstallTableView();
    const TableWindow window{1280, 1024};
    const TCardId gap = 0;
    const struct {
        const char* name;
        int fan;
        // In the row-wrapped lines a gap closes a slot: cards 1 and 2 share the first, 3 is alone
        // in the second, 4, 5 and 6 fill the third and 7 the fourth. With three slots in a row,
        // card 7 begins the second row.
        std::vector<TCardId> line;
        TCardId leaving;
    } cases[] = {{"fanned rows, the last card", kFanRows, {1, 2, 3, 4, 5, 6}, 6},
                 {"fanned rows, a card in the middle", kFanRows, {1, 2, 3, 4, 5, 6}, 3},
                 {"row-wrapped, the top of a slot", kFanRowWrapped, {1, 2, gap, 3, gap, 4, 5, 6, gap, 7}, 6},
                 {"row-wrapped, a slot's only card", kFanRowWrapped, {1, 2, gap, 3, gap, 4, 5, 6, gap, 7}, 3},
                 {"row-wrapped, the bottom of a slot", kFanRowWrapped, {1, 2, gap, 3, gap, 4, 5, 6, gap, 7}, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(drawDealtGame(5, window));
        def(43, 3); // slots in a row of the row-wrapped pile
        if (c.fan == kFanRowWrapped)
            def(kWordColumns, 1);
        refanColumns(c.fan, window.screenWidth);
        // The row-wrapped pile is the table's single column, index 0; the fanned rows use column
        // index 1.
        std::string& line = gTableauPiles[1 - (c.fan == kFanRowWrapped ? 1 : 0)];
        line.clear();
        for (TCardId id : c.line) {
            // A gap is written into the line like a card, but it has no pile to leave and no face
            // to set, so both calls are skipped for 0.
            if (id != gap)
                fnRemoveCard(id);
            line += fnCardIdText(id);
            if (id != gap)
                fnSetCardFace(gCardTable, id, kFaceUp);
        }
        drawWholeTable();

        fnSavePiles();
        // True removes this card alone, so the cards after it stay in the line, unlike the runs of
        // the test above.
        fnRemoveAndRepaintSource(c.leaving, true);
        ASSERT_EQ(fnFindCardPile(c.leaving), 0) << "the card has not left";
        EXPECT_EQ(differenceFromFullRedraw(), "");
    }
}

TEST_F(Drawing, AnEmptiedColumnGetsItsMarkAndGameThreeItsStock)
{
    def(3, 1);
    def(368, 1);
    placeColumn(0, 100, 300);
    place(0, 500, 20);
    gStockPiles[0] = pile({30, 31});
    fnSetSetting(kGame, "0003");
    platform::Canvas table = fnTableCanvas();
    paint(QRect(0, 0, 1024, 768), kRed);
    // The new line is empty, so the column gets its mark at its own place. Under game 3 the same
    // call also draws the stock, which has nothing to do with this column; under game 4 below the
    // stock's area stays red.
    fnRedrawAfterMove("", pile({12}), 100, table, "Fila1");
    ASSERT_EQ(hooks.marks.size(), 1u);
    EXPECT_EQ(hooks.marks[0].kind, 6);
    EXPECT_EQ(hooks.marks[0].y, 300);
    EXPECT_TRUE(drawnAt(*gCardBack, 500, 20));
    EXPECT_EQ(tablePx(570, 115), kSilver); // raised

    fnSetSetting(kGame, "0004");
    paint(QRect(0, 0, 1024, 768), kRed);
    fnRedrawAfterMove("", pile({12}), 100, table, "Fila1");
    EXPECT_EQ(tablePx(530, 60), kRed);
}

TEST_F(Drawing, ColumnCornersAreRestoredByTheColumnsFan)
{
    def(368, 1);
    placeColumn(0, 100, 100);
    struct Case {
        int fan;
        int cards;
        bool top, bottom;
    };
    // A single card shows four free corners. In a downward fan the next card covers the first
    // one's bottom corners, so just the top ones are restored, and fan 2 restores none of them.
    for (const Case& c : {Case{1, 1, true, true}, Case{1, 3, true, false}, Case{2, 3, false, false}}) {
        SCOPED_TRACE("fan " + std::to_string(c.fan) + ", " + std::to_string(c.cards) + " cards");
        def(3, c.fan);
        gTableauPiles[0] = c.cards == 1 ? pile({1}) : pile({1, 2, 3});
        paint(QRect(0, 0, 1024, 768), kRed);
        fnRestoreColumnCorners(0);
        EXPECT_EQ(tablePx(100, 100), c.top ? green() : kRed);
        EXPECT_EQ(tablePx(170, 100), c.top ? green() : kRed);
        EXPECT_EQ(tablePx(100, 195), c.bottom ? green() : kRed);
        // The window gets the same pixels.
        if (c.top) {
            EXPECT_EQ(px(fnWindowSurface().image(), 170, 100), green());
        }
    }
}

TEST_F(Drawing, RestoredCornersReachTheWindowAndTheBuffer)
{
    paint(QRect(0, 0, 1024, 768), kRed);
    // The window is made red as well, so that the green found in it later must have been put there
    // by the restore.
    fnCopyTableToForm();
    ASSERT_EQ(px(fnWindowSurface().image(), 300, 300), kRed);
    // Right and bottom are exclusive: 371 and 396 describe a card whose last pixel is (370, 395).
    // The third pixel of the top row, at x 302, is already outside the rounded corner and stays
    // red.
    fnRestoreCorners(300, 300, 371, 396);
    for (const QImage* img : {gTableBuffer, &fnWindowSurface().image()}) {
        EXPECT_EQ(px(*img, 300, 300), green());
        EXPECT_EQ(px(*img, 370, 395), green());
        EXPECT_EQ(px(*img, 302, 300), kRed);
    }
}

// --- The engine's view -------------------------------------------------------------------------

TEST_F(Drawing, TheSourceRepaintShowsThePileWithoutTheCardAndKeepsTheLines)
{
    fnInstallTableView();
    drawThreeCardColumn();
    // The pile is painted as if card 3 had left, while the line itself must come back unchanged,
    // since the card still belongs to the column until a move is made.
    fnPaintSourceWithoutCard(3, true);
    EXPECT_EQ(gTableauPiles[0], pile({1, 2, 3}));
    EXPECT_TRUE(drawnAt(faceOf(2), 100, 118));
    EXPECT_EQ(tablePx(130, 118 + 96 + 5), green());

    // A run: the card and everything above it leave the picture.
    drawWholeTable();
    fnPaintSourceWithoutCard(2, false);
    EXPECT_EQ(gTableauPiles[0], pile({1, 2, 3}));
    EXPECT_TRUE(drawnAt(faceOf(1), 100, 100));
}

TEST_F(Drawing, TheCardAreaOfARowWrappedPileIsRestoredFromTheBackground)
{
    fnInstallTableView();
    def(3, 8);
    def(43, 5);
    def(368, 1);
    placeColumn(0, 100, 100);
    game_.RowWrapGapX = 12;
    // The 0 ends the first slot and puts card 2 in the second, which starts at 100 + 71 + 12 =
    // 183. Column 182 is still in the gap between the slots and must keep its red.
    gTableauPiles[0] = pile({1, 0, 2});
    paint(QRect(0, 0, 1024, 768), kRed);
    EXPECT_TRUE(fnRestoreCardArea(2));
    // The second slot: one card width and the gap to the right.
    EXPECT_EQ(tablePx(183, 100), green());
    EXPECT_EQ(tablePx(183 + 70, 195), green());
    EXPECT_EQ(tablePx(182, 100), kRed);
    // Card 40 was put in no pile here, so there is no area to restore and the call reports false.
    EXPECT_FALSE(fnRestoreCardArea(40));
}

TEST_F(Drawing, MovesToAFoundationDrawItsEdgesAndCorners)
{
    fnInstallTableView();
    def(367, 1);
    def(368, 1);
    def(3, 1);
    def(84, 1); // build up in suit from the base
    def(52, 1);
    placeFoundation(0, 500, 20);
    placeColumn(0, 100, 200);
    // The last entry is the top card, so the ace lies free above the two. It has to move first,
    // both to uncover the two and to give the foundation its base.
    gTableauPiles[0] = pile({2, 1});
    drawWholeTable();
    ASSERT_TRUE(fnMoveCardToPile(1, "Dest1"));
    ASSERT_TRUE(fnMoveCardToPile(2, "Dest1"));
    EXPECT_EQ(gFoundationPiles[0], pile({1, 2}));
    // Two cards make an edge one pixel wide: the foundation's place moved up and left.
    EXPECT_EQ(game_.GetDestX(0), 499);
    EXPECT_EQ(game_.GetDestY(0), 19);
}

TEST_F(Drawing, TheViewCopiesTheBackgroundIntoTheTable)
{
    TTableView view;
    paint(QRect(0, 0, 1024, 768), kRed);
    view.copyBackgroundToTable(10, 20);
    // One card's area is copied, from (10, 20) to (80, 115); column 81 is the first outside it.
    EXPECT_EQ(tablePx(10, 20), green());
    EXPECT_EQ(tablePx(80, 115), green());
    EXPECT_EQ(tablePx(81, 115), kRed);
    // A place that is off the table is passed over. The repaint after it covers the whole buffer,
    // as the pixel at (500, 500), far from the copied area, shows.
    view.copyBackgroundToTable(-10000, 20);
    view.repaintBackground();
    EXPECT_EQ(tablePx(500, 500), green());
}

// --- Pictures of every shipped game ------------------------------------------------------------

std::string picturesFolder()
{
    const std::string folder = std::string(QUESSALY_PROGRAM_DIR) + "/../table_pictures";
    // Creates the folder when it is missing; the call is repeated for each game and has no effect
    // once the folder exists.
    QDir().mkpath(QString::fromStdString(folder));
    return folder;
}

TEST_F(Drawing, EveryShippedGameIsDrawnWithItsCardsWhereTheDealPutThem)
{
    const std::vector<int> numbers = test_support::shippedGameNumbers();
    ASSERT_FALSE(numbers.empty());
    const TableWindow window{1024, 768};
    for (int number : numbers) {
        SCOPED_TRACE("game " + std::to_string(number));
        ASSERT_TRUE(drawDealtGame(number, window));
        const QString file = QString::fromStdString(picturesFolder()) +
                             QStringLiteral("/GAME%1-1024x768.png").arg(number, 4, 10, QLatin1Char('0'));
        // The picture is saved before the piles are checked, so a game that fails below still
        // leaves an image to look at. Game 5 is written as GAME0005-1024x768.png.
        EXPECT_TRUE(gTableBuffer->save(file, "PNG"));

        // Each pile's top card is drawn whole at its place, face or back as the card table says.
        auto expectTop = [&](const std::string& name, int index, const std::string& line) {
            const TCardId top = fnPileTopCard(line);
            // An empty pile, or one whose last entry is a gap, has no top card to compare.
            if (top < 1)
                return;
            const bool stockGroup = name.rfind(kStockName, 0) == 0;
            const bool column = name.rfind(kTableauPrefix, 0) == 0;
            // In fanned rows the top card lies in the row's last slot (fnCardX answers the next).
            const bool fannedRow = column && fnDefWord(kWordTableauFan) == kFanRows;
            // The stock group is read at its current place, which the drawing has already shifted
            // by the stack edge.
            int x = stockGroup ? game_.GetMazzoX(index) : fnCardX(name, index, 0, false);
            const int y = stockGroup ? game_.GetMazzoY(index) : fnCardY(name, index, 0, false);
            if (fannedRow)
                x = fnFanRowCardX(fnPileCount(line) - 1, index);
            // Each row of the pyramid but the last lies partly under the next one.
            if (column && fnDefWord(kWordTableauArrangement) == 54 && index + 1 < fnColumnCount())
                return;
            // The stock and the waste can be shown as backs by words 7 and 8 even when the card
            // table has the card face up, so the card's own face is not enough to tell which
            // picture to expect.
            const bool back = fnIsFaceDown(top) || (name == kStockName && fnDefWord(7) != 0) ||
                              (name == kWasteName && fnDefWord(8) != 0);
            EXPECT_TRUE(drawnAt(back ? *gCardBack : faceOf(top), x, y)) << name << " top " << top;
        };
        for (int i = 0; i < fnColumnCount(); ++i)
            expectTop(fnPileName(kTableauPrefix, i + 1), i, gTableauPiles[static_cast<std::size_t>(i)]);
        for (int i = 0; i < fnReserveCount(); ++i)
            expectTop(fnPileName(kReservePrefix, i + 1), i, gReservePiles[static_cast<std::size_t>(i)]);
        for (int i = 0; i < fnFoundationCount(); ++i)
            expectTop(fnPileName(kFoundationPrefix, i + 1), i, gFoundationPiles[static_cast<std::size_t>(i)]);
        // Games may lay out no stock or no waste, and such a pile has no place at which to look
        // for its card.
        if (fnIsOnTable(game_.GetMazzoX(0)))
            expectTop(kStockName, 0, gStockPiles[0]);
        if (fnIsOnTable(game_.GetMazzoX(1)))
            expectTop(kWasteName, 1, gStockPiles[1]);
    }
}

} // namespace
