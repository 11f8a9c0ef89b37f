#include "common/run_flags.h"
#include "engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using test_support::EngineTest;

class History : public EngineTest {
protected:
    static std::vector<int> lineCounts(const TPileList (&lists)[kPileGroupCount])
    {
        std::vector<int> counts;
        for (const TPileList& l : lists)
            counts.push_back(static_cast<int>(l.size()));
        return counts;
    }
    // The snapshot line of column 1 in step s of the undo side.
    static std::string column1OfStep(int s)
    {
        return gUndoPiles[kGroupTableau][static_cast<std::size_t>(s) * 40];
    }
    // Pushes a step whose column 1 holds the given card, marked with the code (0: no mark).
    static void pushStep(TCardId card, int code)
    {
        gTableauPiles[0] = fnCardIdText(card);
        fnPushUndoSnapshot(1, true);
        if (code != 0)
            fnMoveListSetKind(code);
    }
};

TEST_F(History, SnapshotWritesFourCharactersPerPlace)
{
    gTableauPiles[0] = pile({5, 0, 18});
    fnSetCardFace(gCardTable, 5, kFaceDown);
    std::vector<std::string> lines = {"stale"};
    fnTableSnapshot(lines);
    ASSERT_EQ(lines.size(), 69u);
    EXPECT_EQ(lines[3 + 16], "005000000181");
    EXPECT_EQ(lines[0], "");
}

