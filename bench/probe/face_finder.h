#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Finds the target in a picture of the game window by the skin colour that
// every face shares and nothing else in the window uses.
namespace faceFinder {

struct Point {
    int x, y;
};

inline constexpr std::uint32_t skin = 0xFBDD82;

// The centre of the face's skin, in window pixels; none when no face shows.
std::optional<Point> centre(const std::vector<std::uint32_t>& pixels, int width, int height);

} // namespace faceFinder
