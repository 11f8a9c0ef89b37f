#include "common/card_geometry.h"

// Size B until the card size is applied.
int gCardWidth = 71;
int gCardHeight = 96;
int gShadowOffset = 0;
int gDragHeight = 96;
