#pragma once
// The table background, the marks of empty piles (placeholders and rank marks), the highlight of
// completed foundations, the inverted cards of a selection, and the adding game's labels.
//
// The background is painted into the canvas the caller gives and, unless it is a sample for the
// settings dialog, into gBackgroundBuffer, the source of every erase and corner restore (a
// background of one colour or faded is held there as one colour per row). The marks are drawn
// on whatever canvas the caller gives; routines that say so draw on the window and on
// gTableBuffer themselves. Coordinates are window coordinates; on gTableBuffer and
// gBackgroundBuffer y moves down by the scroll position.

#include "platform/gui/canvas.h"
#include "platform/gui/colors.h"

#include <string>

// --- Background ------------------------------------------------------------------------------------

// Kinds of fnPaintBackground; 3 and above name the library's picture "B" + the number as three
// digits (tiled up to 499, drawn once at its own size from 500 on).
constexpr int kBackgroundDefault = 0;
constexpr int kBackgroundColor = 1;
constexpr int kBackgroundOwnPicture = 2;
constexpr int kFirstBackgroundPicture = 3;
constexpr int kLastTiledBackground = 499;

// The kind the settings ask for, painted on the canvas and into gBackgroundBuffer.
void fnApplyBackground(platform::Canvas& canvas);
// Start-up: a background of one colour, or faded from it, goes into gBackgroundBuffer (as rows)
// at once and is painted into gTableBuffer (of the same size) on a thread of its own;
// fnFinishTableBackground waits for it, and fnApplyBackground then copies it instead of
// painting it again. Nothing else may use the table buffer in between. Other backgrounds are
// left to fnApplyBackground.
void fnStartTableBackground();
void fnFinishTableBackground();
// Paints the canvas and, without the sample flag, gBackgroundBuffer, over the size of
// gTableBuffer. A fixed colour above 0 replaces the colour; the player's picture is the file
// named, or the [Preference] Customized_Background file when the name is empty. A missing
// picture of the player's own is reported once and the default background takes its place, in
// the settings file too.
void fnPaintBackground(platform::Canvas& canvas, int kind, platform::TColor color,
                       platform::TColor fixedColor, bool sample, const std::string& fileName);

// --- Placeholders -----------------------------------------------------------------------------------

// Kinds of fnDrawPlaceholder.
enum TPlaceholderKind : int {
    kPlaceholderStock = 1,
    kPlaceholderWaste = 2,
    kPlaceholderFoundation = 3,
    kPlaceholderNone = 4,
    kPlaceholderReserve = 5,
    kPlaceholderColumn = 6,
    kPlaceholderThirdPile = 7,
};

// The mark of an empty pile at (x, y); the pile index (from 0) picks its rule words.
void fnDrawPlaceholder(int kind, int x, int y, int pileIndex, platform::Canvas& canvas);
// The rank mark of an empty-pile rule code; true when the code has one (code 94 draws nothing
// and still counts).
bool fnDrawRankMark(int code, int x, int y, platform::Canvas& canvas);

// --- Highlights -------------------------------------------------------------------------------------

// The colour of a highlight colour index 0..14; the default for any other index.
platform::TColor fnHighlightColor(int colorIndex, platform::TColor defaultColor);
// One highlight mark over a card place: 0 none, 1 diagonal lines, 2 full fill, 3 backward
// diagonal hatch, 4 cross hatch, 5 diagonal cross hatch. Without the full-rectangle flag the
// mark keeps inside the card's edge and off its rounded corners.
void fnDrawHighlightMark(int x, int y, int width, int height, platform::Canvas& canvas, int mark,
                         int colorIndex, bool fullRectangle);
// Marks the completed foundations (index -1: all of them) on gTableBuffer and the window, with
// the mark and colour of the [Preference] HighLights_Foundations_Mark and _Color keys.
void fnHighlightFoundations(int foundationIndex);

// --- Selection -------------------------------------------------------------------------------------

// Inverts one selected card (left, top, right, bottom; right and bottom exclusive): on the canvas
// with the flag, else in gTableBuffer. Its rounded corners keep what they showed.
void fnInvertCard(platform::Canvas& canvas, bool onCanvas, int left, int top, int right, int bottom);
// Draws every card of the selection (foundation line 1 of the click-select games) again on the
// canvas and inverts it (fnInvertCard with the flag).
void fnRedrawSelection(platform::Canvas& canvas, bool onCanvas);

// --- The adding game ------------------------------------------------------------------------------

// A boxed text between column k and k + 1 (k from 0), on the window and on gTableBuffer.
void fnDrawPlusSign(const std::string& text, int columnIndex);
// The "Sum = " labels beside the four rows, the signs between the columns and the rules between
// the rows, on the window and on gTableBuffer.
void fnDrawSumLabels();
