#pragma once
// The picture of the card or run being dragged or glided. It lives in gDragImage and is drawn on
// the window only; gTableBuffer holds the table without it. Each move copies back from
// gTableBuffer the strips the picture uncovered and its old shadow, draws it at the new place
// with a drop shadow, and the final move (the drop) writes it into gTableBuffer too.
// Window coordinates; reads and writes of gTableBuffer add the scroll position.

#include "platform/gui/canvas.h"
#include "table/card_images.h"

// The part of gDragImage that holds the moving cards: (0, 0, card width, gDragHeight).
extern TRect gDragSourceRect;
// The pointer's offset inside the drag image.
extern int gDragGrabX;
extern int gDragGrabY;
// Where a right-button peek drew a card whole; (0, 0) when none.
extern int gPeekCardX;
extern int gPeekCardY;

// gDragRect := the rectangle; gDragSourceRect := (0, 0, card width, gDragHeight).
void fnSetDragRectangle(int left, int top, int right, int bottom);
// Draws TMainGame.DraggedCard, or the run it heads when gDragRect is taller than a card, into
// gDragImage (grown to the run's height when needed). A run taller than the drag height is cut
// at the image's bottom edge.
void fnDrawDragImage();

// Moves the drag image to (x, y); with drop it is also written into gTableBuffer. With
// copyCorners the image's corner pixels take what lies under them first. False, with nothing
// drawn, when (x, y) is the point where it was last placed.
bool fnMoveDragImage(int x, int y, bool drop, bool copyCorners);
// The drop shadow of the drag image removed from the window.
void fnEraseDragShadow();
// The drag image lifted by the shadow offset less 2, and the grab offsets grown by as much.
void fnShiftDragImage();
// The two shadow strips of one card at the card rectangle r.
void fnDrawCardShadow(platform::Canvas& canvas, const TRect& r);
// The checkered shadow of a run at the run's rectangle r.
void fnDrawDitherShadow(platform::Canvas& canvas, const TRect& r);
// A peeked card removed from the window; nothing when none is shown.
void fnErasePeekCard();
