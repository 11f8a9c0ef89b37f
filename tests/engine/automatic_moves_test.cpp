// The moves the engine makes by itself: autoplay's cycles to the foundations, the one-card (or
// run) automatic move of a click, and the turning up of face-down column tops with their history
// steps.

#include "automatic_fixture.h"
#include "catalogue_games.h"
#include "engine/automatic_moves.h"
#include "engine/drop.h"
#include "engine/moves.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace test_support;

namespace {

class Automatic : public AutomaticTest {
protected:
    void play(const std::string& game)
    {
        static const std::vector<CatalogueGame> games = catalogueGames();
        const CatalogueGame* g = catalogueGame(games, game);
        ASSERT_NE(g, nullptr) << game;
        useGame(*g);
    }
    // The undo snapshot of column n as the last step recorded it.
    static std::string lastSnapshotOfColumn(int n)
    {
        const TPileList& columns = gUndoPiles[kGroupTableau];
        return columns[columns.size() - static_cast<std::size_t>(kTableauLines) +
                       static_cast<std::size_t>(n - 1)];
    }
    static int cardsOnFoundations()
    {
        int n = 0;
        for (const std::string& f : gFoundationPiles)
            n += fnPileCount(f);
        return n;
    }
    // A click's move of the card, with the card's rectangle where the view lays it.
    bool autoMove(TCardId card, bool foundations, bool reserves, bool tableau, bool single)
    {
        int x = 0, y = 0;
        const TPileCode code = fnFindCardPile(card);
        if (code >= 1) {
            const std::string& line = col(code);
            int i = 0;
            while (i < fnPileCount(line) && fnPileCardAt(line, i) != card)
                ++i;
            x = AutoView::cellX(fnPileName(kTableauPrefix, code));
            y = 100 + 20 * i;
        } else {
            int r = 0, b = 0;
            tableView().locateCard(card, x, y, r, b);
        }
        view_.placesAsked.clear();
        return fnAutoMoveCard(card, x, y, x + gCardWidth, y + gCardHeight, foundations, reserves, tableau,
                              false, single, true);
    }
};

TEST_F(Automatic, AutoplayPlaysEveryPlayableCardCycleByCycleAndStops)
{
    play("Klondike");
    view_.autoplayOn = true; // the executor leaves the face-up to autoplay
    column(1, {S(9)}, kFaceDown);
    column(1, {H(2)});
    column(2, {H(1)});
    column(3, {C(5)}, kFaceDown);
    column(3, {D(1)});
    column(4, {D(3)});
    column(5, {C(13)});
    waste({C(7), D(2)});
    stock({S(13)});

    EXPECT_TRUE(fnAutoPlay(false));

    // Cycle 1: the tableau plays both aces. Cycle 2: the waste's 2, then the column tops (the
    // uncovered 5 turned up first). Cycle 3 plays nothing and ends the run.
    EXPECT_EQ(view_.landed, (std::vector<TCardId>{H(1), D(1), D(2), H(2), D(3)}));
    EXPECT_EQ(found(1), pile({H(1), H(2)}));
    EXPECT_EQ(found(2), pile({D(1), D(2), D(3)}));
    EXPECT_EQ(col(1), pile({S(9)}));
    EXPECT_EQ(col(3), pile({C(5)}));
    EXPECT_EQ(col(5), pile({C(13)}));
    EXPECT_EQ(gStockPiles[1], pile({C(7)}));
    EXPECT_EQ(face(S(9)), kFaceUp);
    EXPECT_EQ(face(C(5)), kFaceUp);
    EXPECT_EQ(fnUndoStepCount(), 5) << "each card a step of its own, the face-ups joined";
    EXPECT_EQ(std::count(view_.sounds.begin(), view_.sounds.end(), "Autoplay on"), 5);
    EXPECT_EQ(std::count(view_.sounds.begin(), view_.sounds.end(), "Face_up on"), 2);
    EXPECT_FALSE(fnGetRunFlag(rfStopAutoplay));
    EXPECT_EQ(game_.DraggedCard, 0);

    // Nothing is left to play: a second run changes nothing.
    const auto before = tableState();
    EXPECT_FALSE(fnAutoPlay(false));
    EXPECT_EQ(tableState(), before);
    EXPECT_EQ(fnUndoStepCount(), 5);
}

// Fixed deals of two games: after autoplay no top card of a column, reserve or the waste fits a
// foundation, each card lies once, and every card played is a step of its own.
TEST_F(Automatic, AfterAutoplayOnFixedDealsNoTopCardFitsAFoundation)
{
    int played = 0;
    for (const char* game : {"Freecell", "Klondike"}) {
        for (int k = 0; k < 12; ++k) {
            play(game);
            const std::string number = std::to_string(1000000000000LL + 7919LL * 104729LL * (k + 1));
            ASSERT_TRUE(dealNumber(number)) << game << " " << number;
            fnSetRunFlag(rfGameInProgress, true);
            for (int g = 0; g < kPileGroupCount; ++g)
                gUndoPiles[g].clear();
            gUndoMoves.clear();
            // The stock dealt out to the waste, so that the waste's top card takes part too.
            while (!gStockPiles[0].empty())
                moveOnto(gStockPiles, 1, fnPileTopCard(gStockPiles[0]));

            fnAutoPlay(false);

            const int onFoundations = cardsOnFoundations();
            played += onFoundations;
            EXPECT_EQ(fnUndoStepCount(), onFoundations) << game << " " << number;
            std::vector<int> seen(kLastJoker + 1, 0);
            for (int g = 0; g < kPileGroupCount; ++g)
                for (const std::string& line : fnPileGroup(g))
                    for (int i = 0; i < fnPileCount(line); ++i)
                        ++seen[static_cast<std::size_t>(fnPileCardAt(line, i))];
            EXPECT_EQ(std::count(seen.begin() + 1, seen.begin() + 53, 1), 52) << game << " " << number;

            std::vector<TCardId> tops{fnPileTopCard(gStockPiles[1])};
            for (int c = 1; c <= fnColumnCount(); ++c)
                tops.push_back(fnPileTopCard(col(c)));
            for (int r = 1; r <= fnReserveCount(); ++r)
                tops.push_back(fnPileTopCard(res(r)));
            for (TCardId top : tops) {
                if (top == kNoCard || fnIsFaceDown(top))
                    continue;
                for (int f = 1; f <= fnFoundationCount(); ++f)
                    EXPECT_FALSE(fnCanDropOnPile(top, fnPileName(kFoundationPrefix, f)))
                        << game << " " << number << ": card " << top << " fits foundation " << f;
            }
        }
    }
    EXPECT_GT(played, 0) << "the deals must give autoplay something to play";
}

TEST_F(Automatic, WithReservesACyclePlaysTheReservesThenTheWasteThenOneColumnCard)
{
    play("Freecell");
    column(1, {H(1)});
    column(2, {D(1)});
    column(3, {H(3)});
    reserve(1, {H(2)});
    waste({D(2)});

    EXPECT_TRUE(fnAutoPlay(false));
    // Cycle 1: one column card (the ace of hearts) ends the tableau step. Cycle 2: the reserve's 2,
    // then the next column card. Cycle 3: the waste's 2, then the 3 from the column.
    EXPECT_EQ(view_.landed, (std::vector<TCardId>{H(1), H(2), D(1), D(2), H(3)}));

    // Without reserves the tableau step plays every column it can in one pass.
    fnSetRunFlag(rfGameInProgress, true); // the last card won the game
    fnInitPiles();
    view_.clear();
    def(369, 0);
    column(1, {H(1)});
    column(2, {D(1)});
    column(3, {H(3)});
    column(4, {H(2)});
    waste({D(2)});
    EXPECT_TRUE(fnAutoPlay(false));
    EXPECT_EQ(view_.landed, (std::vector<TCardId>{H(1), D(1), H(2), D(2), H(3)}));
}

TEST_F(Automatic, AutoplayNeverTakesAFaceDownWaste)
{
    play("Klondike");
    for (int wasteFaceDown : {1, 0}) {
        fnInitPiles();
        def(8, wasteFaceDown);
        waste({H(1)});
        column(1, {S(9)});
        EXPECT_EQ(fnAutoPlay(false), wasteFaceDown == 0) << "word 8 = " << wasteFaceDown;
        EXPECT_EQ(gStockPiles[1].empty(), wasteFaceDown == 0);
    }
}

TEST_F(Automatic, AutoplayDoesNothingUnlessItsCommandIsOnAndAGameIsInProgress)
{
    play("Klondike");
    column(1, {H(1)});
    struct Case {
        bool enabled, ticked, inProgress;
    };
    for (const Case& c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        window_.enabled = c.enabled;
        window_.ticked = c.ticked;
        fnSetRunFlag(rfGameInProgress, c.inProgress);
        const auto before = tableState();
        EXPECT_FALSE(fnAutoPlay(false)) << c.enabled << c.ticked << c.inProgress;
        EXPECT_EQ(tableState(), before);
        EXPECT_EQ(fnUndoStepCount(), 0);
    }
}

// Rules 92 and 93: every foundation takes the rank of the first card placed on any of them.
TEST_F(Automatic, FoundationsThatTakeTheFirstCardsRankWaitForThePlayersFirstCard)
{
    for (int rule : {92, 93}) {
        play("Klondike");
        fnInitPiles();
        view_.clear();
        defRange(52, 1, 4, rule);
        column(1, {S(5)});
        column(2, {D(5)});
        column(3, {S(6)});
        column(4, {H(1)});
        EXPECT_FALSE(fnAutoPlay(false)) << rule;
        EXPECT_TRUE(view_.landed.empty()) << rule;

        ASSERT_TRUE(fnMoveCardToPile(S(5), "Dest1")) << rule;
        view_.clear();
        EXPECT_TRUE(fnAutoPlay(false)) << rule;
        EXPECT_EQ(view_.landed, (std::vector<TCardId>{D(5), S(6)})) << rule;
        EXPECT_EQ(found(1), pile({S(5), S(6)})) << rule;
        EXPECT_EQ(found(2), pile({D(5)})) << rule;
        EXPECT_EQ(col(4), pile({H(1)})) << "an ace is not of the started rank";
    }
}

TEST_F(Automatic, AutoplayEndsAWonGameAndClearsTheStopFlag)
{
    play("Klondike");
    column(1, {H(1)});
    EXPECT_TRUE(fnAutoPlay(false));
    EXPECT_FALSE(fnGetRunFlag(rfGameInProgress)) << "the last card won the game, which ended";
    EXPECT_FALSE(fnGetRunFlag(rfGameWon));
    EXPECT_FALSE(fnGetRunFlag(rfStopAutoplay));
}

// ---- fnAutoMoveCard ----

TEST_F(Automatic, AMoveToTheColumnsTriesColumnsHoldingCardsFirstAndNeverTheCardsOwn)
{
    play("Freecell"); // any card may fill an empty column
    column(2, {S(9), H(5)});
    column(3, {D(13)});
    column(4, {C(6)});
    for (int c : {5, 6, 7, 8})
        column(c, {D(c)});

    EXPECT_TRUE(autoMove(H(5), false, false, true, true));
    EXPECT_EQ(col(4), pile({C(6), H(5)})) << "column 1 is empty but comes after the columns with cards";
    EXPECT_TRUE(col(1).empty());
    EXPECT_EQ(std::count(view_.placesAsked.begin(), view_.placesAsked.end(), "Fila2"), 0)
        << "the card's own column is never offered it";
    EXPECT_LT(
        std::find(view_.placesAsked.begin(), view_.placesAsked.end(), "Fila3") - view_.placesAsked.begin(),
        std::find(view_.placesAsked.begin(), view_.placesAsked.end(), "Fila1") - view_.placesAsked.begin())
        << "a column holding cards is asked before an empty one";

    // No column with cards takes the 9: it goes to the empty column.
    EXPECT_TRUE(autoMove(S(9), false, false, true, true));
    EXPECT_EQ(col(1), pile({S(9)}));
    EXPECT_TRUE(col(2).empty());
    EXPECT_EQ(game_.DraggedCard, 0);
    EXPECT_EQ(game_.RunSourceCard, 0);
}

TEST_F(Automatic, ACardThatCannotMoveAnywhereStays)
{
    play("Klondike");
    column(1, {S(9), H(8)});
    column(2, {D(4)});
    column(3, {C(2)});
    const auto before = tableState();
    const int steps = fnUndoStepCount();
    EXPECT_FALSE(autoMove(D(4), true, true, true, true));
    EXPECT_FALSE(autoMove(C(2), true, true, true, true));
    EXPECT_EQ(tableState(), before);
    EXPECT_EQ(fnUndoStepCount(), steps);
    EXPECT_TRUE(view_.landed.empty());
    EXPECT_EQ(game_.DraggedCard, 0);
}

TEST_F(Automatic, ARunGoesOnlyToColumnsAndOnlyFromAColumn)
{
    play("Freecell");
    column(1, {S(10), H(9), C(8)});
    column(2, {C(10)});
    foundation(1, {H(1), H(2), H(3), H(4), H(5), H(6), H(7), H(8)});
    waste({D(1)});
    for (int c : {3, 4, 5, 6, 7, 8})
        column(c, {S(c)});

    // A run is offered to no foundation or reserve: with only those allowed it stays.
    EXPECT_FALSE(autoMove(H(9), true, true, false, false));
    // A card outside the columns cannot be moved as a run.
    EXPECT_FALSE(autoMove(D(1), true, true, true, false));
    EXPECT_EQ(gStockPiles[1], pile({D(1)}));

    EXPECT_TRUE(autoMove(H(9), true, true, true, false));
    EXPECT_EQ(col(2), pile({C(10), H(9), C(8)}));
    EXPECT_EQ(col(1), pile({S(10)}));
    EXPECT_EQ(gDragHeight, gCardHeight) << "nothing stays lifted after the move";

    // A single card may go to a foundation, or to a free cell when the foundations are not asked.
    EXPECT_TRUE(autoMove(C(8), false, true, false, true));
    EXPECT_EQ(res(1), pile({C(8)}));
    EXPECT_TRUE(autoMove(H(9), true, false, false, true));
    EXPECT_EQ(found(1).substr(found(1).size() - 3), fnCardIdText(H(9)));
}

TEST_F(Automatic, AFaceDownCardIsNeverMoved)
{
    play("Klondike");
    column(1, {H(1)}, kFaceDown);
    EXPECT_FALSE(autoMove(H(1), true, true, true, true));
    EXPECT_FALSE(fnAutoMoveCard(kNoCard, 0, 0, 0, 0, true, true, true, false, true, true));
    EXPECT_EQ(col(1), pile({H(1)}));
}

// ---- Face-up ----

TEST_F(Automatic, AColumnTopTurnsUpWithItsLiftAndDropAsOneStepThatHoldsItFaceDown)
{
    struct Case {
        const char* shadowed;
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        {"Y", {"card 43 1093 113 4 1 0", "glide 43 1093 113 1100 120", "columnCard 43 1100 120 0"}},
        {"N", {"card 43 1100 120 4 1 0", "columnCard 43 1100 120 0"}},
    };
    for (const Case& c : cases) {
        freshTable();
        counts(4, 7, 0);
        fnSetSetting(kCards_Shadowed, c.shadowed);
        column(1, {C(3)});
        column(1, {S(4)}, kFaceDown);

        fnTurnCardFaceUp(S(4), 1100, 120, 0);

        EXPECT_EQ(face(S(4)), kFaceUp);
        EXPECT_EQ(fnUndoStepCount(), 1);
        EXPECT_EQ(lastSnapshotOfColumn(1), "0291"
                                           "0430")
            << "the step keeps the card face down";
        EXPECT_EQ(view_.log, c.picture) << "shadows " << c.shadowed;
        EXPECT_EQ(view_.sounds, std::vector<std::string>{"Face_up on"});
    }
    // A lone card gets its column's corners back.
    fnInitPiles();
    view_.clear();
    column(2, {D(7)}, kFaceDown);
    fnTurnCardFaceUp(D(7), 1200, 100, 1);
    EXPECT_EQ(view_.log.back(), "columnCorners 1");
}

TEST_F(Automatic, TheCardAMoveUncoversTurnsUpInThatMovesStep)
{
    play("Klondike");
    column(1, {S(9)}, kFaceDown);
    column(1, {H(2)});
    foundation(1, {H(1)});

    ASSERT_TRUE(fnMoveCardToPile(H(2), "Dest1"));
    EXPECT_EQ(face(S(9)), kFaceUp);
    EXPECT_EQ(fnUndoStepCount(), 1);
    EXPECT_EQ(gUndoMoves, ",");
    EXPECT_EQ(lastSnapshotOfColumn(1), "0480"
                                       "0021")
        << "the step holds the table before the move";

    // Switched off by the setting or by the game, the card stays face down.
    for (const char* setting : {"N", "Y"}) {
        fnInitPiles();
        fnSetSetting(kAutomatic_FaceUp, setting);
        def(42, setting[0] == 'N' ? 1 : 0);
        column(2, {C(9)}, kFaceDown);
        column(2, {H(3)});
        ASSERT_TRUE(fnMoveCardToPile(H(3), "Dest1"));
        EXPECT_EQ(face(C(9)), kFaceDown) << "Automatic_FaceUp " << setting;
        EXPECT_FALSE(fnAutoFaceUp());
    }
}

} // namespace
