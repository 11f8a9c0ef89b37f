#include "common/game.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "engine/history.h"
#include "engine/moves.h"
#include "engine/table_view.h"
#include "rule_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace test_support;

// Records what the executor asks of the picture, in order. A pile's places follow its card count,
// so a test can tell a place taken before the append from one taken after it.
class MoveView final : public TableView {
public:
    std::vector<std::string> log;
    std::vector<std::string> sounds;
    int scoreShows = 0;
    bool autoplayOn = false;
    int scroll = 0;

    static int placeX(const std::string& pile)
    {
        return static_cast<int>(pile.size()) * 10 + pile.back() - '0';
    }
    void cardPlace(const std::string& pileName, bool nextPlace, int& x, int& y) override
    {
        const std::string* line = fnPileLineByName(pileName);
        const int count = line != nullptr ? fnPileCount(*line) : 0;
        x = placeX(pileName);
        y = 100 + 20 * (nextPlace ? count : count - 1);
    }
    void dropDragImage(int x, int y) override { add("drop", x, y); }
    void drawStackEdges(int group, int pile, bool alsoOnWindow) override
    {
        add("edges", group, pile, alsoOnWindow ? 1 : 0);
    }
    void invalidateFoundationArea(int i) override { add("invalidateFoundation", i); }
    void invalidateWasteArea() override { log.push_back("invalidateWaste"); }
    void invalidateColumnArea(int c, int lowestY) override { add("invalidateColumn", c, lowestY); }
    void restoreCorners(int x, int y) override { add("corners", x, y); }
    void restoreColumnCorners(int c) override { add("columnCorners", c); }
    void drawColumnCard(TCardId card, int x, int y, int c) override
    {
        add("draw", card, x, y, c);
        if (gMainGame != nullptr)
            gMainGame->LowestDrawnY = 9999; // drawing raises it; the executor must put it back
    }
    void drawStockEmptyMark() override { log.push_back("stockMark"); }
    void highlightFoundations(int i) override { add("highlight", i); }
    void glideCardBetweenColumns(TCardId card, int from, int to) override { add("glide", card, from, to); }
    void wait(int ms) override { add("wait", ms); }
    void playSound(const std::string& name, bool switchOn) override
    {
        sounds.push_back(name + (switchOn ? " on" : " off"));
    }
    bool autoplayCommandOn() override { return autoplayOn; }
    int mainScrollPosition() override { return scroll; }
    void showScore(const std::string&) override { ++scoreShows; }

    bool has(const std::string& entry) const
    {
        for (const std::string& e : log)
            if (e == entry)
                return true;
        return false;
    }

private:
    template <typename... Args> void add(const char* what, Args... args)
    {
        std::string e = what;
        ((e += " " + std::to_string(args)), ...);
        log.push_back(e);
    }
};

class MoveExtensionsRecorder final : public MoveExtensions {
public:
    std::vector<std::string> log;
    bool allowFirst = true;
    TActionOutcome outcome;

    bool fillTableauFirst(TCardId card, const std::string& action) override
    {
        log.push_back("fillFirst " + std::to_string(card) + " " + action);
        return allowFirst;
    }
    TActionOutcome stockAction(TCardId, const std::string& action) override
    {
        log.push_back("stock " + action);
        return outcome;
    }
    TActionOutcome selectionAction(TCardId, const std::string& action) override
    {
        log.push_back("selection " + action);
        return outcome;
    }
    void moveCompleteRun(int k) override { log.push_back("completeRun " + std::to_string(k)); }
    bool removeAdjacentPair(TPileCode source, int c) override
    {
        log.push_back("adjacentPair " + std::to_string(source) + " " + std::to_string(c));
        return true;
    }
    bool autoFaceUp() override
    {
        log.push_back("faceUp");
        return false;
    }
    void fillTableauStep() override { log.push_back("fillStep"); }
};

