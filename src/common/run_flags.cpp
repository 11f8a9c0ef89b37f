#include "common/run_flags.h"

#include "platform/random.h"

std::array<bool, kRunFlagCount> gRunFlags{};
std::array<double, kTimeValueCount> gTimeValues{};
std::array<std::int32_t, kStateIntCount> gStateInts{};
std::array<std::array<std::int16_t, kJitterColumns>, kJitterRows> gJitterTable{};

namespace {

template <typename Table> bool inRange(const Table& table, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

bool jitterCell(int row, int column)
{
    return row >= 1 && row <= kJitterRows && column >= 0 && column < kJitterColumns;
}

} // namespace

void fnSetRunFlag(int index, bool value)
{
    if (inRange(gRunFlags, index))
        gRunFlags[static_cast<std::size_t>(index)] = value;
}

bool fnGetRunFlag(int index)
{
    return inRange(gRunFlags, index) && gRunFlags[static_cast<std::size_t>(index)];
}

void fnSetTimeValue(int index, double value)
{
    if (inRange(gTimeValues, index))
        gTimeValues[static_cast<std::size_t>(index)] = value;
}

double fnGetTimeValue(int index)
{
    return inRange(gTimeValues, index) ? gTimeValues[static_cast<std::size_t>(index)] : 0.0;
}

void fnSetStateInt(int index, std::int32_t value)
{
    if (inRange(gStateInts, index))
        gStateInts[static_cast<std::size_t>(index)] = value;
}

std::int32_t fnGetStateInt(int index)
{
    return inRange(gStateInts, index) ? gStateInts[static_cast<std::size_t>(index)] : 0;
}

void fnSetJitter(int row, int column, std::int16_t value)
{
    if (jitterCell(row, column))
        gJitterTable[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)] = value;
}

int fnGetJitter(int row, int column)
{
    if (!jitterCell(row, column))
        return 0;
    return gJitterTable[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

void fnMakeJitterRow(int row)
{
    fnSetJitter(row, 0, 0);
    int sum = 0;
    int previous = platform::randomInt(4);
    for (int column = 1; column <= 12; ++column) {
        int c = platform::randomInt(4);
        // A step to the right (1 or 2) only directly after a step to the left (a drawn 3).
        if (previous > 2 && c > 2)
            c = 0;
        else if (c > 0 && previous <= 2 && c <= 2)
            c = 0;
        previous = c;
        int d = c == 3 ? -1 : c;
        sum += d;
        // Keep the running total within -2..2.
        if (sum > 2) {
            d -= 2;
            sum -= 2;
        } else if (sum < -2) {
            d += 2;
            sum += 2;
        }
        fnSetJitter(row, column, static_cast<std::int16_t>(d));
    }
}

void fnMakeJitterTable()
{
    for (int row = 1; row <= kJitterRows; ++row)
        fnMakeJitterRow(row);
}
