#include "table/win_animations.h"

#include "common/card_geometry.h"
#include "common/cards.h"
#include "common/game.h"
#include "common/gui/startup.h"
#include "common/run_flags.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/game_window.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "table/drawing.h"
#include "table/table_invalidate.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <climits>

using platform::Canvas;

namespace {

constexpr int kDefaultSpeed = 10; // Speed_Move_Card when the field holds no number
constexpr int kPileKindNone = -1;
constexpr int kSweepPauseMs = 700;
// The sweep pause handles events in slices, so that a stop ends it within one slice.
constexpr int kPauseSliceMs = 20;
constexpr int kLineCardWaitMs = 5;
constexpr int kCircleRadius = 150;
constexpr int kCirclePointCount = 300;
constexpr int kUnsetPoint = -10000;
constexpr int kRowStep = 35;

// Random(51) + 1: ids 1 to 51.
TCardId randomCard()
{
    return platform::randomInt(51) + 1;
}

int moveSpeed()
{
    int v = 0;
    return fnParseFieldNumber(fnGetSetting(kSpeed_Move_Card), v) ? v : kDefaultSpeed;
}

bool running()
{
    return fnGetRunFlag(rfWinAnimationRunning);
}

void handleMessages()
{
    fnWaitProcessing(0);
}

// A pause that handles events and ends early when the animation is stopped.
void pauseWhileRunning(int ms)
{
    const std::uint32_t begin = platform::tickCount();
    while (running()) {
        const std::uint32_t passed = platform::tickCount() - begin;
        if (passed >= static_cast<std::uint32_t>(ms))
            return;
        fnWaitProcessing(std::min(ms - static_cast<int>(passed), kPauseSliceMs));
    }
}

// What every pattern shares: the window's sizes, the card size and the deadline.
class Pattern {
public:
    Pattern(int top, std::uint32_t start, int ms)
        : area(fnWinAnimationArea()), w(gCardWidth), h(gCardHeight), start_(start), ms_(ms)
    {
        area.top = top;
    }

    // The tick count is taken modulo 2^32, so a wrap of the counter does not end the pattern.
    bool timeUp() const
    {
        return ms_ <= 0 || platform::tickCount() - start_ >= static_cast<std::uint32_t>(ms_);
    }
    bool stopped() const { return !running(); }
    // The pattern's own end when its time is over.
    void finish() const
    {
        if (timeUp())
            fnSetRunFlag(rfWinAnimationRunning, false);
    }

    // The card on the window, then into gTableBuffer, with a stop test before each; false when
    // the animation was stopped. The canvases are asked for anew each time: events handled
    // between cards may have replaced the buffers.
    bool draw(TCardId card, int x, int y) const
    {
        if (stopped())
            return false;
        {
            Canvas window = fnWindowCanvas();
            fnDrawCard(card, x, y, kPileKindNone, -1, window, false);
        }
        if (stopped())
            return false;
        Canvas buffer = fnTableCanvas();
        fnDrawCard(card, x, y, kPileKindNone, -1, buffer, false);
        return true;
    }

