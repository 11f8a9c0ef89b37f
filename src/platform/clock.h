#pragma once
// One monotonic millisecond clock for the whole program, and the two kinds of wait: a busy wait
// that handles no input, and a processing wait that runs the event loop while it waits.
// Tests can switch to virtual time, in which waits advance the clock instead of sleeping.

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 2^32 like the tick counter callers expect.
std::uint32_t tickCount();

// Waits ms milliseconds without handling events. The flush hook (set by the GUI) runs first so
// that what was drawn reaches the screen before the wait.
void busyWait(int ms);
// Handles all pending events, then keeps handling them until ms milliseconds have passed.
void processingWait(int ms);

void setFlushHook(std::function<void()> hook);

// Virtual time for tests: waits add to the clock at once and never sleep.
void useVirtualTime(bool on);
void advanceVirtualTime(std::uint32_t ms);
// Sets the virtual clock, for instance just below the wrap at 2^32.
void setVirtualTime(std::uint32_t now);

} // namespace platform
