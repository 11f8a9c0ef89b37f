#include "platform/gui/colors.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

// The classic scheme, by system colour index (red, green, blue).
struct Rgb {
    int r, g, b;
};
constexpr std::array<Rgb, kSystemColorCount> kScheme = {{
    {192, 192, 192}, // 0 scroll bar
    {0, 128, 128},   // 1 desktop
    {0, 0, 128},     // 2 active caption
    {128, 128, 128}, // 3 inactive caption
    {192, 192, 192}, // 4 menu
    {255, 255, 255}, // 5 window
    {0, 0, 0},       // 6 window frame
    {0, 0, 0},       // 7 menu text
    {0, 0, 0},       // 8 window text
    {255, 255, 255}, // 9 caption text
    {192, 192, 192}, // 10 active border
    {192, 192, 192}, // 11 inactive border
    {128, 128, 128}, // 12 application workspace
    {0, 0, 128},     // 13 highlight
    {255, 255, 255}, // 14 highlight text
    {192, 192, 192}, // 15 button face
    {128, 128, 128}, // 16 button shadow
    {128, 128, 128}, // 17 grey text
    {0, 0, 0},       // 18 button text
    {192, 192, 192}, // 19 inactive caption text
    {255, 255, 255}, // 20 button highlight
    {0, 0, 0},       // 21 3D dark shadow
    {223, 223, 223}, // 22 3D light
    {0, 0, 0},       // 23 tooltip text
    {255, 255, 225}, // 24 tooltip background
    {192, 192, 192}, // 25 (none)
    {0, 0, 255},     // 26 hot-tracked item
    {16, 132, 208},  // 27 active caption gradient
    {181, 181, 181}, // 28 inactive caption gradient
    {0, 0, 128},     // 29 menu highlight
    {192, 192, 192}, // 30 menu bar
}};

} // namespace

unsigned int rgbOf(TColor c)
{
    const auto u = static_cast<std::uint32_t>(c);
    if (isSystemColor(c)) {
        const std::uint32_t index = u & 0xFFu;
        const Rgb s = index < kScheme.size() ? kScheme[index] : kScheme[kColorBtnFace];
        return 0xFF000000u | static_cast<unsigned>(s.r) << 16 | static_cast<unsigned>(s.g) << 8 |
               static_cast<unsigned>(s.b);
    }
    const unsigned r = u & 0xFFu, g = (u >> 8) & 0xFFu, b = (u >> 16) & 0xFFu;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

QColor colorOf(TColor c)
{
    return QColor::fromRgb(rgbOf(c));
}

TColor tcolorOfRgb(unsigned int rgb)
{
    const unsigned r = (rgb >> 16) & 0xFFu, g = (rgb >> 8) & 0xFFu, b = rgb & 0xFFu;
    return static_cast<TColor>(r | g << 8 | b << 16);
}

TColor tcolorOf(const QColor& color)
{
    return tcolorOfRgb(color.rgb());
}

bool parseTColor(const std::string& text, TColor& c)
{
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return false;
    std::string t = text.substr(first, last - first + 1);
    int base = 10;
    bool negative = false;
    if (t[0] == '$') {
        base = 16;
        t.erase(0, 1);
    } else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.erase(0, 2);
    } else if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        t.erase(0, 1);
    }
    if (t.empty() || t.size() > 10)
        return false;
    for (char ch : t) {
        const auto u = static_cast<unsigned char>(ch);
        if (base == 16 ? !std::isxdigit(u) : !std::isdigit(u))
            return false;
    }
    const long long v = std::strtoll(t.c_str(), nullptr, base);
    if (base == 16) {
        if (v > 0xFFFFFFFFll)
            return false;
        c = static_cast<TColor>(static_cast<std::uint32_t>(v));
        return true;
    }
    const long long signedValue = negative ? -v : v;
    // Unsigned spellings of system colours ("2147483663") are accepted as the same number.
    if (signedValue < -2147483648ll || signedValue > 0xFFFFFFFFll)
        return false;
    c = static_cast<TColor>(static_cast<std::uint32_t>(signedValue & 0xFFFFFFFFll));
    return true;
}

} // namespace platform
