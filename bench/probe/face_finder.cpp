/*
 * Scans the picture once and returns the midpoint of the box around every pixel that equals skin.
 */
#include "face_finder.h"

#include <algorithm>

namespace faceFinder {

std::optional<Point> centre(const std::vector<std::uint32_t>& pixels, int width, int height)
{
    // The box starts inside out, so the first match sets all four sides; right stays -1 without
    // one.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] != skin)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0)
        return std::nullopt;
    return Point{(left + right) / 2, (top + bottom) / 2};
}

} // namespace faceFinder
