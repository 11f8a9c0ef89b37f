// Drops on dealt shipped games: the lifted card lands on the best candidate under its image that
// accepts it, or nothing changes.

#include "common/run_flags.h"
#include "engine/drop.h"
#include "engine/rules.h"
#include "table/card_positions.h"
#include "table/drag_image.h"
#include "table/drawing_fixture.h"
#include "table/table_view_impl.h"

#include <optional>

namespace {

using test_support::DrawingTest;
using test_support::TableWindow;

constexpr int kFreeCell = 1;
constexpr int kKlondike = 5;

// A drop runs in a fixed order: start() deals and draws, lift() sets the drag rectangle and image,
// and releaseAt() moves the image and tries the drop.
class DropOnTable : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        fnInstallTableView();
        fnSetSetting(kCards_Animate, "N");
        fnSetSetting(kSounds_CardDown, "N");
    }
    void start(int number)
    {
        // A fatal assertion returns from the function it stands in, so start() has to be void.
        ASSERT_TRUE(drawDealtGame(number, TableWindow{}));
        fnCopyTableToForm();
        // Cleared here so that a 1 read after the drop can only come from the steps of the test.
        game_.MoveMade = 0;
        fnSetRunFlag(rfGameInProgress, true);
    }

    // Column from 0. The reference follows the live pile, so tests copy the string before a drop.
    static const std::string& line(int c) { return gTableauPiles[static_cast<std::size_t>(c)]; }

    // The top card of one column is lifted as the press does.
    void lift(TCardId card)
    {
        game_.DraggedCard = static_cast<TWord>(card);
        gDragHeight = gCardHeight;
        // Codes from 1 up are columns, so code 1 is column 0; a lower code is taken as the waste.
        const TPileCode code = fnFindCardPile(card);
        const std::string name = code >= 1 ? column(code - 1) : std::string(kWasteName);
        // The 0 after the column index asks for the top card's place, so only a card on top of its
        // pile can be lifted.
        const int x = fnCardX(name, code - 1, 0, false), y = fnCardY(name, code - 1, 0, false);
        fnSetDragRect(x, y, x + gCardWidth, y + gCardHeight);
        fnBuildDragImage(true);
        fnPaintSourceWithoutCard(card, true);
    }
    // The image dragged to (x, y) and let go there.
    static bool releaseAt(TCardId card, int x, int y)
    {
        fnMoveDragImage(x, y, false, true);
        // The drop is judged by gDragRect as the move left it, not by x and y.
        return fnTryDropOnPile(card, gDragRect.Left, gDragRect.Top, gDragRect.Right, gDragRect.Bottom, false,
                               true, false, false, kDropSearch, -1);
    }
};

TEST_F(DropOnTable, FreeCellCardLandsOnTheColumnUnderItAndAnIllegalDropChangesNothing)
{
    start(kFreeCell);
    const auto legal = columnPair(true);
    ASSERT_TRUE(legal.has_value());
    const auto [from, to] = *legal;
    const TCardId card = topOf(from);
    const std::string fromBefore = line(from), toBefore = line(to);
    lift(card);
    ASSERT_TRUE(
        releaseAt(card, fnCardX(column(to), to, 0, false) + 3, fnCardY(column(to), to, 0, false) + 10));
    EXPECT_EQ(line(to), toBefore + fnCardIdText(card));
    // A card takes three characters, so a column of 7 cards shrinks from 21 to 18.
    EXPECT_EQ(line(from), fromBefore.substr(0, fromBefore.size() - 3));
    EXPECT_EQ(game_.MoveMade, 1);

    game_.MoveMade = 0;
    // Searched for only now, because the first drop has changed the tops.
    const auto illegal = columnPair(false);
    ASSERT_TRUE(illegal.has_value());
    const TCardId other = topOf(illegal->first);
    // Taken before lift(), so the comparisons also cover lifting and returning the card.
    const Piles before = piles();
    lift(other);
    EXPECT_FALSE(releaseAt(other, fnCardX(column(illegal->second), illegal->second, 0, false) + 3,
                           fnCardY(column(illegal->second), illegal->second, 0, false) + 10));
    EXPECT_TRUE(piles() == before);
    EXPECT_EQ(game_.MoveMade, 0);
    fnReturnDraggedCard(other);
    EXPECT_TRUE(piles() == before);
}

TEST_F(DropOnTable, TheLargerOverlapThatRefusesGivesWayToTheNextCandidateThatAccepts)
{
    start(kFreeCell);
    const auto legal = columnPair(true);
    ASSERT_TRUE(legal.has_value());
    const auto [from, to] = *legal;
    // A neighbour of the accepting column that refuses the card.
    const TCardId card = topOf(from);
    int refuser = -1;
    // With two refusing neighbours the right one is kept, as it is tried last. The bounds are
    // tested before column(n) is used.
    for (int n : {to - 1, to + 1})
        if (n >= 0 && n < gGameDef[kWordColumns] && n != from && !fnCanDropOnPile(card, column(n)))
            refuser = n;
    if (refuser < 0)
        GTEST_SKIP() << "both neighbours accept the card in this deal";
    const std::string toBefore = line(to), refuserBefore = line(refuser);
    lift(card);
    // Mostly over the refusing column, a little over the accepting one.
    const int tx = fnCardX(column(to), to, 0, false), rx = fnCardX(column(refuser), refuser, 0, false);
    // A quarter of the way towards the accepting column: with rx 100 and tx 180, x is 120, 20 from
    // the refuser and 60 from the other. A refuser on the right gives a negative step, so the same
    // formula serves both sides.
    const int x = rx + (tx - rx) / 4;
    const int y = std::max(fnCardY(column(to), to, 0, false), fnCardY(column(refuser), refuser, 0, false));
    ASSERT_TRUE(releaseAt(card, x, y));
    EXPECT_EQ(line(to), toBefore + fnCardIdText(card));
    EXPECT_EQ(line(refuser), refuserBefore);
}

TEST_F(DropOnTable, KlondikeAceGoesToTheFoundationUnderIt)
{
    start(kKlondike);
    // An Ace laid on top of column 1.
    TCardId ace = 0;
    for (TCardId id = 1; id <= 52 && ace == 0; ++id)
        if (fnCardRank(id) == 1)
            ace = id;
    // Taken out of its dealt pile first, or the Ace would lie in two piles.
    fnRemoveCard(ace);
    fnPileAddCard(gTableauPiles, 0, ace, kFaceUp);
    // The piles were edited directly, so the table is drawn and copied again before the lift.
    drawWholeTable();
    fnCopyTableToForm();
    lift(ace);
    const int fx = fnCardX("Dest1", 0, 0, false), fy = fnCardY("Dest1", 0, 0, false);
    ASSERT_TRUE(releaseAt(ace, fx + 2, fy + 2));
    // Comparing the whole string also shows that the Ace is the foundation's only card.
    EXPECT_EQ(gFoundationPiles[0], fnCardIdText(ace));
    EXPECT_EQ(fnPileTopCard(line(0)) == ace, false);
    EXPECT_EQ(game_.MoveMade, 1);
}

} // namespace
