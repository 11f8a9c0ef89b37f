// The drag image: building it for a card and a run, moving it with its shadow, dropping it into
// the table buffer, and a run taller than the image.

#include "common/run_flags.h"
#include "engine/drop.h"
#include "table/card_positions.h"
#include "table/drag_image.h"
#include "table/drawing_fixture.h"
#include "table/table_view_impl.h"

namespace {

using test_support::DrawingTest;
using test_support::TableWindow;

constexpr int kFreeCell = 1;
constexpr QRgb kBlack = 0xFF000000u;

class DragImage : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        fnInstallTableView();
        ASSERT_TRUE(drawDealtGame(kFreeCell, TableWindow{}));
        fnCopyTableToForm();
        gShadowOffset = 9;
        gDragGrabX = 0;
        gDragGrabY = 0;
        gPeekCardX = 0;
        gPeekCardY = 0;
    }

    static const QImage& face(TCardId card)
    {
        return (*gCardImages)[static_cast<std::size_t>(fnCardImageIndex(card))];
    }
    static QImage& window() { return fnWindowSurface().image(); }
    // The rows of the picture at (x, y) match the card's face, corners left out.
    static bool showsFace(const QImage& img, int x, int y, TCardId card, int rows)
    {
        const QImage& f = face(card);
        for (int r = 3; r < rows; ++r)
            for (int c = 3; c < gCardWidth - 3; ++c)
                if (px(img, x + c, y + r) != px(f, c, r))
                    return false;
        return true;
    }
    // Lifts the card (or the run it heads) of column c as the press does.
    void lift(TCardId card, int cards)
    {
        game_.DraggedCard = static_cast<TWord>(card);
        gDragHeight = gCardHeight + (cards - 1) * game_.FanStepVUp;
        fnSetDragRect(0, 0, gCardWidth, gDragHeight);
        fnBuildDragImage(true);
        game_.LastDragPointX = 0;
        game_.LastDragPointY = 0;
    }
    // Black pixels of the window in the rectangle.
    static int blackIn(int left, int top, int right, int bottom)
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += px(window(), x, y) == kBlack ? 1 : 0;
        return n;
    }
    static TCardId cardAt(int c, int fromTop)
    {
        const std::string& line = gTableauPiles[static_cast<std::size_t>(c)];
        return fnPileCardAt(line, fnPileCount(line) - 1 - fromTop);
    }
};

TEST_F(DragImage, OneCardIsItsFaceAndARunIsItsCardsFannedDown)
{
    const TCardId top = cardAt(0, 0);
    lift(top, 1);
    EXPECT_TRUE(showsFace(*gDragImage, 0, 0, top, gCardHeight - 3));

    const TCardId head = cardAt(0, 2);
    lift(head, 3);
    ASSERT_GE(gDragImage->height(), gDragHeight);
    const int step = game_.FanStepVUp;
    EXPECT_TRUE(showsFace(*gDragImage, 0, 0, head, step));
    EXPECT_TRUE(showsFace(*gDragImage, 0, step, cardAt(0, 1), step));
    EXPECT_TRUE(showsFace(*gDragImage, 0, 2 * step, top, gCardHeight - 3));
}

TEST_F(DragImage, AMoveDrawsOnTheWindowOnlyWithAShadowAndTheDropWritesTheTableBuffer)
{
    const TCardId card = cardAt(0, 0);
    lift(card, 1);
    const QImage tableBefore = gTableBuffer->copy();
    const int x = 400, y = 500;
    ASSERT_TRUE(fnMoveDragImage(x, y, false, true));
    EXPECT_TRUE(showsFace(window(), x, y, card, gCardHeight - 3));
    EXPECT_TRUE(platform::samePixels(*gTableBuffer, tableBefore));
    EXPECT_EQ(gDragRect.Left, x);
    EXPECT_EQ(gDragRect.Bottom, y + gCardHeight);
    // The card shadow: the darkened corner pixel and the strips right of and below the card.
    EXPECT_EQ(px(window(), x + gCardWidth - 1, y + gCardHeight - 2), kBlack);
    EXPECT_GT(blackIn(x + gCardWidth, y + 10, x + gCardWidth + 9, y + 80), 0);

    // The same point again draws nothing.
    const QImage shown = window().copy();
    EXPECT_FALSE(fnMoveDragImage(x, y, false, true));
    EXPECT_TRUE(platform::samePixels(window(), shown));

    // Moving on uncovers the old place, shadow included; the drop lands in the buffer too.
    ASSERT_TRUE(fnMoveDragImage(x + 200, y, true, true));
    EXPECT_EQ(px(window(), x + 10, y + 10), tablePx(x + 10, y + 10));
    EXPECT_EQ(blackIn(x + gCardWidth, y + 10, x + gCardWidth + 9, y + 80), 0);
    EXPECT_TRUE(showsFace(*gTableBuffer, x + 200, y, card, gCardHeight - 3));
}

