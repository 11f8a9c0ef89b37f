// Colour numbers as the settings hold them, and their one conversion to QColor.

#include "platform/gui/colors.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct ColorCase {
    TColor value;
    QColor expected;
};

TEST(ColorNumbers, PlainColoursKeepRedInTheLowByte)
{
    const ColorCase cases[] = {
        {0x000000, QColor(0, 0, 0)},
        {0x0000FF, QColor(255, 0, 0)},
        {0x00FF00, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {0x006000, QColor(0, 96, 0)},
        {0x008000, QColor(0, 128, 0)},
        {0xDCB9FF, QColor(255, 185, 220)},
        {0x4646FF, QColor(255, 70, 70)},
        // The byte above blue is not part of the colour.
        {0x02FF0000, QColor(0, 0, 255)},
    };
    for (const ColorCase& c : cases) {
        EXPECT_EQ(colorOf(c.value), c.expected) << std::hex << c.value;
        EXPECT_EQ(colorOf(c.value).alpha(), 255);
    }
}

TEST(ColorNumbers, SystemColoursComeFromTheFixedScheme)
{
    EXPECT_EQ(colorOf(-2147483633), QColor(192, 192, 192)); // the button face, the settings' default
    EXPECT_EQ(colorOf(fnSystemColor(kColorWindow)), QColor(255, 255, 255));
    EXPECT_EQ(colorOf(fnSystemColor(kColorBtnShadow)), QColor(128, 128, 128));
    EXPECT_EQ(colorOf(fnSystemColor(kColorWindowText)), QColor(0, 0, 0));
    EXPECT_TRUE(isSystemColor(-2147483633));
    EXPECT_FALSE(isSystemColor(0x8000));
    // An index the scheme does not hold reads as the button face, never as garbage.
    EXPECT_EQ(colorOf(fnSystemColor(200)), QColor(192, 192, 192));
}

TEST(ColorNumbers, RoundTripThroughQColor)
{
    for (TColor c : {0x000000, 0x123456, 0xFFFFFF, 0x80FFFF, 0x400080})
        EXPECT_EQ(tcolorOf(colorOf(c)), c);
    EXPECT_EQ(tcolorOf(QColor(255, 0, 0)), 0x0000FF);
    EXPECT_EQ(tcolorOfRgb(qRgb(0, 0, 255)), 0xFF0000);
    EXPECT_EQ(rgbOf(0x0000FF), qRgb(255, 0, 0));
}

TEST(ColorNumbers, ParsesTheSpellingsOfTheSettingsFile)
{
    struct Parse {
        const char* text;
        bool ok;
        TColor value;
    };
    const Parse cases[] = {
        {"-2147483633", true, fnSystemColor(kColorBtnFace)},
        {"2147483663", true, fnSystemColor(kColorBtnFace)}, // the same number written unsigned
        {"32768", true, 0x8000},
        {"  255 ", true, 0xFF},
        {"+16", true, 16},
        {"$FF0000", true, 0xFF0000},
        {"0x8000000F", true, fnSystemColor(kColorBtnFace)},
        {"", false, 0},
        {"   ", false, 0},
        {"12a", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"99999999999", false, 0},
        {"4294967296", false, 0},
        {"$1FFFFFFFF", false, 0},
        {"1 2", false, 0},
    };
    for (const Parse& p : cases) {
        TColor c = 77;
        EXPECT_EQ(parseTColor(p.text, c), p.ok) << p.text;
        EXPECT_EQ(c, p.ok ? p.value : 77) << p.text;
    }
}

} // namespace
