#pragma once

#include "screens/toolkit/controls.h"

// The four faces by the names the art knows them by; all are 29 x 33 pixels.
namespace windows::faces {
inline const toolkit::Picture calm{"calm", 29, 33};         // Hit 0
inline const toolkit::Picture shouting{"shouting", 29, 33}; // Hit 1 to 4
inline const toolkit::Picture frantic{"frantic", 29, 33};   // Hit 5 to 9
inline const toolkit::Picture bursting{"bursting", 29, 33}; // Hit 10 and more
} // namespace windows::faces
