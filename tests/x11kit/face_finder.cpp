// The face's skin box, and where its picture stands from that.
#include "x11kit/face_finder.h"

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
    const auto skinArea = boundsOf(
        shot, [](Rgb pixel) { return pixel == skin; }, 0, shot.height());
    if (!skinArea)
        return std::nullopt;
    return Face{*skinArea};
}

bool sameSpot(const std::optional<Face>& a, const std::optional<Face>& b)
{
    if (!a || !b)
        return !a && !b;
    return std::abs(a->corner().x - b->corner().x) <= 1 && std::abs(a->corner().y - b->corner().y) <= 1;
}

} // namespace x11kit