class Moves : public RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        previousView_ = installTableView(&view_);
        previousExtensions_ = installMoveExtensions(&ext_);
        counts(4, 8, 4);
        def(371, 52);
        fnSetSetting(kScoreMode, "01");
        fnSetSetting(kScoreText, "0");
        for (SettingField f : {kSounds_Foundation, kSounds_Autoplay, kSounds_Tableau})
            fnSetSetting(f, "Y");
        fnSetSetting(kCards_Animate, "Y");
        fnSetSetting(kPiles_TT, "N");
        gRedoMoves = "x,"; // something for the executor to clear
        gRedoPiles[0].assign(3, "x");
    }
    void TearDown() override
    {
        installMoveExtensions(previousExtensions_);
        installTableView(previousView_);
        RuleTest::TearDown();
    }
    static std::string line(const TPileList& list, int index)
    {
        return list[static_cast<std::size_t>(index)];
    }

    MoveView view_;
    MoveExtensionsRecorder ext_;

private:
    TableView* previousView_ = nullptr;
    MoveExtensions* previousExtensions_ = nullptr;
};

TEST_F(Moves, CardToFoundationRecordsOneStepMovesFaceUpRepaintsSoundsScoresAndTestsTheWin)
{
    foundation(2, {H(1)});
    waste({H(2)}, kFaceDown);
    column(1, {S(5)});
    game_.HighlightMark = 1;
    ASSERT_TRUE(fnMoveCardToPile(H(2), "Dest2"));
    EXPECT_EQ(line(gFoundationPiles, 1), pile({H(1), H(2)}));
    EXPECT_EQ(line(gStockPiles, 1), "");
    EXPECT_EQ(face(H(2)), '1');
    EXPECT_EQ(fnUndoStepCount(), 1);
    EXPECT_EQ(gUndoPiles[1][1], "0011"); // the table as it was before the move
    EXPECT_EQ(gRedoMoves, "");
    EXPECT_TRUE(gRedoPiles[0].empty());
    const int x = MoveView::placeX("Dest2");
    EXPECT_EQ(view_.log, (std::vector<std::string>{"edges 5 1 0", "invalidateFoundation 1",
                                                   "drop " + std::to_string(x) + " 120", "highlight 1"}));
    EXPECT_EQ(view_.sounds, std::vector<std::string>{"Foundation on"});
    EXPECT_EQ(fnGetSetting(kScoreText).substr(0, 3), "-42"); // -52 + 2 cards on foundations
    EXPECT_FALSE(fnGetRunFlag(rfGameWon));                   // column 1 still holds a card

    fnSetSetting(kSounds_Foundation, "N");
    ASSERT_TRUE(fnMoveCardToPile(S(5), "Dest3"));
    EXPECT_TRUE(fnGetRunFlag(rfGameWon));
    EXPECT_EQ(view_.sounds.back(), "Foundation off");
    // The first card of a foundation gets its corners back.
    EXPECT_TRUE(view_.has("corners " + std::to_string(MoveView::placeX("Dest3")) + " 100"));
    EXPECT_EQ(fnUndoStepCount(), 2);
}

TEST_F(Moves, AutoplayNameReachesTheSameFoundationWithItsOwnSound)
{
    waste({H(1), D(1)});
    ASSERT_TRUE(fnMoveCardToPile(D(1), "Dest_Autoplay3"));
    ASSERT_TRUE(fnMoveCardToPile(H(1), "Dest03"));
    EXPECT_EQ(line(gFoundationPiles, 2), pile({D(1), H(1)}));
    EXPECT_EQ(view_.sounds, (std::vector<std::string>{"Autoplay on", "Foundation on"}));
}

TEST_F(Moves, GapKeepingTableauLeavesAGapOnlyWhereAColumnCardWas)
{
    def(3, 12);
    column(1, {S(4), S(5), S(6)});
    waste({H(1)});
    ASSERT_TRUE(fnMoveCardToPile(S(5), "Dest1"));
    EXPECT_EQ(line(gTableauPiles, 0), pile({S(4), 0, S(6)}));
    ASSERT_TRUE(fnMoveCardToPile(H(1), "Dest2"));
    EXPECT_EQ(line(gStockPiles, 1), "");
}

