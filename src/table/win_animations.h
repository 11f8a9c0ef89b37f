#pragma once
// The winning animations: when a game is won, card faces cover the table in one of six patterns
// for a set time. Each card is drawn on the window and into gTableBuffer, so the last picture
// stays on the table until the next full redraw.
//
// The animation runs while the run flag rfWinAnimationRunning is set. Events are handled every
// few cards, so the main window's stop filter (which clears the flag on a key or button press)
// and its close query (which clears it too) end the animation before the next card. The waits
// between cards are busy waits and handle nothing.

#include <cstdint>
#include <string>
#include <vector>

// The pattern names, compared exactly; "(Random)" picks one of the first three.
inline constexpr const char* kWinAnimRandom = "(Random)";
inline constexpr const char* kWinAnimOpenOrder = "Open order";
inline constexpr const char* kWinAnimLeftToRight = "Left to right";
inline constexpr const char* kWinAnimUpToDown = "Up to down";
inline constexpr const char* kWinAnimFestoons = "Festoons";
inline constexpr const char* kWinAnimLines = "Lines";
inline constexpr const char* kWinAnimCircles = "Circles";

// The main window's sizes as the patterns use them: its outer size (frame included), its client
// size, and the y just below the visible toolbar (5 when none is shown). Without a registered
// window, the table buffer's size stands for both sizes.
struct TWinAnimationArea {
    int formWidth = 0;
    int formHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int top = 5;
};
TWinAnimationArea fnWinAnimationArea();

// The pattern and its length in seconds from the [Preference] keys Winning_Animations and
// Winning_Animations_Time, read at each start.
void fnWinningAnimation();
// Sets the run flag, gives the main window the focus, runs the pattern until its time is up or
// the flag is cleared, and clears the flag. A name that is no pattern draws nothing; a length
// of 0 or less draws one pass of the pattern.
void fnWinningAnimation(const std::string& name, int seconds);

// The patterns. start is the tick count at the start and ms the length; each goes on while the
// flag is set and less than ms milliseconds have passed since start (measured across a wrap of
// the tick counter), draws at least one pass, and clears the flag when its time is up.
void fnAnimOpenOrder(int top, std::uint32_t start, int ms);
void fnAnimLeftToRight(int top, std::uint32_t start, int ms);
void fnAnimUpToDown(int top, std::uint32_t start, int ms);
void fnAnimFestoons(int top, std::uint32_t start, int ms);
void fnAnimLines(int top, std::uint32_t start, int ms);
void fnAnimCircles(int top, std::uint32_t start, int ms);

// Points of a circle outline of the radius: an ellipse drawn in a 2r x 2r picture, scanned row by
// row down the right half (first outline pixel from x = r rightwards) and then up the left half
// (from x = r - 1 leftwards), every fourth scanned row kept. At most lastIndex + 1 points are
// stored from index 0 on, never beyond the arrays' sizes; the rest of the arrays is left as it is.
void fnCirclePoints(int radius, int lastIndex, std::vector<int>& xs, std::vector<int>& ys);
