#include "engine/history.h"

#include "common/run_flags.h"
#include "common/util.h"
#include "engine/game_def.h"
#include "engine/table_view.h"

#include <algorithm>

TPileList gUndoPiles[kPileGroupCount];
TPileList gRedoPiles[kPileGroupCount];
std::string gUndoMoves;
std::string gRedoMoves;

namespace {

std::string& moveList(int which)
{
    return which == kRedoSide ? gRedoMoves : gUndoMoves;
}

// The groups of a move list, without their commas.
std::vector<std::string> groupsOf(const std::string& list)
{
    std::vector<std::string> groups;
    std::size_t start = 0;
    for (std::size_t comma = list.find(','); comma != std::string::npos; comma = list.find(',', start)) {
        groups.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    if (start < list.size())
        groups.push_back(list.substr(start)); // a last group without its comma
    return groups;
}

std::string joinGroups(const std::vector<std::string>& groups)
{
    std::string list;
    for (const std::string& g : groups)
        list += g + ",";
    return list;
}

std::string snapshotLine(const std::string& pile)
{
    std::string line;
    for (int k = 0; k < fnPileCount(pile); ++k) {
        const TCardId card = fnPileCardAt(pile, k);
        if (card < 1) {
            line += "0000";
        } else {
            line += fnCardIdText(card);
            line += fnIsFaceDown(card) ? kFaceDown : kFaceUp;
        }
    }
    return line;
}

bool selectionInFirstFoundation()
{
    const int variant = fnDefWord(kWordVariant);
    return fnDefWord(kWordClickSelect) != 0 || variant == 3 || variant == 4;
}

// Steps held by the undo side: complete sets of lines in all four lists.
int completeSteps()
{
    int steps = static_cast<int>(gUndoPiles[0].size()) / kPileGroupLines[0];
    for (int g = 1; g < kPileGroupCount; ++g)
        steps = std::min(steps, static_cast<int>(gUndoPiles[g].size()) / kPileGroupLines[g]);
    return steps;
}

// Removes the lines of step s (from 0) from the four undo lists.
void eraseStepLines(int s)
{
    for (int g = 0; g < kPileGroupCount; ++g) {
        auto first = gUndoPiles[g].begin() + static_cast<std::ptrdiff_t>(s) * kPileGroupLines[g];
        gUndoPiles[g].erase(first, first + kPileGroupLines[g]);
    }
}

} // namespace

void fnTableSnapshot(std::vector<std::string>& out)
{
    out.clear();
    for (int g = 0; g < kPileGroupCount; ++g) {
        for (const std::string& pile : fnPileGroup(g))
            out.push_back(snapshotLine(pile));
    }
}

void fnPushUndoSnapshot(int side, bool clear)
{
    if (side == 1) {
        const bool blankSelection = selectionInFirstFoundation();
        for (int g = 0; g < kPileGroupCount; ++g) {
            const TPileList& piles = fnPileGroup(g);
            for (int i = 0; i < kPileGroupLines[g]; ++i) {
                const bool blank = g == kGroupFoundations && i == 0 && blankSelection;
                const bool present = i < static_cast<int>(piles.size());
                gUndoPiles[g].push_back(blank || !present ? std::string()
                                                          : snapshotLine(piles[static_cast<std::size_t>(i)]));
            }
        }
        fnMoveListAppend(kUndoSide, std::string());
    } else if (side == 0 && clear) {
        for (TPileList& list : gRedoPiles)
            list.clear();
        gRedoMoves.clear();
    }
}

int fnUndoStepCount()
{
    return completeSteps();
}

namespace {

// Joins two neighbouring steps n times: the lines of the step `back` places from the end go, and
// the last two groups of the move list become one. A join needs the step to join and the step it
// joins; with fewer nothing was recorded and nothing is joined.
void joinSteps(bool enabled, int n, int back)
{
    if (!enabled)
        return;
    for (int i = 0; i < n; ++i) {
        const int steps = completeSteps();
        if (steps < 2 || groupsOf(gUndoMoves).size() < 2)
            return;
        eraseStepLines(steps - back);
        fnMoveListMergeLast(kUndoSide);
    }
}

} // namespace

void fnHistoryDropLast(bool enabled, int n)
{
    joinSteps(enabled, n, 1);
}

void fnHistoryDropBeforeLast(bool enabled, int n)
{
    joinSteps(enabled, n, 2);
}

void fnClearTable(bool repaint, bool clearAll)
{
    if (clearAll) {
        for (int g = 0; g < kPileGroupCount; ++g) {
            for (std::string& line : fnPileGroup(g))
                line.clear();
            gUndoPiles[g].clear();
        }
        gUndoMoves.clear();
    }
    for (TPileList& list : gRedoPiles)
        list.clear();
    gRedoMoves.clear();
    fnSetRunFlag(rfGameInProgress, false);
    if (repaint)
        tableView().repaintBackground();
}

void fnMoveListAppend(int which, const std::string& text)
{
    moveList(which) += text + ",";
}

void fnMoveListDropGroup(int which)
{
    std::vector<std::string> groups = groupsOf(moveList(which));
    if (!groups.empty())
        groups.pop_back();
    moveList(which) = joinGroups(groups);
}

std::string fnMoveListLastGroup(int which)
{
    const std::vector<std::string> groups = groupsOf(moveList(which));
    return groups.empty() ? std::string() : groups.back();
}

void fnMoveListMergeLast(int which)
{
    std::vector<std::string> groups = groupsOf(moveList(which));
    if (groups.size() < 2)
        return;
    // The joined step keeps the codes of both, the earlier first.
    const std::string last = groups.back();
    groups.pop_back();
    groups.back() += last;
    moveList(which) = joinGroups(groups);
}

void fnMoveListSetKind(int code)
{
    std::vector<std::string> groups = groupsOf(gUndoMoves);
    if (groups.empty())
        return;
    groups.back() = fnIntToZeroText(code, 3);
    gUndoMoves = joinGroups(groups);
}

int fnMoveListCount(int which, int code)
{
    int count = 0;
    for (const std::string& group : groupsOf(moveList(which))) {
        for (std::size_t pos = 0; pos + 3 <= group.size(); pos += 3) {
            if (fnCardField(group, pos) == code)
                ++count;
        }
    }
    return count;
}

void fnMoveListClear(int which)
{
    moveList(which).clear();
}