TEST_F(History, OnePushAddsOneLinePerPileAndAnEmptyGroup)
{
    fnPushUndoSnapshot(1, true);
    EXPECT_EQ(lineCounts(gUndoPiles), (std::vector<int>{3, 16, 40, 10}));
    EXPECT_EQ(gUndoMoves, ",");
    fnMoveListSetKind(2);
    EXPECT_EQ(gUndoMoves, "002,");
    EXPECT_EQ(fnUndoStepCount(), 1);
    EXPECT_TRUE(gRedoMoves.empty());
    EXPECT_EQ(lineCounts(gRedoPiles), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(History, SelectionLineIsLeftBlankWhereTheFirstFoundationHoldsIt)
{
    gFoundationPiles[0] = pile({1, 2});
    const std::pair<int, int> cases[] = {
        {0, 0}, {kWordClickSelect, 11}, {kWordVariant, 3}, {kWordVariant, 4}};
    for (auto [word, value] : cases) {
        for (TPileList& l : gUndoPiles)
            l.clear();
        gGameDef.fill(0);
        gGameDef[static_cast<std::size_t>(word)] = static_cast<std::int16_t>(value);
        fnPushUndoSnapshot(1, true);
        EXPECT_EQ(gUndoPiles[kGroupFoundations][0], word == 0 ? "00110021" : "") << word << " " << value;
    }
}

TEST_F(History, DropLastJoinsTheSubMoveToTheActionAndKeepsBothCodes)
{
    pushStep(1, 2);
    pushStep(2, 1);
    fnHistoryDropLast(true, 1);
    EXPECT_EQ(fnUndoStepCount(), 1);
    EXPECT_EQ(column1OfStep(0), "0011"); // the action's snapshot stays
    EXPECT_EQ(gUndoMoves, "002001,");
    EXPECT_EQ(fnMoveListCount(kUndoSide, 2), 1);
    EXPECT_EQ(fnMoveListCount(kUndoSide, 1), 1);
}

TEST_F(History, JoinsNeedAStepToJoinAndNeverReachBeforeTheFirstStep)
{
    fnHistoryDropLast(true, 1);
    fnHistoryDropBeforeLast(true, 1);
    EXPECT_EQ(fnUndoStepCount(), 0);
    EXPECT_EQ(gUndoMoves, "");

    pushStep(1, 2);
    fnHistoryDropLast(true, 1); // the sub-move recorded nothing: the action keeps its step
    EXPECT_EQ(fnUndoStepCount(), 1);
    EXPECT_EQ(gUndoMoves, "002,");
    fnHistoryDropBeforeLast(true, 3);
    EXPECT_EQ(fnUndoStepCount(), 1);
    EXPECT_EQ(gUndoMoves, "002,");

    pushStep(2, 0);
    pushStep(3, 0);
    fnHistoryDropLast(true, 5); // asks for more joins than there are steps
    EXPECT_EQ(fnUndoStepCount(), 1);
    EXPECT_EQ(column1OfStep(0), "0011");
    EXPECT_EQ(gUndoMoves, "002,");
    EXPECT_EQ(lineCounts(gUndoPiles), (std::vector<int>{3, 16, 40, 10}));

    fnHistoryDropLast(false, 1);
    EXPECT_EQ(fnUndoStepCount(), 1);
}

TEST_F(History, DropBeforeLastRemovesTheEarlierStepsOfAGroupedDeal)
{
    pushStep(1, 0);
    pushStep(2, 1);
    pushStep(3, 0);
    pushStep(4, 0);
    fnHistoryDropBeforeLast(true, 2);
    EXPECT_EQ(fnUndoStepCount(), 2);
    EXPECT_EQ(column1OfStep(0), "0011");
    EXPECT_EQ(column1OfStep(1), "0041");
    EXPECT_EQ(fnMoveListCount(kUndoSide, 1), 1); // the dropped step's code is kept
    fnMoveListSetKind(2);
    EXPECT_EQ(gUndoMoves, ",002,");
}

TEST_F(History, MoveListGroupsAreCommaEnded)
{
    gUndoMoves = "001,,002,001,";
    EXPECT_EQ(fnMoveListCount(kUndoSide, 1), 2);
    EXPECT_EQ(fnMoveListCount(kUndoSide, 2), 1);
    EXPECT_EQ(fnMoveListCount(kUndoSide, 3), 0);
    EXPECT_EQ(fnMoveListLastGroup(kUndoSide), "001");

    gUndoMoves = "002,";
    EXPECT_EQ(fnMoveListLastGroup(kUndoSide), "002");
    fnMoveListDropGroup(kUndoSide);
    EXPECT_EQ(gUndoMoves, "");
    fnMoveListDropGroup(kUndoSide);
    EXPECT_EQ(gUndoMoves, "");
    EXPECT_EQ(fnMoveListLastGroup(kUndoSide), "");

    gUndoMoves = ",,";
    fnMoveListDropGroup(kUndoSide);
    EXPECT_EQ(gUndoMoves, ",");

    gRedoMoves.clear();
    fnMoveListAppend(kRedoSide, "005");
    fnMoveListAppend(kRedoSide, "");
    EXPECT_EQ(gRedoMoves, "005,,");
    fnMoveListMergeLast(kRedoSide);
    EXPECT_EQ(gRedoMoves, "005,");
    fnMoveListClear(kRedoSide);
    EXPECT_EQ(gRedoMoves, "");

    gUndoMoves.clear();
    fnMoveListSetKind(2); // nothing to mark
    EXPECT_EQ(gUndoMoves, "");
}

TEST_F(History, ClearingTheTableEmptiesBothSidesForANewDeal)
{
    gTableauPiles[3] = "001";
    pushStep(1, 2);
    gRedoMoves = "001,";
    gRedoPiles[0] = {"x"};
    fnSetRunFlag(rfGameInProgress, true);

    fnClearTable(false, false);
    EXPECT_TRUE(gRedoMoves.empty());
    EXPECT_TRUE(gRedoPiles[0].empty());
    EXPECT_EQ(fnUndoStepCount(), 1);
    EXPECT_FALSE(fnGetRunFlag(rfGameInProgress));
    EXPECT_EQ(view.backgroundRepaints, 0);

    fnClearTable(true, true);
    EXPECT_EQ(fnUndoStepCount(), 0);
    EXPECT_TRUE(gUndoMoves.empty());
    for (int g = 0; g < kPileGroupCount; ++g) {
        EXPECT_EQ(static_cast<int>(fnPileGroup(g).size()), kPileGroupLines[g]);
        for (const std::string& line : fnPileGroup(g))
            EXPECT_EQ(line, "");
    }
    EXPECT_EQ(view.backgroundRepaints, 1);
}

TEST_F(History, OnlyTheClearingCallTouchesTheRedoSide)
{
    gRedoMoves = "001,";
    fnPushUndoSnapshot(0, false);
    EXPECT_EQ(gRedoMoves, "001,");
    EXPECT_EQ(fnUndoStepCount(), 0);
    fnPushUndoSnapshot(0, true);
    EXPECT_EQ(gRedoMoves, "");
    EXPECT_EQ(fnUndoStepCount(), 0);
}

} // namespace
