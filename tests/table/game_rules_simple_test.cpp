// Rule cases of the simple games and non-builders, played as the mouse plays them: Golf, Black
// Hole, All in a Row and Aces Up, each dealt from the shipped catalogue. Written from the games'
// published rules: which click plays a card, what the stock does, when the game is won.

#include "common/run_flags.h"
#include "engine/automatic_moves.h"
#include "engine/game_def.h"
#include "engine/lifecycle.h"
#include "engine/history.h"
#include "engine/rules.h"
#include "engine/selection_discards.h"
#include "engine/stock.h"
#include "engine/variants.h"
#include "engine/win_tests.h"
#include "table/card_positions.h"
#include "table/drawing_fixture.h"
#include "table/mouse_press.h"
#include "table/mouse_release.h"
#include "table/table_view_impl.h"

namespace {

using test_support::DrawingTest;
using test_support::TableWindow;

constexpr int kAcesUp = 150;
constexpr int kGolf = 151;
constexpr int kBlackHole = 152;
constexpr int kAllInARow = 153;
constexpr int kPuttPutt = 154;
constexpr int kAccordion = 155;
constexpr int kRoyalMarriage = 156;

struct Point {
    int x = 0;
    int y = 0;
};

TCardId card(int suit, int rank)
{
    for (TCardId id = 1; id <= 52; ++id)
        if (fnCardSuit(id) == suit && fnCardRank(id) == rank)
            return id;
    return 0;
}
TCardId H(int rank) { return card(kSuitHearts, rank); }
TCardId D(int rank) { return card(kSuitDiamonds, rank); }
TCardId C(int rank) { return card(kSuitClubs, rank); }
TCardId S(int rank) { return card(kSuitSpades, rank); }

std::string& thirdPile() { return gStockPiles[2]; }

class SimpleGames : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        fnInstallTableView();
        fnInstallStockActions();
        fnInstallSelectionDiscards();
        fnInstallVariantRules();
        previousAutoplay_ = installAutoplayRoutines(nullptr);
        fnInstallAutomaticMoves(); // the release's fill of empty columns
        fnSetRunFlag(rfIgnoreNextPress, false);
        fnSetRunFlag(rfWinAnimationRunning, false);
        fnSetRunFlag(rfGameWon, false);
    }
    void TearDown() override
    {
        fnSetRunFlag(rfIgnoreNextPress, false);
        fnSetRunFlag(rfWinAnimationRunning, false);
        fnSetRunFlag(rfGameWon, false);
        installAutoplayRoutines(previousAutoplay_);
        DrawingTest::TearDown();
    }
    AutoplayRoutines* previousAutoplay_ = nullptr;


    void start(int number)
    {
        ASSERT_TRUE(drawDealtGame(number, TableWindow{}));
        game_.StockPassesDone = 1;
        game_.StockDealPending = 0;
        game_.DraggedCard = 0;
        fnSetRunFlag(rfGameInProgress, true);
    }

    // The card laid on top of column c (from 0), face up, and the table drawn again.
    void putOnColumn(TCardId c, int column)
    {
        fnRemoveCard(c);
        fnPileAddCard(gTableauPiles, column, c, kFaceUp);
        drawWholeTable();
    }
    // The card takes the place of column's top card, which goes where the card was: no pile
    // empties, as none does in play.
    void swapOntoColumn(TCardId c, int column)
    {
        std::string& to = gTableauPiles[static_cast<std::size_t>(column)];
        const std::string top = to.substr(to.size() - 3);
        const std::string card = fnCardIdText(c);
        for (int g = 0; g < kPileGroupCount; ++g)
            for (std::string& line : fnPileGroup(g))
                for (std::size_t i = 0; i + 3 <= line.size(); i += 3)
                    if (line.compare(i, 3, card) == 0) {
                        line.replace(i, 3, top);
                        to.replace(to.size() - 3, 3, card);
                        fnSetCardFace(gCardTable, c, kFaceUp);
                        fnSetCardFace(gCardTable, std::stoi(top), g == 0 ? kFaceDown : kFaceUp);
                        drawWholeTable();
                        return;
                    }
    }
    void putOnThirdPile(TCardId c)
    {
        fnRemoveCard(c);
        fnPileAddCard(gStockPiles, 2, c, kFaceUp);
        drawWholeTable();
    }
    // Every card of the columns but those kept goes to the third pile's bottom (off play).
    void clearColumnsBut(std::initializer_list<TCardId> kept)
    {
        std::string moved;
        for (std::string& column : gTableauPiles) {
            std::string keep;
            for (int i = 0; i < fnPileCount(column); ++i) {
                const TCardId c = fnPileCardAt(column, i);
                bool keepIt = false;
                for (TCardId k : kept)
                    keepIt = keepIt || k == c;
                (keepIt ? keep : moved) += fnCardIdText(c);
            }
            column = keep;
        }
        thirdPile() = moved + thirdPile();
        drawWholeTable();
    }

    static Point onTop(int column)
    {
        const std::string name = fnPileName(kTableauPrefix, column + 1);
        return {fnCardX(name, column, 0, false) + 10, fnCardY(name, column, 0, false) + 8};
    }
    static Point onCardBelowTop(int column)
    {
        const std::string name = fnPileName(kTableauPrefix, column + 1);
        return {fnCardX(name, column, 1, false) + 3, fnCardY(name, column, 1, false) + 3};
    }
    static Point onStock() { return {gMainGame->GetMazzoX(0) + 10, gMainGame->GetMazzoY(0) + 10}; }
    static void drag(Point from, Point to)
    {
        fnTableMouseDown(0, false, from.x, from.y);
        fnTableMouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
        fnTableMouseMove(to.x, to.y);
        fnTableMouseUp();
    }
    static void click(Point at, int button = 0)
    {
        fnTableMouseDown(button, false, at.x, at.y);
        fnTableMouseUp();
    }
    static TCardId topOfThird() { return fnPileTopCard(thirdPile()); }

    // Each case on a fresh deal: the pile's top card (none: as dealt), a card laid on a column and
    // clicked, and whether it went onto the pile.
    struct PileCase {
        const char* what;
        TCardId pile;
        TCardId moving;
        bool played;
    };
    void expectPlays(int game, std::initializer_list<PileCase> cases)
    {
        for (const PileCase& c : cases) {
            SCOPED_TRACE(c.what);
            start(game);
            const TCardId pile = c.pile != 0 ? c.pile : topOfThird();
            if (c.pile != 0)
                putOnThirdPile(c.pile);
            putOnColumn(c.moving, 3);
            const int before = fnPileCount(gTableauPiles[3]);
            click(onTop(3));
            EXPECT_EQ(topOfThird(), c.played ? c.moving : pile);
            EXPECT_EQ(fnPileCount(gTableauPiles[3]), c.played ? before - 1 : before);
            EXPECT_EQ(game_.DraggedCard, 0);
        }
    }
    // Won and ended: the end of the game clears the won flag and the game in progress.
    static bool won() { return fnGameWon() && !fnGetRunFlag(rfGameInProgress); }
};

