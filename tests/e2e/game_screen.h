#pragma once

#include "rules/clock.h"
#include "toolkit/units.h"
#include "x11kit/face_finder.h"
#include "x11kit/image.h"

// Reading the game window's state off a screenshot of its client area, in
// pixels (twips / 15) from its top-left corner; the face is the kit's to find.
namespace e2e::game_screen {

// The Hit that the yellow Hit bar shows. A bar that runs past the right edge
// (a Hit of 12 or more) reads as hitPastTheEdge.
int readHit(const x11kit::Image& shot);
constexpr int hitPastTheEdge = 12;

// How far the blue time bar reaches from the left edge, in pixels; 0 when empty.
int timeBarLength(const x11kit::Image& shot);
constexpr int fullTimeBar = int(rules::timeBarFullWidth / toolkit::twipsPerPixel);

} // namespace e2e::game_screen