TEST_F(DragImage, WithoutShadowsNothingIsDarkenedAndARunGetsTheCheckeredShadow)
{
    fnSetSetting(kCards_Shadowed, "N");
    lift(cardAt(0, 0), 1);
    const int x = 400, y = 500;
    ASSERT_TRUE(fnMoveDragImage(x, y, false, true));
    EXPECT_EQ(blackIn(x + gCardWidth, y, x + gCardWidth + 9, y + gCardHeight + 9), 0);
    EXPECT_EQ(blackIn(x, y + gCardHeight, x + gCardWidth + 9, y + gCardHeight + 9), 0);

    fnSetSetting(kCards_Shadowed, "Y");
    lift(cardAt(0, 1), 2);
    ASSERT_TRUE(fnMoveDragImage(x, y, false, true));
    const int right = x + gCardWidth, bottom = y + gDragHeight;
    EXPECT_EQ(px(window(), right, y + 7), kBlack);
    EXPECT_EQ(px(window(), right, y + 8), green());
    EXPECT_EQ(px(window(), right + 1, y + 8), kBlack);
    EXPECT_EQ(px(window(), x + 8, bottom), kBlack);
    EXPECT_EQ(px(window(), x + 9, bottom), green());

    fnEraseDragShadow();
    EXPECT_EQ(px(window(), right, y + 7), green());
    EXPECT_EQ(px(window(), x + 8, bottom), green());
}

TEST_F(DragImage, ARunTallerThanTheImageIsCutAtTheImagesEdge)
{
    lift(cardAt(0, 0), 1); // the image stays one card high
    *gDragImage = gDragImage->copy(0, 0, gCardWidth, gCardHeight);
    gDragHeight = gCardHeight * 3;
    fnSetDragRect(0, 0, gCardWidth, gDragHeight);
    const int x = 300, y = 200;
    ASSERT_TRUE(fnMoveDragImage(x, y, true, true));
    EXPECT_TRUE(showsFace(window(), x, y, cardAt(0, 0), gCardHeight - 3));
    // Below the image the table shows through, on the window and in the buffer.
    for (int row : {gCardHeight + 5, 2 * gCardHeight, 3 * gCardHeight - 5}) {
        EXPECT_EQ(px(window(), x + 20, y + row), green()) << row;
        EXPECT_EQ(tablePx(x + 20, y + row), green()) << row;
    }
}

TEST_F(DragImage, TheShiftLiftsTheImageAndTheGrabAndAPeekIsErasedOnce)
{
    lift(cardAt(0, 0), 1);
    ASSERT_TRUE(fnMoveDragImage(300, 300, false, true));
    fnShiftDragImage();
    EXPECT_EQ(gDragRect.Left, 300 - 7);
    EXPECT_EQ(gDragRect.Top, 300 - 7);
    EXPECT_EQ(gDragGrabX, 7);
    EXPECT_EQ(gDragGrabY, 7);

    const QImage before = window().copy();
    fnErasePeekCard(); // no peek shown
    EXPECT_TRUE(platform::samePixels(window(), before));
    gPeekCardX = 293;
    gPeekCardY = 293;
    fnErasePeekCard();
    EXPECT_EQ(px(window(), 320, 320), tablePx(320, 320));
    EXPECT_EQ(gPeekCardX, 0);
    EXPECT_EQ(gPeekCardY, 0);
}

} // namespace