TEST_F(Moves, FoundationFanKindsTwoAndSevenDrawNoStackEdges)
{
    for (int fan : {2, 7}) {
        fnInitPiles();
        view_.log.clear();
        def(4, fan);
        waste({H(1)});
        ASSERT_TRUE(fnMoveCardToPile(H(1), "Dest1"));
        EXPECT_FALSE(view_.has("edges 5 0 0")) << fan;
        EXPECT_FALSE(view_.has("invalidateFoundation 0")) << fan;
        EXPECT_TRUE(view_.has("corners " + std::to_string(MoveView::placeX("Dest1")) + " 100")) << fan;
    }
}

TEST_F(Moves, SingleCardToAColumnOffersBothColumnsToTheRunMoverAndRestoresShortColumns)
{
    column(2, {S(9), H(8), S(7)});
    column(5, {C(9), D(8)});
    ASSERT_TRUE(fnMoveCardToPile(S(7), "Fila5"));
    EXPECT_EQ(line(gTableauPiles, 1), pile({S(9), H(8)}));
    EXPECT_EQ(line(gTableauPiles, 4), pile({C(9), D(8), S(7)}));
    // Dropped where a card laid on column 5 went before the append.
    EXPECT_TRUE(view_.has("drop " + std::to_string(MoveView::placeX("Fila5")) + " 140"));
    EXPECT_TRUE(view_.has("columnCorners 4"));
    EXPECT_EQ(ext_.log, (std::vector<std::string>{"completeRun 1", "completeRun 4", "faceUp"}));
    EXPECT_EQ(view_.sounds, std::vector<std::string>{"Tableau on"});

    view_.log.clear();
    ASSERT_TRUE(fnMoveCardToPile(H(8), "Fila5")); // column 5 held three cards
    EXPECT_FALSE(view_.has("columnCorners 4"));
}

TEST_F(Moves, RunToAColumnMovesEveryCardAboveInOrderFaceUp)
{
    column(1, {S(10), H(9), S(8), H(7)});
    column(3, {D(10)});
    fnSetCardFace(gCardTable, H(7), kFaceDown);
    liftRun(3);
    game_.LowestDrawnY = 50;
    ASSERT_TRUE(fnMoveCardToPile(H(9), "Fila3"));
    EXPECT_EQ(line(gTableauPiles, 0), pile({S(10)}));
    EXPECT_EQ(line(gTableauPiles, 2), pile({D(10), H(9), S(8), H(7)}));
    EXPECT_EQ(face(H(7)), '1');
    // Animated drop: the glide has already put the run in place; only the area is invalidated.
    EXPECT_EQ(view_.log, (std::vector<std::string>{"invalidateColumn 2 " + std::to_string(120 + 40),
                                                   "columnCorners 2"}));
    // The run's first place plus the run's height plus the scroll position.
    EXPECT_EQ(game_.LowestDrawnY, 120 + gDragHeight);
}

TEST_F(Moves, RunWithJitteredColumnsDrawsEachCardAndKeepsTheLowestDrawnPlace)
{
    fnSetSetting(kPiles_TT, "Y");
    fnSetSetting(kCards_Animate, "N");
    column(1, {S(10), H(9), S(8)});
    column(3, {D(10), C(10), D(10) + 52});
    liftRun(2);
    view_.scroll = 7;
    game_.LowestDrawnY = 0;
    ASSERT_TRUE(fnMoveCardToPile(H(9), "Fila3"));
    const std::string x = std::to_string(MoveView::placeX("Fila3"));
    EXPECT_EQ(view_.log, (std::vector<std::string>{
                             "drop " + x + " 160", "draw " + std::to_string(H(9)) + " " + x + " 160 2",
                             "draw " + std::to_string(S(8)) + " " + x + " 180 2", "invalidateColumn 2 180"}));
    // The drawings' own LowestDrawnY does not stay; the closing step raises it.
    EXPECT_EQ(game_.LowestDrawnY, 160 + gDragHeight + 7);
}

