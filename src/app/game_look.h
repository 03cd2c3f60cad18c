#pragma once

#include "qt/font_map.h"
#include "qt/look.h"

#include <QString>

#include <vector>

namespace app {

// The proportional Japanese font families the game draws with, best first,
// and the Debian package that brings each.
struct JapaneseFamily {
    QString family;
    QString package;
};
const std::vector<JapaneseFamily>& gothicFamilies();
const std::vector<JapaneseFamily>& minchoFamilies();

// The fonts the windows name, mapped onto the proportional Japanese fonts a
// Linux desktop has.
qt::FontMap gameFonts();

// The game's art and fonts, as the Qt views draw them.  Needs a QGuiApplication.
qt::Look gameLook();

} // namespace app
