#include "common/gui/util_gui.h"

#include "common/util.h"

#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <cstdint>

namespace {

constexpr int kManyColors = 999999999;

} // namespace

int fnMulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t divisor = c;
    const bool negative = (product < 0) != (divisor < 0);
    const std::int64_t p = product < 0 ? -product : product;
    const std::int64_t d = divisor < 0 ? -divisor : divisor;
    const std::int64_t rounded = (p + d / 2) / d;
    return static_cast<int>(negative ? -rounded : rounded);
}

void fnGradientFill(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom)
{
    const int height = rect.height();
    // Window rectangles end before their bottom edge; QRect::bottom() is the last row.
    const int edge = rect.y() + height;
    const QColor t = top.toRgb();
    const QColor b = bottom.toRgb();
    for (int n = 0; n < 256; ++n) {
        const int y1 = edge - fnMulDiv(n + 1, height, 256);
        const int y2 = edge - fnMulDiv(n, height, 256);
        if (y2 <= y1)
            continue;
        const QColor band(b.red() + fnMulDiv(n, t.red() - b.red(), 256),
                          b.green() + fnMulDiv(n, t.green() - b.green(), 256),
                          b.blue() + fnMulDiv(n, t.blue() - b.blue(), 256));
        painter.fillRect(QRect(rect.x(), y1, rect.width(), y2 - y1), band);
    }
}

int fnColorCount(int bitsPerPixel, int planes)
{
    if (bitsPerPixel > 24)
        return kManyColors;
    const std::int64_t perPlane = fnPower(2, bitsPerPixel < 0 ? 0 : bitsPerPixel);
    std::int64_t count = 1;
    for (int i = 0; i < planes; ++i) {
        count *= perPlane;
        if (count > kManyColors)
            return kManyColors;
    }
    return static_cast<int>(count);
}

int fnColorCount(const QPaintDevice& device)
{
    return fnColorCount(device.depth(), 1);
}

int fnColorCount(const QScreen& screen)
{
    return fnColorCount(screen.depth(), 1);
}
