#pragma once
// The click-select games (definition word 39 not 0): the player clicks cards one by one into the
// selection (foundation line 1), each shown inverted; a card that may not join is refused with a
// beep, and a selection that forms the variant's set is thrown onto the third pile at once. The
// same handler carries these games' stock presses and the variants that turn cards up or swap
// two cards.

#include "common/cards.h"

#include <string>

// What the variant's rules say of the selection as it now stands.
struct TSelectVerdict {
    bool accepted = false;
    bool complete = false;
};

// The acceptance and completion rules of the variant (word 51) for the selection line, with
// word 39 as the target of the sum games. Reads the columns for the grid games' neighbours.
TSelectVerdict fnClickSelectRule(int variant, int target, const std::string& selection);

// The press of a click-select game, from the mouse press with its button, the pile name, the
// card under the point (0 for an empty pile) and its rectangle in window coordinates.
void fnClickSelectPress(int button, const std::string& name, TCardId card, int left, int top, int right,
                        int bottom);
