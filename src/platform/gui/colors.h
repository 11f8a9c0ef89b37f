#pragma once
// Colour numbers as the settings and the drawing code keep them, and their one conversion to
// QColor. A TColor is 0x00BBGGRR (red in the low byte); a value with the top bit set names a
// system colour by its index in the low byte (0x8000000F, written -2147483633, is the button
// face). The system colours are the classic desktop scheme, fixed, so that the table looks the
// same on every machine.

#include <QColor>
#include <cstdint>
#include <string>

namespace platform {

using TColor = std::int32_t;

constexpr TColor kSystemColorFlag = static_cast<TColor>(0x80000000u);
constexpr int kSystemColorCount = 31;

// System colour indexes read by the program.
constexpr int kColorWindow = 5;
constexpr int kColorWindowText = 8;
constexpr int kColorBtnFace = 15;
constexpr int kColorBtnShadow = 16;
constexpr int kColorBtnText = 18;
constexpr int kColorBtnHighlight = 20;

constexpr TColor fnSystemColor(int index)
{
    return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(index & 0xFF));
}

constexpr bool isSystemColor(TColor c)
{
    return (static_cast<std::uint32_t>(c) & 0x80000000u) != 0;
}

// The colour a number stands for, always opaque. A system colour outside the scheme's table is
// the button face; the byte above blue of a plain colour is ignored.
QColor colorOf(TColor c);
// The 24-bit value as pixels hold it (0xFFRRGGBB, QRgb).
unsigned int rgbOf(TColor c);
// The number of a colour (its alpha ignored).
TColor tcolorOf(const QColor& color);
TColor tcolorOfRgb(unsigned int rgb);
// The number in a settings text: decimal with an optional sign ("-2147483633", "32768"), blanks
// around it allowed, or "$" / "0x" followed by hexadecimal digits. False for anything else, or
// a value outside 32 bits.
bool parseTColor(const std::string& text, TColor& c);

} // namespace platform
