#include "platform/random.h"

#include <chrono>
#include <random>

namespace platform {
namespace {

std::mt19937& generator()
{
    static std::mt19937 g;
    return g;
}

} // namespace

void seedRandom(std::uint32_t seed)
{
    generator().seed(seed);
}

void seedRandomFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto count = static_cast<std::uint64_t>(now);
    seedRandom(static_cast<std::uint32_t>(count ^ (count >> 32)));
}

int randomInt(int n)
{
    if (n <= 1)
        return 0;
    // Rejection of the top partial block keeps every value equally likely. Done by hand rather
    // than with std::uniform_int_distribution, whose results differ between standard libraries:
    // a seed must give the same numbers wherever the program is built.
    const auto range = static_cast<std::uint32_t>(n);
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % range + 1) % range;
    std::uint32_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(generator()());
    } while (draw > limit);
    return static_cast<int>(draw % range);
}

} // namespace platform