// Golf: one rank up or down onto the foundation pile, suit regardless, no corner between King
// and Ace; this version lets a Queen follow a King.
TEST_F(SimpleGames, GolfPlaysAColumnTopOneRankAboveOrBelowThePile)
{
    expectPlays(kGolf, {
                           {"one rank above, another suit", H(7), S(8), true},
                           {"one rank below", H(7), C(6), true},
                           {"two ranks away", H(7), D(9), false},
                           {"the same rank", H(7), S(7), false},
                           {"no King on an Ace", H(1), S(13), false},
                           {"no Ace on a King", H(13), S(1), false},
                           {"a Queen on a King", H(13), S(12), true},
                       });
}

// Putt Putt is Golf round the corner: King and Ace are neighbours.
TEST_F(SimpleGames, PuttPuttPlaysAKingOnAnAceAndAnAceOnAKing)
{
    expectPlays(kPuttPutt, {
                               {"a King on an Ace", H(1), S(13), true},
                               {"an Ace on a King", H(13), D(1), true},
                               {"a Queen on an Ace", H(1), C(12), false},
                               {"one rank below", H(7), C(6), true},
                           });
}

TEST_F(SimpleGames, GolfTakesOnlyTheTopCardAndTheStockTurnsOneCardOntoThePile)
{
    start(kGolf);
    EXPECT_EQ(fnPileCount(thirdPile()), 1);
    EXPECT_EQ(fnPileCount(gStockPiles[0]), 16);
    for (const std::string& column : gTableauPiles) {
        if (!column.empty()) {
            EXPECT_EQ(fnPileCount(column), 5);
        }
    }

    // A card under the top fits the pile but is not free.
    putOnThirdPile(H(7));
    putOnColumn(S(8), 2);
    putOnColumn(D(12), 2);
    click(onCardBelowTop(2));
    EXPECT_EQ(topOfThird(), H(7));

    const TCardId next = fnPileTopCard(gStockPiles[0]);
    click(onStock());
    EXPECT_EQ(topOfThird(), next);
    EXPECT_EQ(fnPileCount(gStockPiles[0]), 15);
    EXPECT_TRUE(gStockPiles[1].empty());
}

