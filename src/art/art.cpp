#include "art/art.h"

#include "art/images/bursting.xpm"
#include "art/images/calm.xpm"
#include "art/images/frantic.xpm"
#include "art/images/hand_cursor.xpm"
#include "art/images/icon.xpm"
#include "art/images/shouting.xpm"
#include "art/xpm.h"

#include <QBitmap>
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
    // Made once, as the icon is: every window and each hover share it.
    static const QCursor cursor = [] {
        // Built as a 1-bit image and mask, the way the hand is drawn; a bit is
        // set only where the mask is, so no pixel inverts the screen under it.
        const QImage image = cursorImage();
        QImage bits(image.size(), QImage::Format_Mono), mask(image.size(), QImage::Format_Mono);
        bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                const bool opaque = qAlpha(p) != 0;
                mask.setPixel(x, y, opaque ? 1 : 0);
                bits.setPixel(x, y, opaque && qGray(p) < 128 ? 1 : 0);
            }
        }
        const QPoint hot = cursorHotSpot();
        return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), hot.x(), hot.y());
    }();
    return cursor;
}

} // namespace art
