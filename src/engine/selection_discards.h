#pragma once
// The move executor's branches of the games played by selecting cards: the discard of a complete
// selection onto the third pile ("Selezionate_Dest"), the refill of empty columns from the stock
// that follows it ("Selezionate_Fila"), and the grid games' stock press that closes the holes of
// the tableau up to the left and refills it ("Stock_To_Pile_Monte_Carlo"). The selection is
// foundation line 1; the card argument of all three is ignored.

#include "common/cards.h"
#include "engine/moves.h"

#include <string>

// Carries out one of the three actions; acted is true for the discard and the refill, and for
// the compaction when it had something to do. Any other action does nothing.
TActionOutcome fnSelectionAction(const std::string& action);

// Puts the three branches in front of the installed move extensions; once per run, later calls
// do nothing. Part of start-up.
void fnInstallSelectionDiscards();