    TWinAnimationArea area;
    const int w;
    const int h;

private:
    std::uint32_t start_;
    int ms_;
};

// The start of a sweep row or column: -size / 3 after an odd number of sweeps, else -size / 4.
int sweepStart(int pass, int size)
{
    return pass % 2 != 0 ? -(size / 3) : -(size / 4);
}

// "Left to right" and "Up to down": cards step along a row (a column), rows step across the
// window, and a sweep that reaches the far side starts again a little further in.
struct TSweep {
    int along = 0; // the first card's place along a row and across the rows
    int across = 0;
    int alongStep = 0;    // from card to card
    int acrossStep = 0;   // from row to row
    int alongLimit = 0;   // a row ends when along reaches it
    int acrossLimit = 0;  // the sweep ends when across reaches it
    int acrossWindow = 0; // the window's size across the rows
    int alongCard = 0;    // the card's size along a row
    int restartFloor = 0; // where the next sweep starts after one that began beyond the window
    int waitEvery = 5;    // a busy wait after every so many cards
};

void sweep(const Pattern& p, TSweep s, bool rowsAreHorizontal)
{
    const int d = moveSpeed() / 2;
    int r = 0, pass = 0, n = 0;
    do {
        const int x = rowsAreHorizontal ? s.along : s.across;
        const int y = rowsAreHorizontal ? s.across : s.along;
        if (!p.draw(randomCard(), x, y))
            return;
        ++n;
        if (n % s.waitEvery == 0)
            fnWait(d);
        if (n % 5 == 0) {
            handleMessages();
            n = 0;
        }
        if (p.stopped())
            return;
        s.along += s.alongStep;
        if (s.along < s.alongLimit)
            continue;
        ++pass;
        s.along = sweepStart(pass, s.alongCard);
        pauseWhileRunning(kSweepPauseMs);
        if (p.stopped())
            return;
        s.across += s.acrossStep;
        if (s.across >= s.acrossLimit) {
            s.along = sweepStart(pass, s.alongCard);
            s.across = r + kRowStep;
            r = s.across;
            // That row is still drawn, beyond the window; the sweep after it starts in again.
            if (s.across >= s.acrossWindow)
                r = s.restartFloor;
        }
    } while (!p.timeUp());
    p.finish();
}

// --- Festoons ------------------------------------------------------------------------------

constexpr std::array<int, 10> kFallCounts{0, 3, 5, 7, 9, 11, 13, 15, 17, 100};
constexpr std::array<int, 10> kFallSteps{0, 3, 5, 7, 9, 11, 13, 15, 17, 19};
constexpr int kBounceSegments = 65;
constexpr std::array<int, kBounceSegments> kBounceSteps{
    -19, -17, -15, -13, -11, -9, -7, -5, -3, -1, 0, 0, 1, 3,  5, 7,  9,  11, 13, 15, 17, 19, // first arc
    -15, -13, -11, -9,  -7,  -5, -3, -1, 0,  0,  1, 3, 5, 7,  9, 11, 13, 15,                 //
    -11, -9,  -7,  -5,  -3,  -1, 0,  0,  1,  3,  5, 7, 9, 11,                                //
    -7,  -5,  -3,  -1,  0,   0,  1,  3,  5,  7,                                              //
    0, // the roll along a level line
};

// The bounce counts; the first arc grows with n (2 or 3).
std::array<int, kBounceSegments> bounceCounts(int n)
{
    return {0,     0,     n,     n + 1, n + 2, n + 3, n + 2, n + 1, n, n - 1, n - 2, n - 2, n - 1, n,
            n + 1, n + 2, n + 3, n + 2, n + 1, n,     0,     0, //
            1,     3,     4,     5,     5,     4,     3,     1,     0, 0,     1,     3,     4,     5,
            4,     4,     3,     1,                                                                   //
            0,     1,     3,     4,     3,     1,     0,     0,     1, 3,     4,     3,     1,     0, //
            0,     1,     3,     4,     3,     0,     1,     3,     4, 3,                             //
            1000};
}

enum class SegmentEnd { Done, Ended, Stopped };

// count + 1 cards, each followed by a step of (v, dy); after every fourth card from the first a
// wait of d ms and the events. Ended when the end test holds after a step.
template <class EndTest>
SegmentEnd festoonSegment(const Pattern& p, TCardId card, int& x, int& y, int v, int count, int dy, int d,
                          EndTest ended)
{
    for (int k = 0; k <= count; ++k) {
        if (!p.draw(card, x, y))
            return SegmentEnd::Stopped;
        y += dy;
        x += v;
        if (k % 4 == 0) {
            fnWait(d);
            handleMessages();
        }
        if (ended(x, y))
            return SegmentEnd::Ended;
    }
    return SegmentEnd::Done;
}

} // namespace

TWinAnimationArea fnWinAnimationArea()
{
    TWinAnimationArea area;
    area.top = gameWindow().playArea().top;
    if (const QWidget* form = fnTableForm()) {
        const QRect frame = form->frameGeometry();
        area.formWidth = frame.width();
        area.formHeight = frame.height();
        area.clientWidth = form->width();
        area.clientHeight = form->height();
    } else if (gTableBuffer != nullptr) {
        area.formWidth = area.clientWidth = gTableBuffer->width();
        area.formHeight = area.clientHeight = gTableBuffer->height();
    }
    return area;
}

void fnWinningAnimation()
{
    const platform::IniFile ini = fnOpenConfig();
    const std::string name =
        ini.readString(kSectionPreference, kKeyWinning_Animations.key, kKeyWinning_Animations.defaultValue);
    const int seconds = ini.readInteger(kSectionPreference, kKeyWinning_Animations_Time.key,
                                        kKeyWinning_Animations_Time.defaultValue);
    fnWinningAnimation(name, seconds);
}

