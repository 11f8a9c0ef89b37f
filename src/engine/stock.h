#pragma once
// The stock. A press on it asks for an action by the game's stock rules (cards to the waste or
// the third pile, a card to columns or reserves, a redeal); the move executor carries the action
// out through the branches here. A redeal of the empty stock is two-phase: the press only marks it
// (StockDealPending), the release carries it out, and the pointer leaving the pile first cancels
// it. Passes through the stock are counted in TMainGame.StockPassesDone.

#include "common/cards.h"
#include "engine/moves.h"

#include <string>

inline constexpr const char* kFillGapsMessage = "Fill in any gaps in the tableau before dealing.";

// The press on the stock pile "Mazzo": chooses the action and hands it to the move executor. The
// calls one press makes are joined into one history step. True when an action acted. In variant 4
// with a selection standing, the stock's top card goes to the pairing selection instead (false:
// nothing is dealt).
bool fnStockClick();

// The pressed mark of a pending redeal on the empty stock (definition word 9 = 1) or else on the
// empty waste (word 10 = 1), and StockDealPending := 1 in every case.
void fnDrawEmptyStockPressed();
// The normal mark at the same place, then a 50 ms wait; the pending flag is left alone.
void fnDrawEmptyStockNormal();

// The release: with a redeal pending, the normal mark, the redeal carried out ("Mazzo_Vis") and
// the flag cleared. Nothing otherwise. True when the redeal acted.
bool fnCarryOutPendingRedeal();
// The pointer left the pending pile before the release: the normal mark and the flag cleared.
// Nothing without a pending redeal.
void fnCancelPendingRedeal();
// The stock group line whose place a pending redeal belongs to: 0 the stock when word 9 is 1,
// else 1 the waste.
int fnPendingRedealLine();

// A pass through the stock is left: StockPassesDone below word 15, or word 15 is -1.
bool fnStockPassesLeft();

// The executor's stock actions ("Mazzo", "Mazzo_Vis", "Mazzo_Waste", "Mazzo_Redeal") and deals
// ("Add_Tableaus", "Add_Tableaus_Last", "Add_Tableau_" + n, "Add_Reserves", "Add_Reserve_" + d,
// "Fill_Tableaus"). Every other hook goes on to the extensions it was put in front of.
class StockMoveExtensions final : public ChainedMoveExtensions {
public:
    using ChainedMoveExtensions::ChainedMoveExtensions;

    TActionOutcome stockAction(TCardId card, const std::string& action) override;
};

// Puts the stock branches in front of the installed extensions; once per run, later calls do
// nothing. Part of start-up.
void fnInstallStockActions();
