// The face's skin box, and where its picture stands from that.
#include "tests/support/x11/face_finder.h"

#include <algorithm>
#include <cstdlib>

namespace x11kit {

namespace {
constexpr Rgb skin{251, 221, 130};

// Every face is 29 x 33 pixels and symmetric, its skin centred across the
// picture and reaching to within a pixel of its top; its lower edge differs
// from face to face.
constexpr int faceHalfWidth = 14, faceHalfHeight = 16, skinBelowTop = 1;
} // namespace

Point Face::corner() const { return {skin.x + skin.width / 2 - faceHalfWidth, skin.y - skinBelowTop}; }

Point Face::centre() const { return {corner().x + faceHalfWidth, corner().y + faceHalfHeight}; }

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

} // namespace x11kit
