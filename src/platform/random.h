#pragma once
// The program's one random generator, seeded once at start-up.

#include <cstdint>

namespace platform {

void seedRandom(std::uint32_t seed);
void seedRandomFromClock();
// A uniform integer 0 .. n-1; 0 when n <= 0.
int randomInt(int n);

} // namespace platform
