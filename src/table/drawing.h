#pragma once
// The drawing layer of the table: card faces and backs with rounded corners, the edges that
// show the height of a stack, whole piles, the whole table, and the repaint of a pile that
// cards have left. gTableBuffer is the master picture; the window shows it through the window
// surface, and every drawing goes to the window and to gTableBuffer alike (the routines draw on
// the canvas they are given; the callers draw twice, or into the buffer and then copy it).
//
// Cards are opaque rectangles with rounded corners: before a card is copied to its place, the
// few corner pixels that the rounding leaves free (three at each corner, one at width 25) are
// set in the card image to the pixels that lie under them.
//
// Coordinates are window coordinates; on gTableBuffer (and gBackgroundBuffer) y moves down by
// the scroll position P of the main window, which is 0 in practice. A coordinate below -9999
// means "not on the table": nothing is drawn there.

#include "common/cards.h"
#include "platform/gui/canvas.h"
#include "platform/gui/colors.h"
#include "platform/gui/window_surface.h"
#include "table/card_images.h"

#include <string>
#include <vector>

// The line of a pile list at the index; an empty line for an index outside the list.
const std::string& fnPileLineAt(const std::vector<std::string>& list, int index);

// --- Canvases ------------------------------------------------------------------------------------

// What the main window shows; its backing is gTableBuffer and its widget the table form.
platform::WindowSurface& fnWindowSurface();
// A canvas on the window (through the surface), on gTableBuffer, on gBackgroundBuffer (which
// reads the background, whether held as rows or as a picture, and draws nothing).
platform::Canvas fnWindowCanvas();
platform::Canvas fnTableCanvas();
platform::Canvas fnBackgroundCanvas();
// The scroll position P (the main window's, through the engine's table interface).
int fnScrollPosition();

// --- What other parts of the table add to the drawing ----------------------------------------

// Where the animated deal shows the deck: the origin kind (1 stock, 2 reserve 1, 3 third pile,
// 4 foundation 1, 5 waste, 6 column 1; 0 none) and its point.
struct TDealOrigin {
    int kind = 0;
    int x = 0;
    int y = 0;
};

// The marks of empty places and of completed foundations, the background, the adding game's
// labels and arrow, the selection marks and the animated deal belong to other parts of the
// table, which install their implementation here. Until they do, empty places show nothing,
// the background is the default green and a deal is drawn at once, without animation.
class TableDrawingHooks {
public:
    virtual ~TableDrawingHooks() = default;

    // The mark of an empty pile: kind 1 stock, 2 waste, 3 foundation, 4 none, 5 reserve,
    // 6 tableau column, 7 third pile.
    virtual void drawPlaceholder(int kind, int x, int y, int pileIndex, platform::Canvas& canvas)
    {
        (void)kind;
        (void)x;
        (void)y;
        (void)pileIndex;
        (void)canvas;
    }
    // Marks the completed foundations (index -1: all of them).
    virtual void highlightFoundations(int foundationIndex) { (void)foundationIndex; }
    // The background painted on the canvas and into gBackgroundBuffer.
    virtual void applyBackground(platform::Canvas& canvas);
    // The selected cards of the click-select games inverted again after a full redraw.
    virtual void redrawSelection() {}
    // The adding game's labels; the arrow of the games that need one, from (x1, y) to (x2, y).
    virtual void drawSumLabels() {}
    virtual void drawWhiteArrow(int x1, int y, int x2)
    {
        (void)x1;
        (void)y;
        (void)x2;
    }
    // The main window's scroll position back to 0 (every full redraw).
    virtual void resetScrollPosition() {}

    // The animated deal. Without it a full redraw with the deal flag draws the table at once.
    virtual bool animatesDeal() { return false; }
    // Shows the deck at the chosen origin and starts the deal's sound.
    virtual TDealOrigin beginDeal(platform::Canvas& canvas)
    {
        (void)canvas;
        return {};
    }
    // One card from the origin to its place (x, y), drawn there into gTableBuffer.
    virtual void dealCard(TCardId card, bool faceUp, int x, int y, bool raised, const TDealOrigin& origin,
                          bool restoreOrigin)
    {
        (void)card;
        (void)faceUp;
        (void)x;
        (void)y;
        (void)raised;
        (void)origin;
        (void)restoreOrigin;
    }
    // Stops the sound and draws the origin pile in its final state.
    virtual void endDeal(const TDealOrigin& origin, platform::Canvas& canvas)
    {
        (void)origin;
        (void)canvas;
    }
};

TableDrawingHooks& drawingHooks();
// Installs h (not owned) and returns the previous one; nullptr restores the plain hooks.
TableDrawingHooks* installDrawingHooks(TableDrawingHooks* h);

// The default green of the table: 0x006000, or 0x008000 at 256 colours or fewer.
platform::TColor fnDefaultTableColor();

// --- Corner groups ---------------------------------------------------------------------------

