#pragma once
// The lifting rules that say which run may be taken, shared by the press on the table and the
// rule engine: the game's run-size limit (definition word 13), the run built by a column's rule,
// and the group rule of the half-rows of ten.

#include "common/cards.h"

// The run from the card to the top of its column or reserve may be lifted under word 13.
// toEmptyColumn: the run is being dropped on an empty column, which then is not counted as free.
// Side effect: TMainGame.RunSourceCard := the run's last card (0 when the card heads no run).
bool fnCanLiftRun(TCardId card, bool toEmptyColumn);

// Every card of the run from the card upwards may lie on the card below it under the rules of
// column columnIndex (from 0); word 2 picks the build code, or no check at all.
bool fnIsRunBuilt(TCardId card, int columnIndex);

// The group rule: columns in tens split into halves of five, reserves 1-10 as one such ten. A card
// of a left half needs every pile to its left within the ten empty, one of a right half every pile
// to its right. Cards of other piles pass.
bool fnGroupEmpty(TCardId card);
