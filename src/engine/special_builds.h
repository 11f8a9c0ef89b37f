#pragma once
// The build codes with a rule of their own. fnCanPlaceCard hands every placement here after its
// common refusals; a code either decides, or hands the card on to the general rule (with its own
// or another build code). Codes without a rule of their own always hand on.

#include "common/cards.h"

// The arguments of fnCanPlaceCard.
struct TPlacement {
    int under = -1; // the target's top card; -1 empty (0 from the deal)
    int moving = 0;
    int emptyRule = 0;
    int base = 0;
    int direction = 0;
    int code = 0;
    bool foundation = false;
    bool pastBase = false;
    int index = 0; // the target's number less 1
    bool play = false;
};

struct TBuildAnswer {
    bool decided = false;  // the code's own rule gave the answer
    bool accepted = false; // the answer, when decided
    int generalCode = 0;   // otherwise the code the general rule goes on with
};

TBuildAnswer fnSpecialBuildRule(const TPlacement& p);
