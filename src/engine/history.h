#pragma once
// The undo history: before every change of the table a snapshot of all 69 piles with their
// cards' faces is pushed with one group in the move list. Nothing replays it; what the rest of
// the program relies on is the step structure (one player action, one step) and the step codes
// of the move list. The redo side has the same shape and is only ever cleared.

#include "engine/table_model.h"

#include <string>
#include <vector>

// One list per pile group (stock, foundations, tableau, reserves); each step adds 3, 16, 40 and
// 10 lines. Oldest step first.
extern TPileList gUndoPiles[kPileGroupCount];
extern TPileList gRedoPiles[kPileGroupCount];
// Comma-ended groups, one per step: "," empty, "002," a step code. A joined step keeps the codes
// of every step it joined ("002001,").
extern std::string gUndoMoves;
extern std::string gRedoMoves;

constexpr int kUndoSide = 1;
constexpr int kRedoSide = 2;

// 69 lines: each 3-character field as 4 characters, "0000" for a gap, else the id and face flag.
void fnTableSnapshot(std::vector<std::string>& out);
// Side 1 pushes a step onto the undo side; side 0 with clear empties the redo side.
void fnPushUndoSnapshot(int side, bool clear);
// Joins the last step to the one before it, n times; stops when fewer than two steps are left.
void fnHistoryDropLast(bool enabled, int n);
// Removes the step before the last one, n times; stops when only one step is left.
void fnHistoryDropBeforeLast(bool enabled, int n);
// Number of steps on the undo side.
int fnUndoStepCount();

void fnClearTable(bool repaint, bool clearAll);

void fnMoveListAppend(int which, const std::string& text);
void fnMoveListDropGroup(int which);
std::string fnMoveListLastGroup(int which);
void fnMoveListMergeLast(int which);
void fnMoveListSetKind(int code);
int fnMoveListCount(int which, int code);
void fnMoveListClear(int which);
