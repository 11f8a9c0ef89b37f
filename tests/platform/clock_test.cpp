/*
 * Checks the tick counter and the two kinds of wait, first on virtual time that moves only when
 * told to, then on the real clock. Clock mode, flush hook and event queue are shared by the whole
 * process, so the fixture puts them back after each test. Posted calls hold references to a test's
 * locals and must run before that test ends.
 */
#include "platform/clock.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// Queues a call through the event loop, as a posted event of the program would be.
void post(std::function<void()> call)
{
    // The queued connection makes this return before the call runs, even on the same thread; a
    // direct one would run it at once and prove nothing about the waits.
    QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
}

class VirtualClock : public testing::Test {
protected:
    void SetUp() override { useVirtualTime(true); }
    void TearDown() override
    {
        // The hook may refer to locals of the test that has just ended, so it must not outlive it.
        setFlushHook(nullptr);
        useVirtualTime(false);
        QCoreApplication::processEvents();
    }
};

TEST_F(VirtualClock, StandsStillUntilAWaitMovesIt)
{
    const std::uint32_t start = tickCount();
    EXPECT_EQ(tickCount(), start);
    advanceVirtualTime(250);
    EXPECT_EQ(tickCount(), start + 250u);
}

TEST_F(VirtualClock, BusyWaitFlushesFirstAndHandlesNoEvents)
{
    std::vector<std::uint32_t> flushedAt;
    setFlushHook([&] { flushedAt.push_back(tickCount()); });
    bool delivered = false;
    post([&] { delivered = true; });

    const std::uint32_t start = tickCount();
    busyWait(800);
    EXPECT_EQ(tickCount() - start, 800u);
    // A single entry equal to start proves that the hook ran once and before the time moved.
    EXPECT_EQ(flushedAt, std::vector<std::uint32_t>{start});
    EXPECT_FALSE(delivered); // input given during a busy wait waits for the event loop

    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered);
}

TEST_F(VirtualClock, WaitsOfZeroOrLessTakeNoTime)
{
    const std::uint32_t start = tickCount();
    busyWait(0);
    busyWait(-5);
    processingWait(0);
    processingWait(-1);
    EXPECT_EQ(tickCount(), start);
}

TEST_F(VirtualClock, ProcessingWaitHandlesPendingEventsAndAdvances)
{
    int delivered = 0;
    post([&] { ++delivered; });
    post([&] { ++delivered; });
    const std::uint32_t start = tickCount();
    processingWait(2000);
    EXPECT_EQ(delivered, 2);
    EXPECT_EQ(tickCount() - start, 2000u);

    post([&] { ++delivered; });
    processingWait(0);
    EXPECT_EQ(delivered, 3);
}

TEST_F(VirtualClock, ElapsedTimeSurvivesTheWrapOfTheCounter)
{
    // The counter stands 16 ticks before its wrap, so 32 more bring it to 0x10. Unsigned
    // subtraction still gives 0x10 - 0xFFFFFFF0 = 32.
    setVirtualTime(0xFFFFFFF0u);
    const std::uint32_t start = tickCount();
    busyWait(32);
    EXPECT_EQ(tickCount(), 0x10u);
    EXPECT_EQ(tickCount() - start, 32u);
}

TEST(RealClock, BusyWaitLastsAtLeastItsTimeWithoutHandlingEvents)
{
    bool delivered = false;
    post([&] { delivered = true; });
    const std::uint32_t start = tickCount();
    busyWait(15);
    // Only a lower bound is checked, as the system may stretch a real wait.
    EXPECT_GE(tickCount() - start, 15u);
    EXPECT_FALSE(delivered);
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered);
}

TEST(RealClock, ProcessingWaitDeliversQueuedAndTimedEvents)
{
    bool queued = false;
    bool timed = false;
    post([&] { queued = true; });
    QTimer::singleShot(5, qApp, [&] { timed = true; });
    const std::uint32_t start = tickCount();
    processingWait(40);
    EXPECT_GE(tickCount() - start, 40u);
    EXPECT_TRUE(queued);
    EXPECT_TRUE(timed); // handled during the wait, not after it
}

TEST(RealClock, ProcessingWaitOfZeroHandlesPendingEventsOnce)
{
    bool delivered = false;
    post([&] { delivered = true; });
    processingWait(0);
    EXPECT_TRUE(delivered);
}

} // namespace