void fnWinningAnimation(const std::string& name, int seconds)
{
    fnSetRunFlag(rfWinAnimationRunning, true);
    if (QWidget* form = fnTableForm()) {
        form->activateWindow();
        form->setFocus(Qt::OtherFocusReason);
    }
    const int top = gameWindow().playArea().top;
    // A length beyond what the tick counter can measure is cut to the longest one it can.
    const long long ms = std::clamp(static_cast<long long>(seconds) * 1000, static_cast<long long>(INT_MIN),
                                    static_cast<long long>(INT_MAX));
    std::string pattern = name;
    if (pattern == kWinAnimRandom) {
        static constexpr std::array<const char*, 3> kRandomChoices{kWinAnimOpenOrder, kWinAnimLeftToRight,
                                                                   kWinAnimUpToDown};
        pattern = kRandomChoices[static_cast<std::size_t>(platform::randomInt(3))];
    }
    const std::uint32_t start = platform::tickCount();
    const int T = static_cast<int>(ms);
    if (pattern == kWinAnimOpenOrder)
        fnAnimOpenOrder(top, start, T);
    else if (pattern == kWinAnimLeftToRight)
        fnAnimLeftToRight(top, start, T);
    else if (pattern == kWinAnimUpToDown)
        fnAnimUpToDown(top, start, T);
    else if (pattern == kWinAnimFestoons)
        fnAnimFestoons(top, start, T);
    else if (pattern == kWinAnimLines)
        fnAnimLines(top, start, T);
    else if (pattern == kWinAnimCircles)
        fnAnimCircles(top, start, T);
    fnSetRunFlag(rfWinAnimationRunning, false);
}

void fnAnimOpenOrder(int top, std::uint32_t start, int ms)
{
    const Pattern p(top, start, ms);
    const int d = moveSpeed() / 2;
    const int hw = p.w / 2, hh = p.h / 2;
    int n = 0;
    do {
        const int y = platform::randomInt(p.area.formHeight + hh) - hh;
        const int x = platform::randomInt(p.area.formWidth + hw) - hw;
        if (!p.draw(randomCard(), x, y))
            return;
        if (++n % 5 == 0) {
            fnWait(d);
            handleMessages();
            n = 0;
        }
        if (p.stopped())
            return;
    } while (!p.timeUp());
    p.finish();
}

void fnAnimLeftToRight(int top, std::uint32_t start, int ms)
{
    const Pattern p(top, start, ms);
    TSweep s;
    s.along = -20;
    s.across = top;
    s.alongStep = static_cast<int>(p.w / 5.8);
    s.acrossStep = kRowStep;
    s.alongLimit = p.area.formWidth;
    s.acrossLimit = p.area.formHeight - p.h;
    s.acrossWindow = p.area.formHeight;
    s.alongCard = p.w;
    s.restartFloor = top + kRowStep;
    s.waitEvery = 5;
    sweep(p, s, true);
}

void fnAnimUpToDown(int top, std::uint32_t start, int ms)
{
    const Pattern p(top, start, ms);
    TSweep s;
    s.along = top;
    s.across = -10;
    s.alongStep = static_cast<int>(p.h / 5.3);
    s.acrossStep = static_cast<int>(p.w / 1.5);
    s.alongLimit = p.area.formHeight;
    s.acrossLimit = p.area.formWidth;
    s.acrossWindow = p.area.formWidth;
    s.alongCard = p.h;
    s.restartFloor = kRowStep;
    s.waitEvery = 2;
    sweep(p, s, false);
}

void fnAnimFestoons(int top, std::uint32_t start, int ms)
{
    const Pattern p(top, start, ms);
    const int d = moveSpeed() / 2;
    const TWinAnimationArea& a = p.area;
    for (;;) {
        const int sign = (platform::randomInt(10) + 1) % 2 == 0 ? 1 : -1;
        const TCardId card = randomCard();
        int y = top - 50 + platform::randomInt(40);
        int x = platform::randomInt(a.formWidth);
        if (x + p.w > a.clientWidth)
            x = a.clientWidth - p.w;
        if (p.stopped())
            return;
        const int v = (platform::randomInt(5) + 2) * sign;

        const auto atBottom = [&](int, int cy) { return cy + p.h >= a.clientHeight; };
        for (std::size_t i = 0; i < kFallCounts.size(); ++i) {
            const SegmentEnd end =
                festoonSegment(p, card, x, y, v, kFallCounts[i], kFallSteps[i], d, atBottom);
            if (end == SegmentEnd::Stopped)
                return;
            if (end == SegmentEnd::Ended)
                break;
        }
        handleMessages();
        if (p.timeUp()) {
            p.finish();
            return;
        }

        const int bounceHeight = (platform::randomInt(10) + 1) % 2 == 0 ? 3 : 2;
        const std::array<int, kBounceSegments> counts = bounceCounts(bounceHeight);
        const auto outside = [&](int cx, int) { return cx > a.formWidth || cx < -p.w; };
        for (std::size_t j = 0; j < counts.size(); ++j) {
            const SegmentEnd end = festoonSegment(p, card, x, y, v, counts[j], kBounceSteps[j], d, outside);
            if (end == SegmentEnd::Stopped)
                return;
            handleMessages();
            if (end == SegmentEnd::Ended)
                break;
        }
        if (p.timeUp()) {
            p.finish();
            return;
        }
    }
}