TEST_F(SimpleGames, GolfIsWonWhenTheColumnsAndTheStockAreEmpty)
{
    start(kGolf);
    putOnThirdPile(H(7));
    clearColumnsBut({S(8)});
    thirdPile() = gStockPiles[0] + thirdPile();
    gStockPiles[0].clear();
    drawWholeTable();
    ASSERT_FALSE(won());
    click(onTop(fnFindCardPile(S(8)) - 1));
    EXPECT_TRUE(won());
}

// Black Hole and All in a Row: round the corner, King and Ace are neighbours.
TEST_F(SimpleGames, BlackHoleStartsFromTheAceOfSpadesAndTurnsTheCorner)
{
    start(kBlackHole);
    EXPECT_EQ(thirdPile(), fnCardIdText(S(1)));
    for (int c = 0; c < 17; ++c)
        EXPECT_EQ(fnPileCount(gTableauPiles[static_cast<std::size_t>(c)]), 3) << "fan " << c + 1;
    EXPECT_TRUE(gStockPiles[0].empty());

    expectPlays(kBlackHole, {
                                {"a King on the Ace", 0, H(13), true},
                                {"a Two on the Ace", 0, D(2), true},
                                {"a Three on the Ace", 0, C(3), false},
                                {"an Ace on a King", H(13), C(1), true},
                                {"a Jack on a Queen, another suit", H(12), C(11), true},
                            });
}

TEST_F(SimpleGames, BlackHoleIsWonWhenTheLastCardEntersTheHole)
{
    start(kBlackHole);
    clearColumnsBut({D(5)});
    putOnThirdPile(C(4));
    ASSERT_FALSE(won());
    click(onTop(fnFindCardPile(D(5)) - 1));
    EXPECT_EQ(topOfThird(), D(5));
    EXPECT_TRUE(won());
    EXPECT_EQ(fnPileCount(thirdPile()), 52);
}

TEST_F(SimpleGames, AllInARowStartsThePileWithAnyTopCard)
{
    start(kAllInARow);
    EXPECT_TRUE(thirdPile().empty());
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(fnPileCount(gTableauPiles[static_cast<std::size_t>(c)]), 4);

    putOnColumn(D(9), 0);
    putOnColumn(S(4), 1);
    click(onTop(0));
    EXPECT_EQ(thirdPile(), fnCardIdText(D(9)));
    click(onTop(1)); // a Four does not follow a Nine
    EXPECT_EQ(topOfThird(), D(9));
    putOnColumn(H(10), 1);
    click(onTop(1));
    EXPECT_EQ(topOfThird(), H(10));
}

