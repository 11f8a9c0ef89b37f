#pragma once
// Small shared tables of the running program that belong to no one game object: the run flags,
// the deal's start time, two integers, and the small random x offsets of tableau cards. Each is
// reached through its pair of accessors, the index first.

#include <array>
#include <cstdint>

// Indices of gRunFlags; 1 and 7 are reserved.
enum TRunFlag : int {
    rfHoldAndExit = 0,
    rfGameInProgress = 2,
    rfClockRunning = 3,
    rfStartupPending = 4,
    rfIgnoreNextPress = 5,
    rfWinAnimationRunning = 6,
    rfGameWon = 8,
    rfStopAutoplay = 9,
};

constexpr int kRunFlagCount = 10;
extern std::array<bool, kRunFlagCount> gRunFlags; // all false at program start

// Indices outside the table: a write is ignored, a read gives false (0 for the others below).
void fnSetRunFlag(int index, bool value);
bool fnGetRunFlag(int index);

// Date-time values: days since the date-time epoch plus the fraction of the day.
constexpr int kTimeValueCount = 3;
constexpr int kTimeDealStart = 0; // time of day at which the clock of the current deal started
extern std::array<double, kTimeValueCount> gTimeValues;
void fnSetTimeValue(int index, double value);
double fnGetTimeValue(int index);

constexpr int kStateIntCount = 3;
constexpr int kStateMoveCounter = 0;    // per-deal counter of some variant and stock rules
constexpr int kStateResourceModule = 2; // handle of the resource library
extern std::array<std::int32_t, kStateIntCount> gStateInts;
void fnSetStateInt(int index, std::int32_t value);
std::int32_t fnGetStateInt(int index);

// Rows 1..7 (stored at 0..6), columns 0..13. Column 0 is always 0, columns 1..12 hold -1..2,
// column 13 stays 0.
constexpr int kJitterRows = 7;
constexpr int kJitterColumns = 14;
extern std::array<std::array<std::int16_t, kJitterColumns>, kJitterRows> gJitterTable;
void fnSetJitter(int row, int column, std::int16_t value); // rows other than 1..7 are ignored
int fnGetJitter(int row, int column);
// Draws 13 numbers from the program's random generator (platform::randomInt(4)).
void fnMakeJitterRow(int row);
// Rows 1 to 7 in that order: 91 draws. Made anew at every deal.
void fnMakeJitterTable();
