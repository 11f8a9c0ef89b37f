/*
 * Checks the global tables of run flags, time values and state integers, and the generator that
 * fills the jitter table. The fixture zeroes the four tables around each test, because they are
 * shared by the whole process. The jitter tests seed the platform generator first, and one of them
 * replays the same seed to recompute each entry from the raw draws.
 */
#include "common/run_flags.h"
#include "platform/random.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Only the tables are reset, not the random generator, so a test that depends on draws must seed
// it itself.
class RunState : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        gRunFlags = {};
        gTimeValues = {};
        gStateInts = {};
        gJitterTable = {};
    }
};

TEST_F(RunState, EachFlagIsItsOwn)
{
    const int used[] = {rfHoldAndExit,     rfGameInProgress,      rfClockRunning, rfStartupPending,
                        rfIgnoreNextPress, rfWinAnimationRunning, rfGameWon,      rfStopAutoplay};
    for (int flag : used) {
        fnSetRunFlag(flag, true);
        // Reading the whole table shows that no two names share a slot; the flag is cleared again
        // below so that just one is set at a time.
        for (int other = 0; other < kRunFlagCount; ++other)
            EXPECT_EQ(fnGetRunFlag(other), other == flag) << "set " << flag << ", read " << other;
        fnSetRunFlag(flag, false);
        EXPECT_FALSE(fnGetRunFlag(flag));
    }
}

TEST_F(RunState, IndicesOutsideTheTablesAreHarmless)
{
    // kRunFlagCount is the first index past the end.
    for (int index : {-1, kRunFlagCount, 1000}) {
        fnSetRunFlag(index, true);
        EXPECT_FALSE(fnGetRunFlag(index));
    }
    fnSetTimeValue(3, 1.5);
    fnSetStateInt(-1, 7);
    EXPECT_EQ(fnGetTimeValue(3), 0.0);
    EXPECT_EQ(fnGetStateInt(-1), 0);
    // The getters answer false or 0 for a bad index, so only the arrays themselves can show that a
    // refused write did not land elsewhere.
    EXPECT_EQ(gRunFlags, (std::array<bool, kRunFlagCount>{}));
    EXPECT_EQ(gTimeValues, (std::array<double, kTimeValueCount>{}));
    EXPECT_EQ(gStateInts, (std::array<std::int32_t, kStateIntCount>{}));
}

TEST_F(RunState, TimeValuesAndStateIntsKeepWhatIsStored)
{
    // This value does not fit a float exactly, so the equality below also requires storage in
    // double precision.
    const double start = 45366.0 + 23.0 / 24 + 59.0 / 1440; // a late evening, as days
    fnSetTimeValue(kTimeDealStart, start);
    EXPECT_EQ(fnGetTimeValue(kTimeDealStart), start);
    fnSetStateInt(kStateMoveCounter, -5);
    fnSetStateInt(kStateResourceModule, 2147483647);
    EXPECT_EQ(fnGetStateInt(kStateMoveCounter), -5);
    EXPECT_EQ(fnGetStateInt(kStateResourceModule), 2147483647);
}

TEST_F(RunState, JitterEntriesAreSignExtendedAndOnlyRowsOneToSevenExist)
{
    fnSetJitter(1, 0, -1);
    // -32768 is the lowest 16-bit value and must come back negative.
    fnSetJitter(7, 12, -32768);
    EXPECT_EQ(fnGetJitter(1, 0), -1);
    EXPECT_EQ(fnGetJitter(7, 12), -32768);
    const auto before = gJitterTable;
    fnSetJitter(0, 1, 5);
    fnSetJitter(8, 1, 5);
    EXPECT_EQ(gJitterTable, before);
}

// Seeds give tables of every shape; the invariants hold for each.
TEST_F(RunState, JitterRowsStayWithinTheirBounds)
{
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        for (int row = 1; row <= kJitterRows; ++row) {
            // Marks the two columns beforehand: column 0 must be overwritten with 0, and column 13
            // must keep its 5.
            fnSetJitter(row, 0, 9);
            fnSetJitter(row, 13, 5);
        }
        platform::seedRandom(seed);
        fnMakeJitterTable();
        for (int row = 1; row <= kJitterRows; ++row) {
            EXPECT_EQ(fnGetJitter(row, 0), 0) << "seed " << seed << " row " << row;
            EXPECT_EQ(fnGetJitter(row, 13), 5) << "column 13 is never written";
            int sum = 0;
            for (int column = 1; column <= 12; ++column) {
                const int d = fnGetJitter(row, column);
                EXPECT_GE(d, -1);
                EXPECT_LE(d, 2);
                sum += d;
                // The bound holds for the running sum after every column, not just for the row's
                // total.
                EXPECT_GE(sum, -2) << "seed " << seed << " row " << row << " column " << column;
                EXPECT_LE(sum, 2) << "seed " << seed << " row " << row << " column " << column;
            }
        }
    }
}

TEST_F(RunState, JitterTableFollowsTheDrawsInRowOrder)
{
    constexpr std::uint32_t kSeed = 20240315;
    platform::seedRandom(kSeed);
    std::vector<int> draws;
    for (int i = 0; i < 91 + 3; ++i)
        draws.push_back(platform::randomInt(4));

    // Seeding again with the same value makes the table use the draws recorded above.
    platform::seedRandom(kSeed);
    fnMakeJitterTable();
    // Thirteen draws per row, ninety-one in all: the generator goes on from there.
    for (int i = 91; i < 94; ++i)
        EXPECT_EQ(platform::randomInt(4), draws[static_cast<std::size_t>(i)]);

    std::size_t next = 0;
    for (int row = 1; row <= kJitterRows; ++row) {
        // The first draw only serves as the predecessor of column 1; it is not stored.
        int previous = draws[next++];
        int sum = 0;
        for (int column = 1; column <= 12; ++column) {
            int c = draws[next++];
            // A right step only directly after a drawn left step; two left steps make one.
            if ((previous == 3 && c == 3) || (previous != 3 && c != 3))
                c = 0;
            // The corrected value is remembered, not the draw. A row starting with draws 3, 3, 3
            // gives 0 in column 1 and then -1 in column 2, since its predecessor is now 0.
            previous = c;
            // A step that would leave the range -2 to 2 is moved by two: at sum 2 a step of 1
            // would give 3, so it becomes -1 and the sum is 1.
            int d = c == 3 ? -1 : c;
            if (sum + d > 2)
                d -= 2;
            else if (sum + d < -2)
                d += 2;
            sum += d;
            EXPECT_EQ(fnGetJitter(row, column), d) << "row " << row << " column " << column;
        }
    }
}

TEST_F(RunState, OneRowDrawsOnlyForItself)
{
    platform::seedRandom(7);
    fnMakeJitterRow(3);
    for (int row : {1, 2, 4, 5, 6, 7}) {
        for (int column = 0; column < kJitterColumns; ++column)
            EXPECT_EQ(fnGetJitter(row, column), 0);
    }
}

} // namespace