void fnAnimLines(int top, std::uint32_t start, int ms)
{
    const Pattern p(top, start, ms);
    const int d = moveSpeed();
    const TWinAnimationArea& area = p.area;
    int y = top;
    int x = platform::randomInt(area.formWidth);
    if (x + p.w > area.clientWidth)
        x = area.clientWidth - p.w;
    int a = 0, b = 0, n = 0;
    do {
        // A new speed; the directions go on from the line before.
        const int speed = platform::randomInt(8) + 4;
        a = a < 0 ? -speed : speed;
        b = b < 0 ? -speed : speed;
        const TCardId card = randomCard();
        if (x + a <= 0 || x + a + p.w >= area.clientWidth)
            a = -a;
        if (y + b <= top || y + b + p.h >= area.clientHeight)
            b = -b;
        for (;;) {
            if (!p.draw(card, x, y))
                return;
            x += a;
            y += b;
            ++n;
            if (n % 2 == 0)
                fnWait(d);
            fnWait(kLineCardWaitMs);
            if (n % 4 == 0) {
                handleMessages();
                n = 0;
            }
            if (x <= 0 || x + p.w >= area.clientWidth || y <= top || y + p.h >= area.clientHeight)
                break;
            if (p.stopped())
                return;
        }
        handleMessages();
        if (p.stopped())
            return;
    } while (!p.timeUp());
    p.finish();
}

void fnCirclePoints(int radius, int lastIndex, std::vector<int>& xs, std::vector<int>& ys)
{
    if (radius <= 0)
        return;
    const int size = 2 * radius;
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRect(0, 0, size - 1, size - 1));
    }
    const auto black = [&](int x, int y) { return (picture.pixel(x, y) & 0xFFFFFFu) == 0; };
    const int limit = std::min({lastIndex, static_cast<int>(xs.size()) - 1, static_cast<int>(ys.size()) - 1});
    int e = 4, i = 0;
    const auto take = [&](int x, int y) {
        if (e == 4 && i <= limit) {
            xs[static_cast<std::size_t>(i)] = x;
            ys[static_cast<std::size_t>(i)] = y;
            ++i;
            e = 1;
        } else {
            ++e;
        }
    };
    for (int y = 0; y < size; ++y)
        for (int x = radius; x < size; ++x)
            if (black(x, y)) {
                take(x, y);
                break;
            }
    for (int y = size - 1; y >= 0; --y)
        for (int x = radius - 1; x >= 0; --x)
            if (black(x, y)) {
                take(x, y);
                break;
            }
}

void fnAnimCircles(int top, std::uint32_t start, int ms)
{
    const Pattern p(top, start, ms);
    const int d = moveSpeed() / 2;
    const TWinAnimationArea& a = p.area;
    std::vector<int> xs(kCirclePointCount, kUnsetPoint), ys(kCirclePointCount, kUnsetPoint);
    fnCirclePoints(kCircleRadius, kCirclePointCount - 1, xs, ys);
    const auto within = [](int v, int limit) { return v >= 0 && v <= limit; };
    do {
        int cy = platform::randomInt(a.clientHeight);
        if (cy > a.clientHeight - kCircleRadius)
            cy = a.clientHeight - kCircleRadius - cy;
        int cx = platform::randomInt(a.clientWidth);
        if (cx > a.clientWidth - kCircleRadius)
            cx = a.clientWidth - kCircleRadius - cx;
        const TCardId card = randomCard();
        for (int i = 0; i < kCirclePointCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (xs[k] >= -9999 && ys[k] >= -9999) {
                const int x = cx + xs[k], y = cy + ys[k];
                if ((within(x, a.clientWidth) || within(x + p.w, a.clientWidth)) &&
                    (within(y, a.clientHeight) || within(y + p.h, a.clientHeight))) {
                    if (!p.draw(card, x, y))
                        return;
                    if (i % 4 == 0)
                        fnWait(d);
                }
            }
            if (i % 4 == 0)
                handleMessages();
            if (p.stopped())
                return;
        }
    } while (!p.timeUp());
    p.finish();
}
