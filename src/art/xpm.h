#pragma once

#include <QImage>
#include <QSize>

#include <string_view>

namespace art {

// A picture's XPM text as Qt's XPM reader reads it, in the format its users
// draw with.  A picture that does not read at its size would show as a blank,
// so the program stops there with the picture's name.
QImage readXpm(std::string_view name, const char* const xpm[], QSize size, QImage::Format format);

} // namespace art
