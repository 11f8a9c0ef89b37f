#include "platform/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

std::atomic<bool> gVirtual{false};
std::atomic<std::uint32_t> gVirtualNow{0};
std::function<void()> gFlushHook;

std::uint32_t realTickCount()
{
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    const auto ms = duration_cast<milliseconds>(steady_clock::now() - start).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

// Milliseconds still to wait; the difference of tick counts is taken modulo 2^32 so that a wrap
// of the counter does not change a wait.
int remainingMs(std::uint32_t start, int ms)
{
    const std::uint32_t elapsed = tickCount() - start;
    if (elapsed >= static_cast<std::uint32_t>(ms))
        return 0;
    return ms - static_cast<int>(elapsed);
}

// Sleeps out the rest of a wait that began at start, without handling events.
void sleepOut(std::uint32_t start, int ms)
{
    while (int remaining = remainingMs(start, ms))
        std::this_thread::sleep_for(std::chrono::milliseconds(remaining));
}

// In virtual time a wait only moves the clock; true when that was done.
bool waitVirtually(int ms)
{
    if (!gVirtual)
        return false;
    gVirtualNow += static_cast<std::uint32_t>(ms);
    return true;
}

void processPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

std::uint32_t tickCount()
{
    return gVirtual ? gVirtualNow.load() : realTickCount();
}

void busyWait(int ms)
{
    if (gFlushHook)
        gFlushHook();
    if (ms <= 0 || waitVirtually(ms))
        return;
    sleepOut(tickCount(), ms);
}

void processingWait(int ms)
{
    const std::uint32_t start = tickCount();
    processPendingEvents();
    if (ms <= 0 || waitVirtually(ms))
        return;
    if (!QCoreApplication::instance()) {
        sleepOut(start, ms);
        return;
    }
    // A nested event loop sleeps until an event or the deadline comes, instead of polling.
    while (int remaining = remainingMs(start, ms)) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(remaining);
        loop.exec();
        // The loop also ends when the application is asked to quit; the wait ends with it.
        if (deadline.isActive())
            return;
    }
}

void setFlushHook(std::function<void()> hook)
{
    gFlushHook = std::move(hook);
}

void useVirtualTime(bool on)
{
    if (on == gVirtual)
        return;
    // The virtual clock starts at the real reading, so tick counts taken before go on fitting.
    if (on)
        gVirtualNow = realTickCount();
    gVirtual = on;
}

void advanceVirtualTime(std::uint32_t ms)
{
    gVirtualNow += ms;
}

void setVirtualTime(std::uint32_t now)
{
    gVirtualNow = now;
}

} // namespace platform
