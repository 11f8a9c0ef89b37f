#include "platform/random.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

std::vector<int> draws(std::uint32_t seed, int n, int count)
{
    seedRandom(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(randomInt(n));
    return values;
}

TEST(Random, ASeedGivesTheSameNumbersOnEveryBuild)
{
    EXPECT_EQ(draws(42, 1000, 50), draws(42, 1000, 50));
    EXPECT_NE(draws(42, 1000, 50), draws(43, 1000, 50));
    // Pinned: game numbers follow from the seed, so the generator and the mapping to a range
    // must not change with the standard library.
    seedRandom(1);
    EXPECT_EQ(randomInt(INT_MAX), 1791095845);
}

TEST(Random, ValuesStayInRangeAndReachEveryValue)
{
    for (int n : {1, 2, 6, 13, 52, 1000, INT_MAX}) {
        for (int v : draws(7, n, 2000)) {
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
    }
    std::vector<int> seen(6, 0);
    for (int v : draws(9, 6, 600))
        ++seen[static_cast<std::size_t>(v)];
    for (int count : seen)
        EXPECT_GT(count, 0);
}

TEST(Random, EmptyRangesGiveZero)
{
    seedRandom(5);
    EXPECT_EQ(randomInt(0), 0);
    EXPECT_EQ(randomInt(-3), 0);
    EXPECT_EQ(randomInt(INT_MIN), 0);
}

} // namespace
