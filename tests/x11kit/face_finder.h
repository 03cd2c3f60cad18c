// Finding the face in a screenshot of the game window, by the pale skin that
// every face shares and no other element of the window has: the e2e tests
// follow it from jump to jump, the benchmark probe aims its clicks at it.
#pragma once

#include "x11kit/image.h"

#include <optional>

namespace x11kit {

// The face as a screenshot shows it: the box of its skin, and from that the
// corner and the centre of its picture, in pixels from the window's corner.
struct Face {
    Rect skin;
    Point corner() const;
    Point centre() const;
};

// Nothing when the face is out of sight.
std::optional<Face> findFace(const Image& shot);
// Whether two sightings show the face at one spot, whichever of its four
// pictures each shows.
bool sameSpot(const std::optional<Face>& a, const std::optional<Face>& b);

} // namespace x11kit
