#pragma once

#include "screens/qt/font_map.h"
#include "screens/qt/look.h"

namespace app {

// The fonts the windows name, mapped onto the proportional Japanese fonts a
// Linux desktop has.
qt::FontMap gameFonts();

// The game's art and fonts, as the Qt views draw them.  Needs a QGuiApplication.
qt::Look gameLook();

} // namespace app
