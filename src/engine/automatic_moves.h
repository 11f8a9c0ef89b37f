#pragma once
// The moves the engine makes by itself: one card (or a column run) sent to the first pile that
// takes it (a right click, a double click, every autoplay step), autoplay, which plays cards to
// the foundations in cycles until nothing more fits, and the turning up of face-down column tops.
// Every card goes through the drop routine (engine/drop.h) and the move executor; each card
// autoplay plays is a history step of its own, and only a face-up joins the step before it.

#include "common/cards.h"
#include "engine/moves.h"

// Offers the card (or, with singleCard false, the card and every card above it in its column) to
// the foundations, then the columns (those holding cards before the empty ones, never its own),
// then the reserves, then the waste, as the flags allow. (left, top, right, bottom) is the card's
// rectangle; autoplay names the foundation "Dest_Autoplay" + n; clicked marks a click's move. A
// face-down card is never moved. True when a pile took the card; nothing stays lifted after it.
bool fnAutoMoveCard(TCardId card, int left, int top, int right, int bottom, bool toFoundations,
                    bool toReserves, bool toTableau, bool autoplay, bool singleCard, bool clicked);

// One autoplay step each, true when a card moved: idle is cleared when a card moved, stop is set
// when the game ended meanwhile (rfStopAutoplay). With stopAfterFirst the step ends at the first
// card it plays.
bool fnAutoPlayReserves(bool& idle, bool& stop, bool stopAfterFirst);
bool fnAutoPlayWaste(bool& idle, bool& stop);
bool fnAutoPlayTableau(bool& idle, bool& stop, bool stopAfterFirst);

// Autoplay: cycles of the reserves (until none moves), the waste's top card and the column tops
// (in games with reserves at most one column card per cycle), until a cycle plays nothing. Only
// while the Autoplay command is ticked and enabled and a game is in progress. A won game ends
// here. True when at least one card was played. confirm asks nothing (every caller passes false).
bool fnAutoPlay(bool confirm);

// Turns up every face-down column top (setting Automatic_FaceUp not "N", definition word 42 not
// 0), each joined to the history step of the move that uncovered it. True when one was turned.
bool fnAutoFaceUp();

// Turns the column top card face up with its small lift-and-drop picture and records it as a
// history step. (x, y) is the card's place, column the column index from 0.
void fnTurnCardFaceUp(TCardId card, int x, int y, int column);

// The executor's branches that belong here and to the filling of empty columns: the fill-first
// gate, the automatic face-up and the fill step. Every other hook goes on to the extensions it
// was put in front of.
class AutomaticMoveExtensions final : public ChainedMoveExtensions {
public:
    using ChainedMoveExtensions::ChainedMoveExtensions;

    bool fillTableauFirst(TCardId card, const std::string& action) override;
    bool autoFaceUp() override;
    void fillTableauStep() override;
};

// Puts the executor branches above in front of the installed extensions and installs fnAutoPlay
// and fnAutoFillEmptyTableaus as the autoplay routines of the game's life; once per run, later
// calls do nothing. Part of start-up.
void fnInstallAutomaticMoves();
