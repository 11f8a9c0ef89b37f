#pragma once
// The press of a mouse button on the table: what it means (a right-click move, a click-to-move,
// a stock action, a card turned up, a peek at a partly hidden card) or the lift of a card or run
// that the player then drags. The drag and the release are in mouse_release.h; the lifting rules
// themselves in engine/run_checks.h.
//
// The main window calls, for the table's mouse events:
//   mousePressEvent        fnTableMouseDown (button, ctrl, x, y)
//   mouseMoveEvent         fnTableMouseMove (x, y)
//   mouseReleaseEvent      fnTableMouseUp ()
//   mouseDoubleClickEvent  (Qt sends it in place of the second press) fnTableDoubleClick (true,
//                          true) first, then fnTableMouseDown with the event's button and point
// So a double click reaches the table as press, release, double click, press, release. The
// double click's click-to-move marks that press to be ignored; on the stock it clears the mark,
// so the press deals a second time.

#include <string>

// button: 0 left, 1 right, 2 middle; ctrl: the Ctrl key is held; x, y: client coordinates.
void fnTableMouseDown(int button, bool ctrl, int x, int y);
