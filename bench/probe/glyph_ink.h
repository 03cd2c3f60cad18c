// Whether a shot of a window shows text: the probe's eye for the first
// painted text.
#pragma once

#include "x11kit/image.h"

// Text's edges: pixels that differ strongly from their left neighbour, where
// a background (one colour, or a gradient running down) has none.
bool showsGlyphInk(const x11kit::Image& shot);
