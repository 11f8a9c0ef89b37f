// The winning animations in virtual time: each pattern's picture, its end when the time is up or
// when the running flag is cleared, the choice by the settings, and the circle's points.

#include "drawing_fixture.h"
#include "engine/game_window.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "table/table_invalidate.h"
#include "table/win_animations.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <set>

using test_support::DrawingTest;

namespace {

constexpr int kTop = 40;
constexpr int kFormWidth = 800;
constexpr int kFormHeight = 600;

const std::vector<std::string> kAllPatterns{kWinAnimOpenOrder, kWinAnimLeftToRight, kWinAnimUpToDown,
                                            kWinAnimFestoons,  kWinAnimLines,       kWinAnimCircles};

// A main window with a toolbar 40 pixels high.
struct ToolbarWindow : GameWindow {
    TPlayArea playArea() override
    {
        TPlayArea area;
        area.top = kTop;
        return area;
    }
};

// The main window's stop filter as the animation meets it: the first key press clears the
// running flag and is dropped. It notes what the table showed at that moment.
class StopOnKey : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, e);
        ++presses;
        runningWhenPressed = fnGetRunFlag(rfWinAnimationRunning);
        fnSetRunFlag(rfWinAnimationRunning, false);
        buffer = gTableBuffer->copy();
        window = fnWindowSurface().image().copy();
        return true;
    }
    int presses = 0;
    bool runningWhenPressed = false;
    QImage buffer, window;
};

