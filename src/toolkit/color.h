#pragma once

#include <algorithm>
#include <cstdint>
#include <iosfwd>

namespace toolkit {

// A colour as the game stores and compares it: packed as 0x00BBGGRR.
struct Color {
    std::uint32_t packed = 0;

    constexpr int red() const { return static_cast<int>(packed & 0xFF); }
    constexpr int green() const { return static_cast<int>(packed >> 8 & 0xFF); }
    constexpr int blue() const { return static_cast<int>(packed >> 16 & 0xFF); }

    friend constexpr bool operator==(Color, Color) = default;
};

// Packs a colour; a part above 255 counts as 255 (and one below 0 as 0).
constexpr Color RGB(int red, int green, int blue)
{
    auto part = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    return {part(red) | part(green) << 8 | part(blue) << 16};
}

// "RGB(255, 0, 128)": a failing test names the colour by its parts.
std::ostream& operator<<(std::ostream& out, Color color);

// The pure colours the game paints with, each part either 0 or 255.  A colour
// that is one element's own design value is written at that element.
namespace colors {
inline constexpr Color black = RGB(0, 0, 0);
inline constexpr Color white = RGB(255, 255, 255);
inline constexpr Color red = RGB(255, 0, 0);
inline constexpr Color green = RGB(0, 255, 0);
inline constexpr Color blue = RGB(0, 0, 255);
inline constexpr Color yellow = RGB(255, 255, 0);
inline constexpr Color cyan = RGB(0, 255, 255);
inline constexpr Color magenta = RGB(255, 0, 255);
} // namespace colors

} // namespace toolkit
