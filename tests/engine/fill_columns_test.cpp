// The filling of empty columns by the game's fill rule, the gap fill, and the fill-first rule
// that allows nothing but column-to-foundation moves until the first one is made.

#include "automatic_fixture.h"
#include "engine/drop.h"
#include "engine/fill_columns.h"
#include "engine/moves.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace test_support;

namespace {

using Piles = std::map<int, std::vector<int>>; // pile number -> cards, bottom first

struct FillCase {
    const char* what = "";
    int rule = 0;
    int columns = 0;
    int reserves = 0;
    Piles laidColumns{}; // every column not named here gets one card of the second deck
    Piles laidReserves{};
    std::vector<int> laidWaste{};
    std::vector<int> laidStock{};
    Piles columnsAfter{}; // the columns not named keep what they held
    Piles reservesAfter{};
    std::vector<int> wasteAfter{};
    std::vector<int> stockAfter{};
    int gridRows = 0;
    int gridColumns = 0;
};

class Fill : public AutomaticTest {
protected:
    void SetUp() override
    {
        AutomaticTest::SetUp();
        def(371, 52);
    }
    static std::string cards(const std::vector<int>& ids)
    {
        std::string line;
        for (int id : ids)
            line += fnCardIdText(id);
        return line;
    }
    void lay(const FillCase& c)
    {
        freshTable();
        gGameDef.fill(0);
        def(371, 52);
        counts(4, c.columns, c.reserves);
        def(23, c.rule);
        def(25, c.gridRows);
        def(26, c.gridColumns);
        for (int n = 1; n <= c.columns; ++n) {
            const auto laid = c.laidColumns.find(n);
            gTableauPiles[static_cast<std::size_t>(n - 1)] =
                laid != c.laidColumns.end() ? cards(laid->second) : fnCardIdText(Deck2(n));
        }
        for (const auto& [n, ids] : c.laidReserves)
            gReservePiles[static_cast<std::size_t>(n - 1)] = cards(ids);
        gStockPiles[0] = cards(c.laidStock);
        gStockPiles[1] = cards(c.laidWaste);
        for (int id : c.laidStock)
            fnSetCardFace(gCardTable, id, kFaceDown);
    }
};

TEST_F(Fill, EachRuleFillsTheColumnsItNamesFromItsSource)
{
    // Columns, reserves, waste and stock as laid, then as expected after the fill.
    // clang-format off
    const FillCase cases[] = {
        {"1: reserve 1's top card, one per empty column", 1, 8, 1,
         {{1, {}}, {3, {}}}, {{1, {S(3), S(4)}}}, {}, {},
         {{1, {S(4)}}, {3, {S(3)}}}, {{1, {}}}, {}, {}},
        {"1: nothing while reserve 1 is empty", 1, 8, 1,
         {{1, {}}}, {}, {H(5)}, {H(6)},
         {{1, {}}}, {}, {H(5)}, {H(6)}},
        {"2: the grid's columns stay empty, column 9 takes the waste's card", 2, 10, 0,
         {{1, {}}, {9, {}}}, {}, {H(5)}, {H(6)},
         {{1, {}}, {9, {H(5)}}}, {}, {}, {H(6)}, 2, 4},
        {"2: from the stock when the waste is empty", 2, 10, 0,
         {{9, {}}}, {}, {}, {H(6)},
         {{9, {H(6)}}}, {}, {}, {}, 2, 4},
        {"2: nothing when stock and waste are empty", 2, 10, 0,
         {{9, {}}}, {}, {}, {},
         {{9, {}}}, {}, {}, {}, 2, 4},
        {"3: the stock before the waste", 3, 4, 0,
         {{2, {}}}, {}, {H(5)}, {H(6)},
         {{2, {H(6)}}}, {}, {H(5)}, {}},
        {"3: the waste when the stock is empty", 3, 4, 0,
         {{2, {}}}, {}, {H(5)}, {},
         {{2, {H(5)}}}, {}, {}, {}},
        {"5: up to three waste cards, the top first", 5, 4, 0,
         {{2, {}}}, {}, {H(1), H(2), H(3), H(4)}, {},
         {{2, {H(4), H(3), H(2)}}}, {}, {H(1)}, {}},
        {"6: only its own columns, from the waste", 6, 8, 0,
         {{1, {}}, {2, {}}}, {}, {H(5), H(6)}, {},
         {{1, {H(6)}}, {2, {}}}, {}, {H(5)}, {}},
        {"7: only columns from 11, from the stock", 7, 12, 0,
         {{10, {}}, {11, {}}}, {}, {H(5)}, {H(6)},
         {{10, {}}, {11, {H(6)}}}, {}, {H(5)}, {}},
        {"8: columns and reserves outside the grid", 8, 4, 3,
         {{1, {}}, {3, {}}}, {}, {H(1), H(2), H(3)}, {},
         {{1, {}}, {3, {H(3)}}}, {{1, {}}, {2, {}}, {3, {H(2)}}}, {H(1)}, {}, 1, 2},
        {"9: up to four stock cards", 9, 4, 0,
         {{4, {}}}, {}, {}, {S(1), S(2), S(3), S(4), S(5)},
         {{4, {S(5), S(4), S(3), S(2)}}}, {}, {}, {S(1)}},
        {"10: nothing while a reserve holds a card", 10, 4, 2,
         {{4, {}}}, {{2, {C(1)}}}, {H(5)}, {},
         {{4, {}}}, {{2, {C(1)}}}, {H(5)}, {}},
        {"10: with the reserves empty, waste-else-stock", 10, 4, 2,
         {{4, {}}}, {}, {H(5)}, {},
         {{4, {H(5)}}}, {}, {}, {}},
        {"11: only columns 25 to 32", 11, 32, 0,
         {{24, {}}, {25, {}}}, {}, {H(5)}, {H(6)},
         {{24, {}}, {25, {H(5)}}}, {}, {}, {H(6)}},
        {"12: up to four cards, waste first, then stock", 12, 4, 0,
         {{1, {}}}, {}, {H(1), H(2)}, {S(1), S(2), S(3)},
         {{1, {H(2), H(1), S(3), S(2)}}}, {}, {}, {S(1)}},
        {"13: every empty reserve from the stock, no column", 13, 4, 2,
         {{1, {}}}, {{1, {C(1)}}}, {}, {S(1), S(2)},
         {{1, {}}}, {{1, {C(1)}}, {2, {S(2)}}}, {}, {S(1)}},
        {"14: column 2 from column 9, its partner 10 being empty", 14, 24, 0,
         {{2, {}}, {9, {S(7), S(8)}}, {10, {}}}, {}, {}, {},
         {{2, {S(8)}}, {9, {S(7)}}, {10, {}}}, {}, {}, {}},
        {"14: column 17 from its partner 9", 14, 24, 0,
         {{17, {}}, {9, {S(7)}}}, {}, {}, {},
         {{17, {S(7)}}, {9, {}}}, {}, {}, {}},
        {"17: column 6 empty stays, column 3 is filled", 17, 8, 0,
         {{3, {}}, {6, {}}}, {}, {}, {S(1), S(2)},
         {{3, {S(2)}}, {6, {}}}, {}, {}, {S(1)}},
        {"17: column 6 held, the first empty column stays", 17, 8, 0,
         {{3, {}}, {4, {}}}, {}, {}, {S(1), S(2)},
         {{3, {}}, {4, {S(2)}}}, {}, {}, {S(1)}},
        {"0: no filling", 0, 4, 0,
         {{1, {}}}, {}, {H(5)}, {H(6)},
         {{1, {}}}, {}, {H(5)}, {H(6)}},
    };
    // clang-format on
    for (const FillCase& c : cases) {
        lay(c);
        std::vector<std::string> before(gTableauPiles.begin(), gTableauPiles.end());

        fnAutoFillEmptyTableaus();

        for (int n = 1; n <= c.columns; ++n) {
            const auto expected = c.columnsAfter.find(n);
            const std::string want = expected != c.columnsAfter.end()
                                         ? cards(expected->second)
                                         : before[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(col(n), want) << c.what << ": column " << n;
        }
        for (const auto& [n, ids] : c.reservesAfter)
            EXPECT_EQ(res(n), cards(ids)) << c.what << ": reserve " << n;
        EXPECT_EQ(gStockPiles[1], cards(c.wasteAfter)) << c.what << ": waste";
        EXPECT_EQ(gStockPiles[0], cards(c.stockAfter)) << c.what << ": stock";
        EXPECT_EQ(game_.FillMoveRunning, 0) << c.what;
        for (const auto& [n, ids] : c.columnsAfter)
            for (int id : ids)
                EXPECT_EQ(face(id), kFaceUp) << c.what << ": column " << n;
    }
}

TEST_F(Fill, RuleFourStopsOnceAStepIsMarked)
{
    const FillCase c{.what = "4",
                     .rule = 4,
                     .columns = 10,
                     .laidColumns = {{9, {}}},
                     .laidWaste = {H(5)},
                     .gridRows = 2,
                     .gridColumns = 4};
    lay(c);
    fnAutoFillEmptyTableaus();
    EXPECT_EQ(col(9), cards({H(5)}));

    lay(c);
    gUndoMoves = ",001,";
    fnAutoFillEmptyTableaus();
    EXPECT_TRUE(col(9).empty());
}

// Rule 15 reads foundation 1 as a selection of cards that still lie in the columns.
TEST_F(Fill, RuleFifteenCoversTheSelectedCardsAndClearsTheSelection)
{
    const FillCase c{.what = "15",
                     .rule = 15,
                     .columns = 6,
                     .laidColumns = {{1, {S(2)}}, {2, {S(5)}}, {3, {H(3)}}, {4, {D(4)}}},
                     .laidStock = {C(1), C(2), C(3)}};
    lay(c);
    gFoundationPiles[0] = cards({S(2), S(5)});
    fnAutoFillEmptyTableaus();
    EXPECT_EQ(col(1), cards({S(2), C(3)}));
    EXPECT_EQ(col(2), cards({S(5), C(2)}));
    EXPECT_EQ(col(3), cards({H(3)}));
    EXPECT_TRUE(gFoundationPiles[0].empty());
    EXPECT_EQ(gStockPiles[0], cards({C(1)}));
    EXPECT_TRUE(view_.has("wait 300"));
    EXPECT_EQ(std::count(view_.log.begin(), view_.log.end(), "wait 35"), 2);
    EXPECT_FALSE(view_.has("wait 1000")) << "the stock still holds a card";

    // The selection does not match the spade tops of columns 1-4: nothing happens.
    lay(c);
    gFoundationPiles[0] = cards({S(2)});
    fnAutoFillEmptyTableaus();
    EXPECT_EQ(col(1), cards({S(2)}));
    EXPECT_EQ(gFoundationPiles[0], cards({S(2)}));
    EXPECT_TRUE(view_.log.empty());
}

TEST_F(Fill, RuleSixteenFillsOnlyGapsAmongTheFirstTenPlacesWithoutAHistoryStep)
{
    const FillCase c{.what = "16", .rule = 16, .columns = 2, .laidStock = {H(1), H(2), H(3)}};
    lay(c);
    gTableauPiles[0] = cards({S(1), 0, S(3), S(4), S(5), S(6), S(7), S(8), S(9), S(10), 0});
    gTableauPiles[1] = cards({0, C(2)});
    fnAutoFillEmptyTableaus();
    EXPECT_EQ(col(1), cards({S(1), H(3), S(3), S(4), S(5), S(6), S(7), S(8), S(9), S(10), 0}))
        << "the gap at place 11 stays";
    EXPECT_EQ(col(2), cards({H(2), C(2)}));
    EXPECT_EQ(gStockPiles[0], cards({H(1)}));
    EXPECT_EQ(face(H(3)), kFaceUp);
    EXPECT_EQ(fnUndoStepCount(), 0);
    EXPECT_TRUE(view_.has("redraw Fila1"));
    // The card glides to the gap's place: place 1 of 11 cards lies at y 120.
    EXPECT_TRUE(view_.has("glide " + std::to_string(H(3)) + " 100 10 1100 120"));
}

TEST_F(Fill, AFillJoinsTheStepOfTheMoveBeforeIt)
{
    const FillCase c{
        .what = "3", .rule = 3, .columns = 4, .laidColumns = {{2, {H(1)}}}, .laidStock = {S(1), S(2)}};
    lay(c);
    ASSERT_TRUE(fnMoveCardToPile(H(1), "Dest1"));
    ASSERT_EQ(fnUndoStepCount(), 1);
    fnAutoFillEmptyTableaus();
    EXPECT_EQ(col(2), cards({S(2)}));
    EXPECT_EQ(fnUndoStepCount(), 1);
    EXPECT_EQ(gUndoMoves, ",");
    // The one step is the table before the move: the ace still in column 2, the stock whole.
    EXPECT_EQ(gUndoPiles[kGroupTableau][1], "0011");
    EXPECT_EQ(gUndoPiles[kGroupStock][0], "0400"
                                          "0410");
    // The stock's new top is drawn into the buffer and its place repainted.
    EXPECT_TRUE(view_.has("card -1 100 10 1 0 1"));
    EXPECT_TRUE(view_.has("invalidateStockGroup 0"));
}

TEST_F(Fill, AFillThatMovesNothingJoinsNoSteps)
{
    const FillCase c{.what = "3", .rule = 3, .columns = 4};
    lay(c);
    fnMoveCardToPile(Deck2(1), "Dest1");
    fnMoveCardToPile(Deck2(2), "Dest2");
    ASSERT_EQ(fnUndoStepCount(), 2);
    // A card that lies on no pile: the executor refuses it, and the two earlier steps stay apart.
    fnDealCardToColumn("Fila1", 0, 0, kFillFromOther, H(9), 0);
    EXPECT_EQ(fnUndoStepCount(), 2);
}

// ---- Fill-first ----

class FillFirst : public Fill {
protected:
    void SetUp() override
    {
        Fill::SetUp();
        const FillCase c{.what = "fill first",
                         .rule = 3,
                         .columns = 4,
                         .reserves = 1,
                         .laidColumns = {{1, {S(9), H(1)}}, {2, {}}, {3, {C(5)}}, {4, {}}},
                         .laidReserves = {{1, {D(6)}}},
                         .laidStock = {S(1), S(2), S(3)}};
        lay(c);
        def(40, 1);
        def(41, 1);
        def(10, 1); // a stock press deals one card to the waste
        def(22, 1);
        game_.FillStepCounter = 0;
        def(32, 13);
        for (int i = 1; i <= 4; ++i)
            def(51 + i, 1); // the foundations start with an ace
    }
};

TEST_F(FillFirst, OnlyAColumnCardToAFoundationIsAllowedUntilTheFirstMove)
{
    const auto before = tableState();
    // A stock press, a column-to-column move, a reserve card to a foundation, and the fill.
    EXPECT_FALSE(fnStockClick());
    EXPECT_FALSE(fnMoveCardToPile(H(1), "Fila3"));
    EXPECT_FALSE(fnMoveCardToPile(D(6), "Dest2"));
    fnAutoFillEmptyTableaus();
    // The drop routine is refused before any glide: its only candidate is a column.
    EXPECT_FALSE(fnTryDropOnPile(H(1), 1300, 100, 1300, 100, true, true, false, false, kDropColumn, 2));
    EXPECT_EQ(tableState(), before);
    EXPECT_EQ(fnUndoStepCount(), 0);
    EXPECT_TRUE(view_.log.empty());
    EXPECT_EQ(game_.FillStepCounter, 0);

    // The gate keeps only the foundation candidates.
    int kinds[4] = {kDropColumn, kDropFoundation, kDropReserve, kDropWaste};
    EXPECT_TRUE(fnFillTableauFirst(H(1), std::string(), &kinds));
    EXPECT_EQ(std::vector<int>(kinds, kinds + 4), (std::vector<int>{-1, kDropFoundation, -1, -1}));
    EXPECT_FALSE(fnFillTableauFirst(D(6), std::string(), &kinds)) << "not a column card";
    EXPECT_TRUE(fnFillTableauFirst(H(1), "Dest_Autoplay1"));
}

TEST_F(FillFirst, TheFirstMoveDealsAStockCardToEveryEmptyColumnInItsStep)
{
    ASSERT_TRUE(fnTryDropOnPile(H(1), 5100, 100, 5100, 100, true, true, false, false, kDropFoundation, 0));
    EXPECT_EQ(found(1), cards({H(1)}));
    EXPECT_EQ(game_.FillStepCounter, 2);
    EXPECT_EQ(col(2), cards({S(3)}));
    EXPECT_EQ(col(4), cards({S(2)}));
    EXPECT_EQ(col(1), cards({S(9)}));
    EXPECT_EQ(gStockPiles[0], cards({S(1)}));
    EXPECT_EQ(fnUndoStepCount(), 1) << "the dealt cards belong to the move's step";

    // From now on every move is allowed, and the fill rule works again.
    EXPECT_TRUE(fnStockClick());
    EXPECT_EQ(gStockPiles[1], cards({S(1)}));
    EXPECT_TRUE(fnMoveCardToPile(D(6), "Fila2"));
    EXPECT_EQ(game_.FillStepCounter, 2);
}

TEST_F(FillFirst, WithoutTheFillStepTheFillRuleTakesOverAfterTheFirstMove)
{
    def(41, 0);
    ASSERT_TRUE(fnMoveCardToPile(H(1), "Dest1"));
    EXPECT_EQ(game_.FillStepCounter, 1);
    EXPECT_TRUE(col(2).empty());
    fnAutoFillEmptyTableaus();
    EXPECT_EQ(col(2), cards({S(3)})) << "rule 3 from the stock";
    EXPECT_EQ(col(4), cards({S(2)}));
}

} // namespace