TEST_F(Moves, RunWithoutAnimationOrJitterDropsTheImageAfterTheAppend)
{
    fnSetSetting(kCards_Animate, "N");
    column(1, {S(10), H(9), S(8)});
    liftRun(2);
    ASSERT_TRUE(fnMoveCardToPile(H(9), "Fila2"));
    EXPECT_EQ(view_.log.front(), "drop " + std::to_string(MoveView::placeX("Fila2")) + " 100");
}

TEST_F(Moves, JumpColumnsRemoveTheJumpedCard)
{
    def(214, 71); // column 3
    column(1, {S(5)});
    ASSERT_TRUE(fnMoveCardToPile(S(5), "Fila3"));
    EXPECT_EQ(ext_.log,
              (std::vector<std::string>{"completeRun 0", "completeRun 2", "adjacentPair 1 2", "faceUp"}));
}

TEST_F(Moves, Variant49ExchangesWithTheColumnSourceAndAddsTheDisplacedCard)
{
    def(51, 49);
    def(133, 5); // column 2's base rank
    column(1, {C(9), H(3)});
    column(2, {S(7)});
    ASSERT_TRUE(fnMoveCardToPile(H(3), "Fila2"));
    EXPECT_EQ(line(gTableauPiles, 1), pile({H(3)}));
    EXPECT_EQ(line(gTableauPiles, 0), pile({C(9), S(7)})); // added to what the source still holds
    EXPECT_TRUE(view_.has("wait 100"));
    EXPECT_TRUE(view_.has("glide " + std::to_string(S(7)) + " 1 0"));
    EXPECT_TRUE(view_.has("columnCorners 0"));

    // A card of the base rank stays; a card from the waste has no column to take the other.
    def(134, 5); // column 3's base rank
    column(3, {S(5)});
    column(5, {C(2), H(6)});
    ASSERT_TRUE(fnMoveCardToPile(H(6), "Fila3"));
    EXPECT_EQ(line(gTableauPiles, 2), pile({S(5), H(6)}));
    EXPECT_EQ(line(gTableauPiles, 4), pile({C(2)}));
    column(4, {D(7)});
    waste({H(4)});
    ASSERT_TRUE(fnMoveCardToPile(H(4), "Fila4"));
    EXPECT_EQ(line(gTableauPiles, 3), pile({D(7), H(4)}));
    EXPECT_EQ(line(gStockPiles, 1), "");
}

TEST_F(Moves, CardToAReserveRestoresCornersByTheReserveFan)
{
    column(1, {S(5), S(6)});
    reserve(2, {H(1)});
    def(5, 1);
    ASSERT_TRUE(fnMoveCardToPile(S(6), "Appogg2"));
    EXPECT_EQ(line(gReservePiles, 1), pile({H(1), S(6)}));
    EXPECT_FALSE(view_.has("corners " + std::to_string(MoveView::placeX("Appogg2")) + " 120"));
    ASSERT_TRUE(fnMoveCardToPile(S(5), "Appogg3"));
    EXPECT_TRUE(view_.has("corners " + std::to_string(MoveView::placeX("Appogg3")) + " 100"));
    def(5, 0);
    column(4, {C(1)});
    ASSERT_TRUE(fnMoveCardToPile(C(1), "Appogg2"));
    EXPECT_TRUE(view_.has("corners " + std::to_string(MoveView::placeX("Appogg2")) + " 140"));
    EXPECT_EQ(view_.sounds, (std::vector<std::string>{"Tableau on", "Tableau on", "Tableau on"}));
}

