#pragma once
// The filling of empty columns by the game's fill rule (definition word 23): from the first
// reserve, the waste, the stock or a neighbouring column, and the gaps of a gap-keeping tableau
// from the stock. Each card filled joins the history step of the action before it. Also the
// fill-first rule of the games that allow nothing but column-to-foundation moves until the first
// such move (word 40), after which the empty columns may be dealt a card each (word 41).

#include "common/cards.h"

#include <string>

// Where a filled card comes from, for the repaint of its source.
constexpr int kFillFromStock = 0;
constexpr int kFillFromWaste = 1;
constexpr int kFillFromOther = -1;

// Applies the fill rule once to the whole table.
void fnAutoFillEmptyTableaus();

// One card to the column or reserve ("Fila" + n or "Appogg" + n, index from 0) through the move
// executor, gliding from (fromX, fromY); the move joins the step before it. Nothing for card 0.
void fnDealCardToColumn(const std::string& name, int index, int fromX, int sourceKind, TCardId card,
                        int fromY);

// One card into the gap "000" at place (from 0) of the column, gliding from (fromX, fromY). No
// history step and no move executor: the gap is the card's place already.
void fnFillColumnGap(const std::string& name, int columnIndex, int place, int fromX, int fromY, TCardId card,
                     int sourceKind);

// The fill-first gate: false refuses the move. action is the executor's action name, or empty
// when the drop routine asks; kinds, when given, are the drop's four candidate pile kinds, of
// which only the foundations (5) are kept (the others become -1).
bool fnFillTableauFirst(TCardId card, const std::string& action, int (*kinds)[4] = nullptr);

// After the first action of a fill-first game with word 41: a stock card to every empty column,
// as part of that action's step.
void fnFillTableauStep();
