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
// program supplies it, so these views know nothing of one game's art.  Each
// picture is asked for when first drawn, the icon once a window has asked to
// be mapped and the cursor when the pointer first needs it: nothing of the
// art stands between the start and the first window on screen.
struct Look {
    std::function<QPixmap(const std::string& pictureId)> picture; // a picture box shows nothing for a null one
    FontMap fonts;
    std::function<QIcon()> windowIcon;   // none: the platform's icon
    std::function<QCursor()> handCursor; // none: the pointing hand of the cursor theme

    QIcon icon() const { return windowIcon ? windowIcon() : QIcon(); }
    QCursor hand() const { return handCursor ? handCursor() : QCursor(Qt::PointingHandCursor); }
};

} // namespace qt
