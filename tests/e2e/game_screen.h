#pragma once

#include "tests/support/x11/image.h"
#include "tests/support/x11/x_connection.h"

#include <optional>

// Reading the game window's state off a screenshot of its client area, in
// pixels (twips / 15) from its top-left corner.
namespace e2e::game_screen {

struct Point {
    int x = 0;
    int y = 0;
};

// The face as a screenshot shows it: the box of its pale skin, the one
// colour no other element has, and from that the corner of its picture.
struct Face {
    x11kit::Rect skin;
    Point corner() const;
    Point centre() const;
};

// Nothing when the face is out of sight.
std::optional<Face> findFace(const x11kit::Image& shot);
// Whether two sightings show the face at one spot, whichever of its four
// pictures each shows.
bool sameSpot(const std::optional<Face>& a, const std::optional<Face>& b);

// The Hit that the yellow Hit bar shows. A bar that runs past the right edge
// (a Hit of 12 or more) reads as hitPastTheEdge.
int readHit(const x11kit::Image& shot);
constexpr int hitPastTheEdge = 12;

// How far the blue time bar reaches from the left edge, in pixels; 0 when empty.
int timeBarLength(const x11kit::Image& shot);
constexpr int fullTimeBar = 186; // 2800 twips

} // namespace e2e::game_screen
