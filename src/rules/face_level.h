#pragma once

#include "rules/game_elements.h"

namespace rules {

// The face on the target and the colour of the small Hit text follow the Hit.
// A click changes them only from Hit 2 up; a clock tick sets them always.
void showClickFace(GameElements& e, double hit);
void showTickFace(GameElements& e, double hit);

} // namespace rules