class WinAnimations : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        previousWindow_ = installGameWindow(&toolbarWindow_);
        form_.resize(kFormWidth, kFormHeight);
        fnSetTableForm(&form_);
        fnSetSetting(kSpeed_Move_Card, "10");
        platform::useVirtualTime(true);
        platform::seedRandom(2001);
        resetTable();
    }
    void TearDown() override
    {
        platform::useVirtualTime(false);
        fnSetRunFlag(rfWinAnimationRunning, false);
        fnSetTableForm(nullptr);
        installGameWindow(previousWindow_);
        DrawingTest::TearDown();
    }

    // The background alone on the table and the window.
    void resetTable()
    {
        paintBackground();
        fnWindowSurface().refreshAll();
        background_ = gTableBuffer->copy();
    }

    // Runs the animation and gives the milliseconds it took.
    static std::uint32_t run(const std::string& name, int seconds)
    {
        const std::uint32_t begin = platform::tickCount();
        fnWinningAnimation(name, seconds);
        return platform::tickCount() - begin;
    }
    static std::uint32_t runFromSettings()
    {
        const std::uint32_t begin = platform::tickCount();
        fnWinningAnimation();
        return platform::tickCount() - begin;
    }

    // The smallest rectangle holding every pixel of the table that is no longer the background.
    QRect drawnBox() const
    {
        QRect box;
        for (int y = 0; y < gTableBuffer->height(); ++y)
            for (int x = 0; x < gTableBuffer->width(); ++x)
                if (tablePx(x, y) != px(background_, x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    bool changedAt(int x, int y) const { return tablePx(x, y) != px(background_, x, y); }

    static bool windowShowsTable()
    {
        const QImage& window = fnWindowSurface().image();
        if (window.size() != gTableBuffer->size())
            return false;
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x)
                if (px(window, x, y) != tablePx(x, y))
                    return false;
        return true;
    }

    // The card whose face lies on the table with its bottom-right corner at the box's: the
    // part of it that is on the table, corners left out. 0 when it is no card face.
    static TCardId cardInBox(const QRect& box)
    {
        const int x0 = box.right() + 1 - gCardWidth, y0 = box.bottom() + 1 - gCardHeight;
        for (TCardId id = 1; id <= 52; ++id) {
            const QImage& face = (*gCardImages)[static_cast<std::size_t>(fnCardImageIndex(id))];
            bool same = true;
            for (int j = 2; same && j < gCardHeight - 2; ++j)
                for (int i = 2; same && i < gCardWidth - 2; ++i)
                    if (x0 + i >= 0 && y0 + j >= 0)
                        same = px(face, i, j) == tablePx(x0 + i, y0 + j);
            if (same)
                return id;
        }
        return 0;
    }

    static int w() { return gCardWidth; }
    static int h() { return gCardHeight; }

    QImage background_;

private:
    ToolbarWindow toolbarWindow_;
    GameWindow* previousWindow_ = nullptr;
    QWidget form_;
};

class EachPattern : public WinAnimations, public testing::WithParamInterface<std::string> {};

// --- Running to the end ---------------------------------------------------------------------

TEST_P(EachPattern, RunsUntilItsTimeIsUpAndLeavesItsCardsOnTheTable)
{
    const std::string name = GetParam();
    const std::uint32_t took = run(name, 2);
    EXPECT_FALSE(fnGetRunFlag(rfWinAnimationRunning));
    // It ends with the pass that is going on when the time is up.
    EXPECT_GE(took, 2000u);
    EXPECT_LT(took, 5000u);
    EXPECT_TRUE(windowShowsTable()) << "the window and the table buffer differ";

    const QRect box = drawnBox();
    ASSERT_FALSE(box.isEmpty());
    // Nothing is drawn beyond where the pattern goes.
    QRect reach;
    if (name == kWinAnimOpenOrder)
        reach = QRect(0, 0, kFormWidth + w() - 1, kFormHeight + h() - 1);
    else if (name == kWinAnimLeftToRight)
        reach = QRect(0, kTop, kFormWidth + w() - 1, kFormHeight);
    else if (name == kWinAnimUpToDown)
        reach = QRect(0, 0, kFormWidth, kFormHeight + h() - 1);
    else if (name == kWinAnimFestoons)
        // The falls go sideways as far as they like, and the last bounce lands lower than the
        // first: the roll runs partly below the window.
        reach = QRect(0, kTop - 50, gTableBuffer->width(), kFormHeight + 60 - (kTop - 50));
    else if (name == kWinAnimLines)
        reach = QRect(0, kTop - 11, kFormWidth + 11, kFormHeight + 11 - (kTop - 11));
    else
        reach = QRect(0, 0, kFormWidth + w(), kFormHeight + h());
    EXPECT_TRUE(reach.contains(box)) << name << ": drawn up to (" << box.right() << ", " << box.bottom()
                                     << ")";

    if (name == kWinAnimOpenOrder) {
        // Cards everywhere on the window.
        for (const QRect quarter : {QRect(0, 0, 400, 300), QRect(400, 0, 400, 300), QRect(0, 300, 400, 300),
                                    QRect(400, 300, 400, 300)}) {
            int changed = 0;
            for (int y = quarter.top(); y <= quarter.bottom(); y += 10)
                for (int x = quarter.left(); x <= quarter.right(); x += 10)
                    changed += changedAt(x, y) ? 1 : 0;
            EXPECT_GT(changed, 600) << "quarter at " << quarter.x() << ", " << quarter.y();
        }
    } else if (name == kWinAnimLeftToRight) {
        // The first row runs across the whole window from the toolbar's bottom.
        EXPECT_EQ(box.top(), kTop);
        for (int x = 0; x < kFormWidth; ++x)
            ASSERT_TRUE(changedAt(x, kTop + h() / 2)) << x;
    } else if (name == kWinAnimUpToDown) {
        // The first column runs down the whole window from the toolbar's bottom.
        EXPECT_EQ(box.left(), 0);
        for (int y = kTop; y < kFormHeight; ++y)
            ASSERT_TRUE(changedAt((w() - 10) / 2, y)) << y;
        EXPECT_FALSE(changedAt((w() - 10) / 2, kTop - 1));
    } else if (name == kWinAnimFestoons) {
        // The cards bounce along the bottom of the window.
        int nearBottom = 0;
        for (int x = 0; x < kFormWidth; ++x)
            nearBottom += changedAt(x, kFormHeight - 25) ? 1 : 0;
        EXPECT_GT(nearBottom, 100);
    }
}

TEST_P(EachPattern, NoTimeDrawsOnePass)
{
    const std::string name = GetParam();
    run(name, 0);
    EXPECT_FALSE(fnGetRunFlag(rfWinAnimationRunning));
    EXPECT_TRUE(windowShowsTable());
    const QRect box = drawnBox();
    ASSERT_FALSE(box.isEmpty());
    if (name == kWinAnimOpenOrder) {
        EXPECT_LE(box.width(), w());
        EXPECT_LE(box.height(), h());
        const TCardId card = cardInBox(box);
        EXPECT_GE(card, 1);
        EXPECT_LE(card, 51);
    } else if (name == kWinAnimLeftToRight) {
        EXPECT_EQ(box, QRect(0, kTop, w() - 20, h()));
        EXPECT_NE(cardInBox(box), 0);
    } else if (name == kWinAnimUpToDown) {
        EXPECT_EQ(box, QRect(0, kTop, w() - 10, h()));
        EXPECT_NE(cardInBox(box), 0);
    } else if (name == kWinAnimFestoons) {
        // One card's fall: a diagonal trail from above the toolbar's bottom down to the bottom
        // edge, without the bounces that would turn it back up and along the bottom.
        EXPECT_GE(box.top(), kTop - 50);
        EXPECT_LT(box.top(), kTop - 10);
        EXPECT_LT(box.bottom(), kFormHeight);
        EXPECT_GE(box.bottom(), kFormHeight - 20);
        int firstTop = INT_MAX, lastTop = INT_MIN, firstBottom = INT_MAX, lastBottom = INT_MIN;
        for (int x = box.left(); x <= box.right(); ++x) {
            if (changedAt(x, box.top() + 3)) {
                firstTop = std::min(firstTop, x);
                lastTop = std::max(lastTop, x);
            }
            if (changedAt(x, box.bottom() - 3)) {
                firstBottom = std::min(firstBottom, x);
                lastBottom = std::max(lastBottom, x);
            }
        }
        // The top of the trail is at one end of it and the bottom at the other.
        const bool rightwards = firstTop == box.left() && lastBottom == box.right();
        const bool leftwards = lastTop == box.right() && firstBottom == box.left();
        EXPECT_TRUE(rightwards || leftwards);
        EXPECT_LT(lastTop - firstTop, w() + 20);
        EXPECT_LT(lastBottom - firstBottom, w() + 20);
    } else if (name == kWinAnimLines) {
        // One straight line at 45 degrees from the toolbar's bottom to an edge.
        EXPECT_EQ(box.top(), kTop);
        EXPECT_EQ(box.width() - w(), box.height() - h());
        EXPECT_TRUE(box.left() <= 11 || box.right() >= kFormWidth - 12 || box.bottom() >= kFormHeight - 12);
    } else {
        // One ring of radius 150.
        EXPECT_LE(box.width(), 300 + w());
        EXPECT_LE(box.height(), 300 + h());
    }
}

// --- Stopping ---------------------------------------------------------------------------------

TEST_P(EachPattern, AKeyPressStopsItBeforeTheNextCard)
{
    StopOnKey filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    QWidget receiver;
    QCoreApplication::postEvent(&receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    const std::uint32_t took = run(GetParam(), 30);
    QCoreApplication::instance()->removeEventFilter(&filter);

    EXPECT_EQ(filter.presses, 1);
    EXPECT_TRUE(filter.runningWhenPressed);
    EXPECT_FALSE(fnGetRunFlag(rfWinAnimationRunning));
    EXPECT_LT(took, 1000u);
    // Nothing was drawn after the press.
    EXPECT_EQ(filter.buffer, *gTableBuffer);
    EXPECT_EQ(filter.window, fnWindowSurface().image());
}

TEST_P(EachPattern, ClearedFlagAtAnyPointEndsItAtOnce)
{
    // The flag cleared at the n-th handling of events, for several n: the pattern ends there.
    for (int stopAt : {2, 7, 40}) {
        SCOPED_TRACE(stopAt);
        resetTable();
        int handled = 0;
        QImage atStop;
        // Each handling of events meets one posted event, which posts the next.
        struct Poster : QObject {
            std::function<void()> onEvent;
            bool event(QEvent* e) override
            {
                if (e->type() != QEvent::User)
                    return QObject::event(e);
                onEvent();
                return true;
            }
        } poster;
        poster.onEvent = [&] {
            if (++handled == stopAt) {
                fnSetRunFlag(rfWinAnimationRunning, false);
                atStop = gTableBuffer->copy();
            } else if (handled < stopAt) {
                QCoreApplication::postEvent(&poster, new QEvent(QEvent::User));
            }
        };
        QCoreApplication::postEvent(&poster, new QEvent(QEvent::User));
        run(GetParam(), 30);
        QCoreApplication::removePostedEvents(&poster);
        EXPECT_EQ(handled, stopAt);
        EXPECT_FALSE(fnGetRunFlag(rfWinAnimationRunning));
        EXPECT_EQ(atStop, *gTableBuffer);
    }
}

INSTANTIATE_TEST_SUITE_P(, EachPattern, testing::ValuesIn(kAllPatterns), [](const auto& test) {
    std::string name;
    for (char c : test.param)
        if (c != ' ')
            name += c;
    return name;
});

// --- The choice and the time ------------------------------------------------------------------

TEST_F(WinAnimations, TheSettingNamesThePattern)
{
    setPreference("Winning_Animations_Time", "0");
    for (auto [name, box] : {std::pair<const char*, QRect>{kWinAnimLeftToRight, QRect(0, kTop, 51, 96)},
                             {kWinAnimUpToDown, QRect(0, kTop, 61, 96)}}) {
        SCOPED_TRACE(name);
        resetTable();
        setPreference("Winning_Animations", name);
        runFromSettings();
        EXPECT_EQ(drawnBox(), box);
    }
}

TEST_F(WinAnimations, RandomPicksOneOfTheFirstThreePatterns)
{
    // One pass of each tells them apart: a row start, a column start, or one card anywhere.
    setPreference("Winning_Animations", "(Random)");
    setPreference("Winning_Animations_Time", "0");
    std::set<std::string> seen;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        resetTable();
        platform::seedRandom(seed);
        runFromSettings();
        const QRect box = drawnBox();
        if (box == QRect(0, kTop, w() - 20, h()))
            seen.insert(kWinAnimLeftToRight);
        else if (box == QRect(0, kTop, w() - 10, h()))
            seen.insert(kWinAnimUpToDown);
        else if (!box.isEmpty() && box.width() <= w() && box.height() <= h())
            seen.insert(kWinAnimOpenOrder);
        else
            ADD_FAILURE() << "seed " << seed << " drew something else";
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(WinAnimations, RandomIsOneDrawOverTheListInOrder)
{
    const std::array<const char*, 3> list{kWinAnimOpenOrder, kWinAnimLeftToRight, kWinAnimUpToDown};
    for (std::uint32_t seed : {3u, 17u, 99u, 1234u}) {
        SCOPED_TRACE(seed);
        resetTable();
        platform::seedRandom(seed);
        run(kWinAnimRandom, 1);
        const QImage picked = gTableBuffer->copy();

        resetTable();
        platform::seedRandom(seed);
        const char* name = list[static_cast<std::size_t>(platform::randomInt(3))];
        run(name, 1);
        EXPECT_EQ(picked, *gTableBuffer) << name;
    }
}

TEST_F(WinAnimations, WithoutSettingsItIsRandomForThirtySeconds)
{
    const std::uint32_t took = runFromSettings();
    EXPECT_GE(took, 30000u);
    EXPECT_LT(took, 31000u);
    EXPECT_FALSE(drawnBox().isEmpty());
}

TEST_F(WinAnimations, AnotherNameDrawsNothingAndEndsAtOnce)
{
    for (const char* name : {"", "Spirals", "open order", "(random)", " Lines"}) {
        SCOPED_TRACE(name);
        const std::uint32_t took = run(name, 30);
        EXPECT_EQ(took, 0u);
        EXPECT_FALSE(fnGetRunFlag(rfWinAnimationRunning));
        EXPECT_TRUE(drawnBox().isEmpty());
    }
}

TEST_F(WinAnimations, ANegativeTimeDrawsOnePassLikeNoTime)
{
    for (const std::string& name : kAllPatterns) {
        SCOPED_TRACE(name);
        resetTable();
        platform::seedRandom(77);
        run(name, 0);
        const QImage once = gTableBuffer->copy();
        resetTable();
        platform::seedRandom(77);
        run(name, -5);
        EXPECT_EQ(once, *gTableBuffer);
        setPreference("Winning_Animations", name);
        setPreference("Winning_Animations_Time", "-2147483648");
        resetTable();
        platform::seedRandom(77);
        runFromSettings();
        EXPECT_EQ(once, *gTableBuffer);
    }
}

TEST_F(WinAnimations, AHugeTimeDoesNotOverflowIntoNoTime)
{
    StopOnKey filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    QWidget receiver;
    QCoreApplication::postEvent(&receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    run(kWinAnimOpenOrder, INT_MAX);
    QCoreApplication::instance()->removeEventFilter(&filter);
    // Still running when events were first handled, after the first cards.
    EXPECT_EQ(filter.presses, 1);
    EXPECT_TRUE(filter.runningWhenPressed);
}

TEST_F(WinAnimations, TheTimeRunsAcrossAWrapOfTheTickCounter)
{
    platform::setVirtualTime(0xFFFFFFFFu - 700);
    const std::uint32_t took = run(kWinAnimOpenOrder, 2);
    EXPECT_GE(took, 2000u);
    EXPECT_LT(took, 2100u);
}

TEST_F(WinAnimations, WithoutMoveDelayTheFixedPausesStillPassTheTime)
{
    fnSetSetting(kSpeed_Move_Card, "0");
    for (const char* name : {kWinAnimLines, kWinAnimLeftToRight, kWinAnimUpToDown}) {
        SCOPED_TRACE(name);
        const std::uint32_t took = run(name, 3);
        EXPECT_GE(took, 3000u);
        EXPECT_LT(took, 6000u);
    }
}

TEST_F(WinAnimations, CardFiftyTwoIsNeverDrawn)
{
    std::set<TCardId> drawn;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        resetTable();
        platform::seedRandom(seed);
        run(kWinAnimOpenOrder, 0);
        const QRect box = drawnBox();
        if (box.width() < 30 || box.height() < 40)
            continue; // too little of it shows to tell
        const TCardId card = cardInBox(box);
        ASSERT_NE(card, 0) << "seed " << seed;
        drawn.insert(card);
    }
    EXPECT_EQ(drawn.count(52), 0u);
    EXPECT_GT(drawn.size(), 40u);
    EXPECT_LE(*drawn.rbegin(), 51);
}

// --- The circle's points ------------------------------------------------------------------------

TEST(CirclePoints, RunDownTheRightHalfAndUpTheLeftOnTheOutline)
{
    std::vector<int> xs(300, -10000), ys(300, -10000);
    fnCirclePoints(150, 299, xs, ys);
    int count = 0;
    while (count < 300 && xs[static_cast<std::size_t>(count)] != -10000)
        ++count;
    // One in four of the scanned rows of both halves.
    EXPECT_GE(count, 140);
    EXPECT_LE(count, 152);
    for (int i = count; i < 300; ++i)
        ASSERT_EQ(ys[static_cast<std::size_t>(i)], -10000);
    int turn = -1;
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double r = std::hypot(xs[k] - 149.5, ys[k] - 149.5);
        EXPECT_NEAR(r, 149.5, 2.0) << i;
        if (turn < 0 && xs[k] < 150)
            turn = i;
        if (i > 0 && (turn < 0 || i < turn)) {
            EXPECT_GT(ys[k], ys[k - 1]) << i;
        }
        if (turn >= 0 && i > turn) {
            EXPECT_LT(ys[k], ys[k - 1]) << i;
        }
        EXPECT_EQ(xs[k] >= 150, turn < 0 || i < turn) << i;
    }
    EXPECT_NEAR(turn, count / 2, 2);
}

TEST(CirclePoints, StoreNoMoreThanAskedOrThanTheArraysHold)
{
    std::vector<int> xs(300, -10000), ys(300, -10000);
    fnCirclePoints(150, 9, xs, ys);
    EXPECT_NE(xs[9], -10000);
    EXPECT_EQ(xs[10], -10000);

    std::vector<int> shortXs(5, -10000), shortYs(3, -10000);
    fnCirclePoints(150, 299, shortXs, shortYs);
    EXPECT_NE(shortYs[2], -10000);
    EXPECT_EQ(shortXs[3], -10000);
}

} // namespace
