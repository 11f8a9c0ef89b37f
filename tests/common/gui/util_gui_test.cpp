/*
 * Checks the rounding multiply-divide, the vertical gradient fill and the colour count against
 * literal results and against pixels read back from off-screen images. The gradient tests share
 * one helper that paints on a magenta ground, so a pixel that is still magenta was not touched by
 * the fill. The expected band colours are computed with the multiply-divide itself, and two
 * literal corner colours pin the result independently of it.
 */
#include "common/gui/util_gui.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    // 3 * 10 / 4 is 7.5 and goes to 8, while -0.5 goes to -1. A zero divisor gives 0. 2000000000 *
    // 3 exceeds 32 bits although the quotient fits, so the product needs a wider type.
    const Case cases[] = {
        {1, 1, 2, 1},           {-1, 1, 2, -1},
        {3, 10, 4, 8},          {255, 100, 256, 100},
        {1, 100, 256, 0},       {2, 100, 256, 1},
        {-255, 255, 256, -254}, {7, 0, 3, 0},
        {5, 5, 0, 0},           {2000000000, 3, 4, 1500000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnMulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

QImage paintedGradient(const QSize& size, const QRect& rect, const QColor& top, const QColor& bottom)
{
    QImage image(size, QImage::Format_RGB32);
    // Magenta must stay outside the colour range of every gradient tested here, or unpainted
    // pixels could not be told from painted ones.
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    fnGradientFill(painter, rect, top, bottom);
    return image;
}

TEST(GradientFill, BandsRunFromTheBottomColourUpToNearlyTheTopColour)
{
    // 512 rows: every band is exactly two rows.
    const QRect rect(3, 10, 20, 512);
    const QImage image = paintedGradient(QSize(30, 530), rect, QColor(200, 100, 255), Qt::black);
    // The first row below the rectangle, 10 + 512 = 522; QRect::bottom() would give 521.
    const int edge = rect.y() + rect.height();
    for (int n = 0; n < 256; ++n) {
        const QColor expected(fnMulDiv(n, 200, 256), fnMulDiv(n, 100, 256), fnMulDiv(n, 255, 256));
        // Band 0 covers rows 521 and 520, band 255 covers rows 11 and 10.
        for (int y : {edge - 2 * n - 1, edge - 2 * n - 2}) {
            EXPECT_EQ(image.pixelColor(3, y), expected) << "band " << n;
            EXPECT_EQ(image.pixelColor(22, y), expected) << "band " << n;
        }
    }
    EXPECT_EQ(image.pixelColor(3, edge - 1), QColor(Qt::black));
    // The last band is 255/256 of the way up: 255 * 255 / 256 is 254.004, so the top colour's 255
    // is not reached.
    EXPECT_EQ(image.pixelColor(3, rect.y()), QColor(199, 100, 254));
    // Nothing outside the rectangle.
    for (const QPoint& p : {QPoint(2, 100), QPoint(23, 100), QPoint(10, 9), QPoint(10, edge)})
        EXPECT_EQ(image.pixelColor(p), QColor(255, 0, 255)) << p.x() << "," << p.y();
}

TEST(GradientFill, ShortRectanglesAreCoveredWithoutGapsAndGetLighterUpwards)
{
    for (int height : {1, 7, 100, 255, 300}) {
        const QRect rect(0, 0, 4, height);
        const QImage image = paintedGradient(QSize(4, height), rect, QColor(255, 255, 255), QColor(0, 0, 0));
        int previous = -1;
        for (int y = height - 1; y >= 0; --y) {
            const QColor c = image.pixelColor(1, y);
            EXPECT_EQ(c.red(), c.green()) << "height " << height << " row " << y;
            EXPECT_NE(c, QColor(255, 0, 255)) << "height " << height << " row " << y << " left unpainted";
            EXPECT_GE(c.red(), previous);
            previous = c.red();
        }
        // Fewer rows than bands: each row shows the last band that reaches it.
        EXPECT_LE(image.pixelColor(1, height - 1).red(), 256 / height + 1) << "height " << height;
        // With height 100, 256 / 100 is 2: the bottom row may be at most 3 and the top row must be
        // at least 252.
        EXPECT_GE(previous, 254 - 256 / height) << "height " << height;
    }
}

TEST(GradientFill, EmptyRectanglePaintsNothing)
{
    const QImage image = paintedGradient(QSize(5, 5), QRect(1, 1, 3, 0), Qt::white, Qt::black);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.pixelColor(x, y), QColor(255, 0, 255));
    }
}

TEST(ColorCount, FromBitsAndPlanes)
{
    struct Case {
        int bits, planes, expected;
    };
    // The exponent is bits times planes, so 4 bits in 2 planes give 256. Above 24 the result is
    // the fixed ceiling 999999999.
    const Case cases[] = {
        {1, 1, 2},          {4, 1, 16},         {8, 1, 256}, {16, 1, 65536},     {24, 1, 16777216},
        {25, 1, 999999999}, {32, 1, 999999999}, {4, 2, 256}, {24, 2, 999999999}, {0, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnColorCount(c.bits, c.planes), c.expected) << c.bits << " bits, " << c.planes << " planes";
}

TEST(ColorCount, OfImagesByTheirDepth)
{
    EXPECT_EQ(fnColorCount(QImage(2, 2, QImage::Format_Indexed8)), 256);
    EXPECT_EQ(fnColorCount(QImage(2, 2, QImage::Format_RGB16)), 65536);
    // The depth of this format is 32, although only 24 bits carry colour, so the ceiling applies.
    EXPECT_EQ(fnColorCount(QImage(2, 2, QImage::Format_RGB32)), 999999999);
    EXPECT_EQ(fnColorCount(QImage(2, 2, QImage::Format_Mono)), 2);
}

} // namespace
