#pragma once

#include "screens/toolkit/controls.h"

#include <QFont>

namespace qt {

// Maps the Japanese font names the windows ask for onto the proportional
// Japanese fonts a Linux desktop has.  Call once, before the first window.
void installFontSubstitutions();

// Sizes are points meant at 96 dpi, so a 9-point line is 12 pixels whatever
// the screen claims: the windows' design boxes were laid out that way.
int pixelSizeFor(float points);

// The Qt font of a label; no name means the default, a proportional Gothic.
QFont qtFont(const toolkit::Font& font);

} // namespace qt