TEST_F(Moves, ThirdPileSoundsEddyOnlyInVariant12)
{
    game_.SetMazzoX(2, 300);
    game_.SetMazzoY(2, 40);
    column(1, {S(5), S(6), S(7)});
    ASSERT_TRUE(fnMoveCardToPile(S(7), "Waste"));
    EXPECT_EQ(line(gStockPiles, 2), pile({S(7)}));
    EXPECT_EQ(view_.log, (std::vector<std::string>{"edges 0 2 1", "drop 300 40", "corners 300 40"}));
    EXPECT_TRUE(view_.sounds.empty());
    def(51, 12);
    ASSERT_TRUE(fnMoveCardToPile(S(6), "Waste"));
    fnSetSetting(kSounds_Foundation, "N");
    ASSERT_TRUE(fnMoveCardToPile(S(5), "Waste"));
    EXPECT_EQ(view_.sounds, (std::vector<std::string>{"Eddy on", "Eddy off"}));
    EXPECT_EQ(line(gStockPiles, 2), pile({S(7), S(6), S(5)}));
}

TEST_F(Moves, CardToTheWaste)
{
    game_.SetMazzoX(1, 200);
    game_.SetMazzoY(1, 30);
    column(1, {S(5)});
    ASSERT_TRUE(fnMoveCardToPile(S(5), "Stock02"));
    EXPECT_EQ(line(gStockPiles, 1), pile({S(5)}));
    EXPECT_EQ(view_.log,
              (std::vector<std::string>{"edges 0 1 0", "invalidateWaste", "drop 200 30", "corners 200 30"}));
    EXPECT_EQ(view_.sounds, std::vector<std::string>{"Tableau on"});
    EXPECT_FALSE(fnGetRunFlag(rfGameWon)); // the waste holds the card
}

TEST_F(Moves, CardsThatLieNowhereAndNamesOfNoPileChangeNothing)
{
    column(1, {S(5)});
    const auto before = tableState();
    for (const auto& [card, action] :
         std::vector<std::pair<int, std::string>>{{H(1), "Dest1"}, // not on the table
                                                  {0, "Fila2"},    // no card
                                                  {109, "Fila2"},  // no card id
                                                  {-4, "Appogg1"}, // no card id
                                                  {S(5), "Dest5"}, // the game has 4 foundations
                                                  {S(5), "Fila9"}, // and 8 columns
                                                  {S(5), "Appogg0"},
                                                  {S(5), "Dest_Autoplay"},
                                                  {S(5), "Destx"},
                                                  {S(5), "Somewhere"},
                                                  {S(5), ""}}) {
        EXPECT_FALSE(fnMoveCardToPile(card, action)) << action;
        EXPECT_EQ(tableState(), before) << action;
    }
    EXPECT_EQ(fnUndoStepCount(), 0);
    EXPECT_EQ(gRedoMoves, "x,"); // nothing acted, nothing cleared
    EXPECT_EQ(game_.FillStepCounter, 2);
}

TEST_F(Moves, FillFirstGateRefusesWithoutTouchingTheCounter)
{
    def(40, 1);
    column(1, {S(5)});
    ext_.allowFirst = false;
    EXPECT_FALSE(fnMoveCardToPile(S(5), "Fila2"));
    EXPECT_EQ(game_.FillStepCounter, 0);
    EXPECT_EQ(line(gTableauPiles, 0), pile({S(5)}));
    EXPECT_EQ(ext_.log, std::vector<std::string>{"fillFirst " + std::to_string(S(5)) + " Fila2"});
    ext_.allowFirst = true;
    def(41, 1);
    ASSERT_TRUE(fnMoveCardToPile(S(5), "Dest1"));
    EXPECT_EQ(game_.FillStepCounter, 1);
    EXPECT_EQ(ext_.log.back(), "fillStep");
    // Past the first action the gate is not asked again and the counter stops at 2.
    ext_.log.clear();
    column(1, {H(5)});
    fnMoveCardToPile(H(5), "Fila2");
    fnMoveCardToPile(H(5), "Fila3");
    EXPECT_EQ(game_.FillStepCounter, 2);
    for (const std::string& e : ext_.log)
        EXPECT_EQ(e.rfind("fillFirst", 0), std::string::npos) << e;
}

