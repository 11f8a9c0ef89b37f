#pragma once
// The screen facts the table geometry reads (the layout's margins and rows, the length of a
// row-wrapped pile). The main window sets them from its screen; until it does, the primary
// screen answers, or 1024 x 768 where there is none. Tests set them directly.

// Width and height in pixels; a value below 1 goes back to asking the screen.
void fnSetTableScreenSize(int width, int height);
int fnTableScreenWidth();
int fnTableScreenHeight();
