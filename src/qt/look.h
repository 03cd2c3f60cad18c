#pragma once

#include "qt/font_map.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include <functional>
#include <string>

namespace qt {

// What the views draw that the elements only name: the pictures by their
// ids, the fonts by their names, the window icon and the hand cursor.  The
// program supplies it, so these views know nothing of one game's art.
struct Look {
    std::function<QPixmap(const std::string& pictureId)> picture; // a picture box shows nothing for a null one
    FontMap fonts;
    QIcon windowIcon;
    QCursor handCursor;
};

} // namespace qt
