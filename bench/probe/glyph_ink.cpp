#include "bench/probe/glyph_ink.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Antialiased text has edges of this contrast and more, in black on grey as
// in white or yellow on blue; a few such pixels are a glyph, not a stray.
constexpr int edgeContrast = 96;
constexpr int inkPixels = 12;

int contrast(x11kit::Rgb a, x11kit::Rgb b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
} // namespace

bool showsGlyphInk(const x11kit::Image& shot)
{
    int edges = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 1; x < shot.width(); ++x)
            if (contrast(shot.at(x, y), shot.at(x - 1, y)) >= edgeContrast && ++edges >= inkPixels)
                return true;
    return false;
}
