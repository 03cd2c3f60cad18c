#include "tests/e2e/game_screen.h"

#include <algorithm>
#include <cmath>

namespace e2e::game_screen {

using namespace x11kit;

namespace {
constexpr Rgb hitYellow{255, 255, 0};
constexpr Rgb timeBlue{0, 0, 255};

// Hit bar: 2640 twips down, 255 high, from 480 across; 200 twips per Hit.
constexpr int hitBarTop = 176, hitBarBottom = 192, hitBarLeft = 32;
constexpr double pixelsPerHit = 200.0 / 15.0;
// Time bar: 3000 twips down, 135 high, from the left edge.
constexpr int timeBarTop = 200, timeBarBottom = 208;

// The rightmost column in the rows that holds the colour, or -1. Texts drawn
// over a bar (the Hit counter, the rank word, "Time") blend with its colour
// and never hide its right end in every row.
int rightmost(const Image& shot, Rgb colour, int top, int bottom, int left)
{
    for (int x = shot.width() - 1; x >= left; --x)
        for (int y = top; y <= std::min(bottom, shot.height() - 1); ++y)
            if (shot.at(x, y) == colour)
                return x;
    return -1;
}
} // namespace

int readHit(const Image& shot)
{
    const int end = rightmost(shot, hitYellow, hitBarTop, hitBarBottom, hitBarLeft);
    if (end < 0)
        return 0;
    if (end >= shot.width() - 1)
        return hitPastTheEdge;
    return int(std::lround((end - hitBarLeft) / pixelsPerHit));
}

int timeBarLength(const Image& shot) { return rightmost(shot, timeBlue, timeBarTop, timeBarBottom, 0) + 1; }

} // namespace e2e::game_screen
