#include "art/art.h"

#include "art/images/bursting.xpm"
#include "art/images/calm.xpm"
#include "art/images/frantic.xpm"
#include "art/images/hand_cursor.xpm"
#include "art/images/icon.xpm"
#include "art/images/shouting.xpm"
#include "art/xpm.h"

#include <QtGlobal>

#include <array>
#include <string_view>

namespace art {
namespace {

// The XPM text is C: each file defines its picture as an array of lines.
// Indexed by Face, as faceIds is.
constexpr std::array<const char* const*, faces.size()> faceXpms{calm_xpm, shouting_xpm, frantic_xpm, bursting_xpm};
constexpr QSize faceSize(faceWidth, faceHeight);
constexpr QSize iconSize(32, 32), cursorSize(32, 32);

// Read once; QImage copies share the pixels.
const std::array<QImage, faces.size()>& faceImages()
{
    static const std::array<QImage, faces.size()> images = [] {
        std::array<QImage, faces.size()> read;
        for (Face face : faces) {
            const auto at = static_cast<std::size_t>(face);
            read[at] = readXpm(faceId(face), faceXpms[at], faceSize, QImage::Format_RGB32);
        }
        return read;
    }();
    return images;
}

} // namespace

std::optional<Face> faceById(std::string_view id)
{
    for (Face face : faces) {
        if (faceId(face) == id)
            return face;
    }
    return std::nullopt;
}

QImage faceImage(Face face) { return faceImages()[static_cast<std::size_t>(face)]; }

QPixmap facePixmap(Face face) { return QPixmap::fromImage(faceImage(face)); }

QPixmap facePixmap(std::string_view id)
{
    const std::optional<Face> face = faceById(id);
    if (!face)
        qFatal("No face has the id \"%.*s\"", int(id.size()), id.data());
    return facePixmap(*face);
}

QImage iconImage()
{
    static const QImage image = readXpm("icon", icon_xpm, iconSize, QImage::Format_ARGB32_Premultiplied);
    return image;
}

QImage iconImage(int size)
{
    // Qt's fast transformation samples the nearest pixel and never blends, as pixel art wants.
    return iconImage().scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QIcon windowIcon()
{
    // Made once: the program and each of its windows share these pixmaps
    // rather than each holding every size of its own.
    static const QIcon icon = [] {
        QIcon sizes;
        for (int size : windowIconSizes)
            sizes.addPixmap(QPixmap::fromImage(iconImage(size)));
        return sizes;
    }();
    return icon;
}

QImage cursorImage()
{
    static const QImage image = readXpm("hand_cursor", hand_cursor_xpm, cursorSize,
                                        QImage::Format_ARGB32_Premultiplied);
    return image;
}

QPoint cursorHotSpot() { return {6, 0}; }

QCursor handCursor()
{
    // Made once, as the icon is: every window and each hover share it.  An
    // ARGB pixmap shows on every platform: Qt's Wayland platform draws no
    // cursor made of two bitmaps, and on X11 Qt sends these very pixels.
    static const QCursor cursor(QPixmap::fromImage(cursorImage()), cursorHotSpot().x(), cursorHotSpot().y());
    return cursor;
}

} // namespace art
