#pragma once
// Cards moving across the table: the glide, which carries the drag image from one point to
// another in steps, and the animated deal, which shows the deck at one pile and deals every
// column and reserve card from it with a glide each. Both are busy loops on the GUI thread:
// they wait without handling events, so everything they show is drawn on the window at once,
// and input given meanwhile is handled after they end (the deal's caller blocks it).

#include "common/cards.h"
#include "platform/gui/canvas.h"
#include "table/drawing.h"

// The card of a glide that shows a back.
constexpr TCardId kGlideBack = -1;

// Deal origins (TDealOrigin::kind).
constexpr int kDealFromNothing = 0;
constexpr int kDealFromStock = 1;
constexpr int kDealFromReserve = 2;
constexpr int kDealFromThirdPile = 3;
constexpr int kDealFromFoundation = 4;
constexpr int kDealFromWaste = 5;
constexpr int kDealFromColumn = 6;

// The step of a glide along its major axis for a distance of d pixels: it grows with the
// distance and levels off below 79; 0 for 2 pixels or less (6 or less when fast).
int fnGlideStep(int distance, bool fast);

// Glides the card (kGlideBack: a back) from (fromX, fromY) to (toX, toY), window coordinates.
// build: the drag image is made of that card first (otherwise the caller has built it and
// gDragRect says where it is). lift: the glide ends lifted by the shadow offset, then drops onto
// the target. fast: smaller steps with a quarter of the delay. land: the card is also written
// into gTableBuffer at the end. A target below -9999 leaves over the top-left corner. The delay
// per step is Speed_Move_Card; shadows are off for the length of the glide unless
// TMainGame.FillMoveRunning is set.
void fnGlideCard(TCardId card, int fromX, int fromY, int toX, int toY, bool land, bool fast, bool lift,
                 bool build);

// --- The animated deal (fnDrawTable with its deal flag) ------------------------------------------

// Deal_Animation is not "N" and the pictures the animation needs are there.
bool fnDealAnimationOn();
// Where the deck is shown: the stock, else the waste, reserve 1, the third pile, foundation 1 and
// column 1 in that order, the first one on the table (reserve 1 only while it holds one card or
// none; the waste also when the stock is empty and the waste is not).
TDealOrigin fnDealOrigin();
// Whether the origin's corners show the background while the deck lies there: every origin but
// a stock that still holds cards.
bool fnDealRestoresOrigin(const TDealOrigin& origin);
// The deck drawn at the origin, the table shown on the window, a short pause and the "Shuffle"
// sound looping. gTableBuffer already holds the stock group and the foundations as they end.
TDealOrigin fnShowDealDeck(platform::Canvas& window);
// One card from the deck to its place (x, y): shown at the deck, glided, and drawn there into
// gTableBuffer (raised as the caller asks) and on the window.
void fnDealPileCard(TCardId card, bool faceUp, int x, int y, bool raised, const TDealOrigin& origin,
                    bool restoreOrigin);
// The sound stopped and the origin pile drawn as it ends, on the window and into gTableBuffer.
void fnEndDealAnimation(const TDealOrigin& origin, platform::Canvas& window);