// Accordion: a pile goes onto the pile one or three places before it when the top cards share
// a suit or a rank; the row closes up and the stock fills its end.
TEST_F(SimpleGames, AccordionMovesAPileOneOrThreePlacesBackAndTheStockFillsTheRow)
{
    struct Case {
        const char* what;
        int back; // places before the moving pile (column 5)
        TCardId under;
        TCardId moving;
        bool moved;
    };
    const Case cases[] = {
        {"the same suit, one place back", 1, H(9), H(3), true},
        {"the same rank, three places back", 3, C(3), H(3), true},
        {"two places back", 2, H(9), H(3), false},
        {"neither suit nor rank", 1, S(9), H(3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(kAccordion);
        ASSERT_EQ(fnPileCount(gStockPiles[0]), 28);
        // Columns 2-5 (from 1) hold cards that match nothing but what the case lays.
        const TCardId fillers[] = {D(13), S(11), D(6)};
        int f = 0;
        for (int k = 1; k <= 3; ++k)
            if (k != c.back)
                swapOntoColumn(fillers[f++], 4 - k);
        swapOntoColumn(c.under, 4 - c.back);
        swapOntoColumn(c.moving, 4);
        const int stock = fnPileCount(gStockPiles[0]);
        const int target = 4 - c.back;
        const int under = fnPileCount(gTableauPiles[static_cast<std::size_t>(target)]);
        const int moving = fnPileCount(gTableauPiles[4]);
        const TCardId next = fnPileTopCard(gStockPiles[0]);
        drag(onTop(4), onTop(target));
        if (c.moved) {
            EXPECT_EQ(fnPileCount(gTableauPiles[static_cast<std::size_t>(target)]), under + moving);
            EXPECT_EQ(fnPileTopCard(gTableauPiles[static_cast<std::size_t>(target)]), c.moving);
            EXPECT_EQ(fnPileTopCard(gTableauPiles[23]), next) << "the stock's card ends the row";
            EXPECT_EQ(fnPileCount(gStockPiles[0]), stock - 1);
        } else {
            EXPECT_EQ(fnPileTopCard(gTableauPiles[4]), c.moving);
            EXPECT_EQ(fnPileCount(gStockPiles[0]), stock);
        }
    }
}

TEST_F(SimpleGames, AccordionIsWonWithTheWholeDeckInOnePile)
{
    start(kAccordion);
    std::string all;
    for (std::string& p : gTableauPiles) {
        all += p;
        p.clear();
    }
    all += gStockPiles[0];
    gStockPiles[0].clear();
    fnRemoveCard(S(5));
    fnRemoveCard(S(8));
    gTableauPiles[0] = all;
    for (int i = 0; i < fnPileCount(gTableauPiles[0]); ++i)
        fnSetCardFace(gCardTable, fnPileCardAt(gTableauPiles[0], i), kFaceUp);
    putOnColumn(S(8), 0);
    putOnColumn(S(5), 1);
    ASSERT_FALSE(won());
    drag(onTop(1), onTop(0));
    EXPECT_EQ(fnPileCount(gTableauPiles[0]), 52);
    EXPECT_TRUE(won());
}

// Royal Marriage: the row runs from the Queen of hearts; one card, or two side by side, between
// two cards of one suit or one rank are thrown out by clicking them.
class RoyalMarriage : public SimpleGames {
protected:
    // The row laid afresh: the Queen of hearts, then these cards, each after a gap as the stock
    // deals them; every other card but the King of hearts goes to the stock above the King.
    void row(std::initializer_list<TCardId> cards)
    {
        start(kRoyalMarriage);
        std::string line = fnCardIdText(H(12));
        std::string rest;
        for (TCardId c : cards)
            line += "000" + fnCardIdText(c);
        for (TCardId id = 1; id <= 52; ++id) {
            bool inRow = id == H(12) || id == H(13);
            for (TCardId c : cards)
                inRow = inRow || c == id;
            if (!inRow)
                rest += fnCardIdText(id);
        }
        gTableauPiles[0] = line;
        gStockPiles[0] = fnCardIdText(H(13)) + rest;
        gStockPiles[2].clear();
        gFoundationPiles[0].clear();
        for (int i = 0; i < fnPileCount(line); ++i)
            if (fnPileCardAt(line, i) > 0)
                fnSetCardFace(gCardTable, fnPileCardAt(line, i), kFaceUp);
        drawWholeTable();
    }
    static void clickCard(TCardId c)
    {
        int x = 0, y = 0;
        ASSERT_TRUE(fnFindCardInRowPile(0, c, x, y));
        click({x + 10, y + 10});

    }
    static std::vector<TCardId> rowCards()
    {
        std::vector<TCardId> out;
        for (int i = 0; i < fnPileCount(gTableauPiles[0]); ++i)
            if (const TCardId c = fnPileCardAt(gTableauPiles[0], i); c > 0)
                out.push_back(c);
        return out;
    }
};

TEST_F(RoyalMarriage, TheQueenStartsTheRowAndTheKingIsTheStocksLastCard)
{
    start(kRoyalMarriage);
    EXPECT_EQ(gTableauPiles[0], fnCardIdText(H(12)));
    EXPECT_EQ(fnPileCardAt(gStockPiles[0], 0), H(13));
    EXPECT_EQ(fnPileCount(gStockPiles[0]), 51);
    const TCardId next = fnPileTopCard(gStockPiles[0]);
    click(onStock());
    EXPECT_EQ(rowCards(), (std::vector<TCardId>{H(12), next}));
}

TEST_F(RoyalMarriage, CardsBetweenTwoOfOneSuitOrRankAreThrownOut)
{
    // One card between two hearts.
    row({D(3), H(1), S(2)});
    clickCard(D(3));
    EXPECT_EQ(rowCards(), (std::vector<TCardId>{H(12), H(1), S(2)}));
    EXPECT_EQ(gStockPiles[2], fnCardIdText(D(3)));

    // Two cards side by side between two Nines.
    row({C(9), D(4), S(6), H(9)});
    clickCard(D(4));
    EXPECT_EQ(rowCards().size(), 5u) << "one card alone lies between a Nine and a Six";
    clickCard(S(6));
    EXPECT_EQ(rowCards(), (std::vector<TCardId>{H(12), C(9), H(9)}));

    // Cards that are not side by side, or whose neighbours do not match, stay.
    row({C(9), D(4), S(6), H(9)});
    clickCard(C(9));
    clickCard(S(6));
    EXPECT_EQ(rowCards().size(), 5u);
    row({C(5), D(4), S(7)});
    clickCard(D(4));
    EXPECT_EQ(rowCards().size(), 4u);
    EXPECT_TRUE(gStockPiles[2].empty());
}

TEST_F(RoyalMarriage, IsWonWhenTheKingLiesNextToTheQueenWithTheStockOut)
{
    row({S(4), H(13)});
    gStockPiles[0].clear();
    drawWholeTable();
    EXPECT_FALSE(fnGameWon());
    clickCard(S(4));
    EXPECT_EQ(rowCards(), (std::vector<TCardId>{H(12), H(13)}));
    EXPECT_TRUE(won());
}

// Aces Up: the stock deals a card onto every column; won with the four Aces alone.
TEST_F(SimpleGames, AcesUpDealsOneCardToEachColumnAndIsWonWithTheFourAcesAlone)
{
    start(kAcesUp);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(fnPileCount(gTableauPiles[static_cast<std::size_t>(c)]), 1);
    EXPECT_EQ(fnPileCount(gStockPiles[0]), 48);
    click(onStock());
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(fnPileCount(gTableauPiles[static_cast<std::size_t>(c)]), 2);
    EXPECT_EQ(fnPileCount(gStockPiles[0]), 44);

    // The table at the end: an Ace alone in each column, every other card thrown out.
    auto endWith = [](TCardId lastOnColumnFour, int leftInStock) {
        for (std::string& p : gTableauPiles)
            p.clear();
        gStockPiles[0].clear();
        gFoundationPiles[0].clear();
        const TCardId aces[] = {H(1), D(1), C(1), S(1)};
        for (int c = 0; c < 4; ++c)
            gTableauPiles[static_cast<std::size_t>(c)] = fnCardIdText(aces[c]);
        for (TCardId id = 1; id <= 52; ++id) {
            if (fnCardRank(id) == 1)
                continue;
            if (id == lastOnColumnFour)
                gTableauPiles[3] += fnCardIdText(id);
            else if (leftInStock-- > 0)
                gStockPiles[0] += fnCardIdText(id);
            else
                gFoundationPiles[0] += fnCardIdText(id);
        }
    };
    endWith(0, 0);
    EXPECT_TRUE(fnGameWon());
    endWith(S(13), 0);
    EXPECT_FALSE(fnGameWon()) << "a King still lies on an Ace";
    endWith(0, 4);
    EXPECT_FALSE(fnGameWon()) << "the stock still holds cards";
}

} // namespace
