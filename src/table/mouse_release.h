#pragma once
// The mouse play after a press (mouse_press.h): the drag of a lifted card or run, the release
// (the pending redeal of the empty stock, the drop of the dragged cards or their return, the
// erased peek, the fill of empty columns and autoplay), and the click-to-move that sends a
// clicked card to a foundation or a column without dragging (right click, double click, or every
// press of the games whose definition asks for it). See mouse_press.h for the order of calls.

#include "common/cards.h"

#include <string>

// The pointer moved to (x, y), client coordinates.
void fnTableMouseMove(int x, int y);
// A button was released. Nothing happens while the winning animation runs.
void fnTableMouseUp();
// A double click at the point of the last press; the window passes both flags true.
void fnTableDoubleClick(bool doubleClick, bool alwaysTrue);

// The press's right click: a click-to-move when a right-click setting allows it.
void fnRightClickMove(const std::string& name, TCardId card, int left, int top, int right, int bottom);
// Sends the clicked card (or the run it heads) to a foundation, or to a column, reserve or the
// waste, that accepts it, as the settings of the click (or word 37) allow. True when it moved. A
// won game ends here.
bool fnClickAutoMove(bool doubleClick, bool rightClick, const std::string& name, TCardId card, int left,
                     int top, int right, int bottom);

// The memory games' failed attempt: every face-up card of the columns, column by column and each
// from the bottom, goes face down with a pause before each, its back drawn on the window and
// into the table buffer (at its fanned-row place when the tableau fans in rows). One turn-back is
// counted, however many cards turn.
void fnTurnBackTableauCards();

// The screen cursor number while a card is dragged: the settings' Cursor number + 10 (20 for
// the standard arrow, which the window shows as the default cursor).
int fnDragCursorNumber();