TEST_F(Moves, StockEmptyMarkWhenTheMoveExhaustsTheStock)
{
    waste({H(5), H(1)});
    ASSERT_TRUE(fnMoveCardToPile(H(1), "Dest1"));
    EXPECT_TRUE(view_.has("stockMark"));
    view_.log.clear();
    ASSERT_TRUE(fnMoveCardToPile(H(5), "Fila1")); // already exhausted
    EXPECT_FALSE(view_.has("stockMark"));
}

TEST_F(Moves, FaceUpFollowsAColumnMoveOnlyWithAutoplayOff)
{
    column(1, {S(5), S(6)});
    waste({H(1)});
    ASSERT_TRUE(fnMoveCardToPile(H(1), "Dest1"));
    EXPECT_TRUE(ext_.log.empty());
    view_.autoplayOn = true;
    ASSERT_TRUE(fnMoveCardToPile(S(6), "Appogg1"));
    EXPECT_TRUE(ext_.log.empty());
    view_.autoplayOn = false;
    ASSERT_TRUE(fnMoveCardToPile(S(5), "Appogg2"));
    EXPECT_EQ(ext_.log, std::vector<std::string>{"faceUp"});
}

TEST_F(Moves, StockActionsAndDiscardsGoToTheirBranchesWithTheSameClosingSteps)
{
    for (const char* action :
         {"Mazzo_Vis", "Mazzo_Waste", "Mazzo_Redeal", "Add_Tableaus", "Add_Tableaus_Last", "Add_Tableau_3",
          "Add_Reserves", "Add_Reserve_2", "Fill_Tableaus"}) {
        ext_.log.clear();
        ext_.outcome = {};
        EXPECT_FALSE(fnMoveCardToPile(0, action));
        EXPECT_EQ(ext_.log, std::vector<std::string>{std::string("stock ") + action});
    }
    for (const char* action : {"Selezionate_Dest", "Selezionate_Fila", "Stock_To_Pile_Monte_Carlo"}) {
        ext_.log.clear();
        EXPECT_FALSE(fnMoveCardToPile(0, action));
        EXPECT_EQ(ext_.log, std::vector<std::string>{std::string("selection ") + action});
    }
    EXPECT_EQ(view_.scoreShows, 0);
    EXPECT_EQ(gRedoMoves, "x,");
    // A branch that acted gets the score and the cleared redo side; one that left a column, the
    // face-up.
    ext_.log.clear();
    ext_.outcome = {true, true, 60};
    game_.LowestDrawnY = 0;
    EXPECT_TRUE(fnMoveCardToPile(0, "Mazzo_Vis"));
    EXPECT_EQ(view_.scoreShows, 1);
    EXPECT_EQ(gRedoMoves, "");
    EXPECT_EQ(ext_.log, (std::vector<std::string>{"stock Mazzo_Vis", "faceUp"}));
    EXPECT_EQ(game_.LowestDrawnY, 60 + gDragHeight);
}

TEST_F(Moves, GamesWithoutScoreAndVariantsThatTestTheWinAfterEveryAction)
{
    waste({H(1), H(2)});
    for (int v : {9, 59}) {
        def(51, v);
        view_.scoreShows = 0;
        fnMoveCardToPile(H(1), "Dest1");
        fnMoveCardToPile(H(1), "Dest2");
        EXPECT_EQ(view_.scoreShows, 0) << v;
    }
    // Variant 31: won when the stock is empty and every column holds one Ace.
    def(51, 31);
    counts(4, 1, 4);
    column(1, {S(1)});
    fnSetRunFlag(rfGameWon, false);
    EXPECT_FALSE(fnMoveCardToPile(H(2), "Nowhere"));
    EXPECT_TRUE(fnGetRunFlag(rfGameWon));
}

} // namespace
