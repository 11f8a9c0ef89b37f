#pragma once
// The labels over the foundations that tell which card a joker stands for (games whose first
// foundation builds with jokers), and the small drawings the table shares with them: the white
// label box, the white arrow and the label height. Coordinates are window coordinates; on
// gTableBuffer y moves down by the scroll position. Each routine draws on the window and into
// gTableBuffer.

#include "platform/gui/canvas.h"

// Draws the label of the first joker on the foundations, erasing the others; nothing when the
// label on screen is already that joker's (TMainGame.JokerValueState).
void fnShowJokerValues();
// The label of foundation index i at window y: erased for a value outside 1..13, else "Joker = 7"
// with the suit's picture. signature is stored as the label now shown.
void fnDrawJokerValue(int foundationIndex, int y, int suit, int signature, int value);

// A white box with a one-pixel shadow along its bottom and right edges, on both canvases.
void fnDrawWhiteBox(int left, int top, int right, int bottom);
// The same box on one canvas, its top and bottom given in that canvas's coordinates.
void fnDrawWhiteBoxOn(platform::Canvas& canvas, int left, int top, int right, int bottom);
// A white arrow, 3 pixels wide, from (x1, y) pointing right to (x2, y), on both canvases.
void fnDrawWhiteArrow(int x1, int y, int x2);
// 16 at 96 pixels per inch, else 17.
int fnLabelHeight();
