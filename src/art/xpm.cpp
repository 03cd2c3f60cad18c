/*
 * Decodes XPM text into an image of the caller's pixel format, checking its size last.
 */
#include "art/xpm.h"

#include <QtGlobal>

namespace art {

QImage readXpm(std::string_view name, const char* const xpm[], QSize size, QImage::Format format)
{
    QImage image = QImage(xpm).convertToFormat(format);
    // Unreadable text gives a null image, still 0x0 after conversion, so this one test catches it
    // too.
    if (image.size() != size) {
        qFatal("The picture \"%.*s\" does not read as a %dx%d XPM image", int(name.size()), name.data(), size.width(),
               size.height());
    }
    return image;
}

} // namespace art
