#pragma once
// Card geometry shared by the engine's callers and the table: the size of a card of the current
// size letter and the offset of a lifted card's shadow (0 when shadows are off).

extern int gCardWidth;
extern int gCardHeight;
extern int gShadowOffset;

// Height of the card or run being lifted, dragged or glided; one card's height means a single card.
extern int gDragHeight;
