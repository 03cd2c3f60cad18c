#include "game_screen.h"

#include <algorithm>
#include <cmath>

namespace e2e::game_screen {

using x11kit::Image;
using x11kit::Rgb;

namespace {
constexpr Rgb skin{251, 221, 130};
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

// Every face is 29 x 33 pixels and symmetric, its skin centred across the
// picture and reaching to within a pixel of its top; its lower edge differs
// from face to face.
constexpr int faceHalfWidth = 14, faceHalfHeight = 16, skinBelowTop = 1;

Point Face::corner() const
{
    return {skin.x + skin.width / 2 - faceHalfWidth, skin.y - skinBelowTop};
}

Point Face::centre() const
{
    return {corner().x + faceHalfWidth, corner().y + faceHalfHeight};
}

std::optional<Face> findFace(const Image& shot)
{
    int left = shot.width(), top = shot.height(), right = -1, bottom = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.at(x, y) == skin) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    return Face{{left, top, right - left + 1, bottom - top + 1}};
}

bool sameSpot(const std::optional<Face>& a, const std::optional<Face>& b)
{
    if (!a || !b)
        return !a && !b;
    return std::abs(a->corner().x - b->corner().x) <= 1 && std::abs(a->corner().y - b->corner().y) <= 1;
}

int readHit(const Image& shot)
{
    const int end = rightmost(shot, hitYellow, hitBarTop, hitBarBottom, hitBarLeft);
    if (end < 0)
        return 0;
    if (end >= shot.width() - 1)
        return hitPastTheEdge;
    return int(std::lround((end - hitBarLeft) / pixelsPerHit));
}

int timeBarLength(const Image& shot)
{
    return rightmost(shot, timeBlue, timeBarTop, timeBarBottom, 0) + 1;
}

} // namespace e2e::game_screen