// A group is written from a source rectangle in one picture to the same place of a destination
// rectangle in another. The groups of (L, T, R, B), R and B exclusive: top-left (L, T), (L+1, T),
// (L, T+1) and so on round the corners; each group is its corner pixel alone when the width is 25.
enum TCornerGroups : unsigned {
    kCornerTopLeft = 1,
    kCornerTopRight = 2,
    kCornerBottomLeft = 4,
    kCornerBottomRight = 8,
    kCornersTop = kCornerTopLeft | kCornerTopRight,
    kCornersBottom = kCornerBottomLeft | kCornerBottomRight,
    kCornersAll = kCornersTop | kCornersBottom,
};
// The groups of dest (in destCanvas) from source (in sourceCanvas); P is added to a rectangle's y
// on gTableBuffer and gBackgroundBuffer.
void fnCopyCorners(platform::Canvas& destCanvas, const TRect& dest, const platform::Canvas& sourceCanvas,
                   const TRect& source, unsigned groups);
void fnCopyCornerPixels(platform::Canvas& destCanvas, const TRect& dest, const platform::Canvas& sourceCanvas,
                        const TRect& source);
void fnCopyTopCorners(platform::Canvas& destCanvas, const TRect& dest, const platform::Canvas& sourceCanvas,
                      const TRect& source);
void fnCopyBottomCorners(platform::Canvas& destCanvas, const TRect& dest,
                         const platform::Canvas& sourceCanvas, const TRect& source);
// Bottom-left from the source; bottom-right set to silver 0xC0C0C0.
void fnCopyBottomCornersRaised(platform::Canvas& destCanvas, const TRect& dest,
                               const platform::Canvas& sourceCanvas, const TRect& source);
void fnCopyBottomRightCorner(platform::Canvas& destCanvas, const TRect& dest,
                             const platform::Canvas& sourceCanvas, const TRect& source);
// Cards spread to the right: the left groups from the source, the right ones from gTableBuffer at
// the source place; to the left the other way round.
void fnCopyCornersRightFan(platform::Canvas& destCanvas, const TRect& dest,
                           const platform::Canvas& sourceCanvas, const TRect& source);
void fnCopyCornersLeftFan(platform::Canvas& destCanvas, const TRect& dest,
                          const platform::Canvas& sourceCanvas, const TRect& source);
// All four groups of the rectangle set to one colour; cardWidth 25 shrinks them to one pixel.
void fnSetCornerPixels(platform::Canvas& canvas, const TRect& rect, QRgb color, int cardWidth);

// --- Cards -----------------------------------------------------------------------------------------

// Pile kinds of the card routines: 1 stock, 2 waste, 3 third pile, 4 tableau column, 5 foundation,
// 6 reserve; -1 for a card of no pile.
void fnDrawCard(TCardId card, int x, int y, int pileKind, int pileIndex, platform::Canvas& canvas,
                bool raised);
// gCardBack, height rows of it.
void fnDrawCardBack(int x, int y, int height, bool raised, platform::Canvas& canvas);
// A card-sized picture over what lies there (its alpha respected); no corners.
void fnDrawCardImage(const QImage& bitmap, int x, int y, platform::Canvas& canvas);

// --- Piles -----------------------------------------------------------------------------------------

// Group 0 the stock group (pile 0 stock, 1 waste, 2 third pile), 5 the foundations. Sets the
// pile's place shifted up and left by the edge width (one pixel per seven cards, at most 15 for
// the stock group and 2 for a foundation) and draws the edges; with force off nothing happens
// when the pile already lies there.
void fnDrawStackThickness(platform::Canvas& canvas, int group, int pileIndex, int pileTextLength, bool force,
                          bool alsoBuffer);
// The stock, waste, third pile and the 16 foundations.
void fnDrawFixedPiles(platform::Canvas& canvas, bool deal, int originX, int originKind, int originY);
// The placeholders of every tableau column and reserve.
void fnDrawEmptyPlaces(platform::Canvas& canvas);
// The k-th card of a pile (k = 0 the bottom card; k = the card count draws no card).
void fnDrawPileCard(const std::string& prefix, const std::string& pileText, int pileKind, bool raised,
                    bool restoreOrigin, platform::Canvas& canvas, bool deal, int pileY, int pileX,
                    int originY, int originX, int k, int pileIndex);
// Every card of a column ("Fila" + n) or reserve ("Appogg" + n), the top of a foundation.
void fnDrawPile(const std::string& pileName, int originX, int originY, platform::Canvas& canvas, bool deal);
// The visible top of a pile, or its placeholder.
void fnDrawPileTop(const std::string& pileName, int pileIndex, platform::Canvas& canvas);
// The full redraw; only while a game is in progress.
void fnDrawTable(platform::Canvas& canvas, bool deal);
// Repaints a column or reserve after cards left it (now: its text, before: its text before the
// move); neighbours it may have covered are drawn again.
void fnRedrawAfterMove(const std::string& now, const std::string& before, int pileX, platform::Canvas& canvas,
                       const std::string& pileName);

// --- Copies and restores ------------------------------------------------------------------------

// gTableBuffer from (0, P) to the window.
void fnCopyTableToForm();
// gBackgroundBuffer to (0, 0) of the canvas.
void fnCopyBackgroundToCanvas(platform::Canvas& canvas);
// The four corner groups of (L, T, R, B) from gBackgroundBuffer onto the window and gTableBuffer,
// or onto one canvas.
void fnRestoreCorners(int left, int top, int right, int bottom);
void fnRestoreCornersOnCanvas(platform::Canvas& canvas, int left, int top, int right, int bottom);
// The corner groups of a column's first card place.
void fnRestoreColumnCorners(int columnIndex);
