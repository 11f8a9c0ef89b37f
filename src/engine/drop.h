#pragma once
// Letting go of a card: the dragged card (or the run it heads) is tried on the piles under its
// image, best overlap first, or on the one pile an automatic move names, and goes back to its own
// pile when none takes it. Rule checks go to the rule engine, the move to the move executor; the
// pictures (drag image, glides, repaints, sounds) go through the installed table view.
//
// Lifting a card repaints its pile without it: fnPaintSourceWithoutCard (engine/table_model.h),
// which saves and restores the pile lines around the view's removeAndRepaintSource.

#include "common/cards.h"

#include <string>

// Candidate kinds (TPileKind numbers) a drop can land on; -1 asks fnTryDropOnPile to search.
constexpr int kDropSearch = -1;
constexpr int kDropWaste = 2;
constexpr int kDropColumn = 4;
constexpr int kDropFoundation = 5;
constexpr int kDropReserve = 6;

// A drop of the card (a run's bottom card) whose image covers (left, top, right, bottom), window
// coordinates. repaintSource: the card was not lifted by the mouse, so its pile is repainted
// without it and the drag image built first; animate: glide when the settings allow; autoplay:
// the move comes from autoplay (action "Dest_Autoplay" + n, TMainGame.MoveMade untouched);
// clicked: the move comes from a click. kind kDropSearch tries the drop targets under the image;
// any other kind names the one pile (kind, index from 0) to try. True when a pile took the card.
//   mouse release:   fnTryDropOnPile(card, gDragRect..., false, true, false, false, -1, -1)
//   automatic move:  fnTryDropOnPile(card, x, y, x, y, true, true, autoplay, clicked, kind, index)
bool fnTryDropOnPile(TCardId card, int left, int top, int right, int bottom, bool repaintSource, bool animate,
                     bool autoplay, bool clicked, int kind, int index);

// One candidate pile with the same arguments; true when it took the card.
bool fnTryDropOnCandidate(TCardId card, int left, int top, int right, int bottom, bool repaintSource,
                          bool animate, bool autoplay, bool clicked, int kind, int index);

// The rule of a drop on the waste (games with word 353 = 2): a single card of the waste top's suit,
// one rank above or below it (King and Ace neighbours).
bool fnCanDropOnWaste(TCardId card);

// Puts a lifted card or run back on its own pile (no pile took it, or the mouse did not move):
// the waste, the columns, the foundations, the reserves, the first pile that holds it.
void fnReturnDraggedCard(TCardId card);
// True when the pile line holds the card; then the card is shown back on that pile, whose place
// is (x, y). pileName "Mazzo_Vis", "Fila" + n, "Dest" + n or "Appogg" + n, pileIndex from 0.
bool fnReturnCardToPile(TCardId card, const std::string& line, const std::string& pileName, int pileIndex,
                        int y, int x);

// The drag rectangle where the image now lies (and the image's source part, one card wide and
// gDragHeight high), and the drag image of TMainGame.DraggedCard or of the run it heads. The flag
// of fnBuildDragImage has no effect.
void fnSetDragRect(int left, int top, int right, int bottom);
void fnBuildDragImage(bool flag);

// The accordion drop of variant 19 (word 51): the slots are the game's columns in order, a slot's
// top card its last card. The slot whose top card is the card goes whole onto the slot one or
// three places before it when their top cards share suit or rank; the emptied slot closes (the
// slots after it move up by one). A real move, recorded in the undo history; false, with nothing
// changed, when the card tops no slot or no target matches. The candidate kinds are ignored: the
// slot chosen is the nearer of the two whose top card lies under (left, top, right, bottom), or
// the nearer that matches when the rectangle is a single point (an automatic move).
bool fnAccordionDrop(TCardId card, int left, int top, int right, int bottom);
