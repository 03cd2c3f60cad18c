#include "art/art.h"

#include "art/images/bursting.xpm"
#include "art/images/calm.xpm"
#include "art/images/frantic.xpm"
#include "art/images/hand_cursor.xpm"
#include "art/images/icon.xpm"
#include "art/images/shouting.xpm"

#include <QBitmap>
#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <system_error>

namespace art {
namespace {

// The XPM text is C: each file defines its picture as an array of lines.
struct Picture {
    std::string_view name;
    const char* const* xpm;
};
constexpr std::array pictures{Picture{"calm", calm_xpm},       Picture{"shouting", shouting_xpm},
                              Picture{"frantic", frantic_xpm}, Picture{"bursting", bursting_xpm},
                              Picture{"icon", icon_xpm},       Picture{"hand_cursor", hand_cursor_xpm}};

// Reads a picture's XPM text as the pictures here write it: one character a
// pixel, colours as #RRGGBB or None.  Qt's general XPM reader would parse it
// through sscanf and a colour-name lookup, and hand back ARGB32 that a pixmap
// then converts again; these pixels go straight into the format asked for,
// which is RGB32, ARGB32 or ARGB32_Premultiplied (the same bits where every
// pixel is opaque or transparent).
QImage decode(const char* const* xpm, QImage::Format format)
{
    const std::string_view header(xpm[0]);
    const char* at = header.data();
    const char* const end = at + header.size();
    int values[4] = {}; // width, height, colours, characters a pixel
    for (int& value : values) {
        while (at != end && *at == ' ')
            ++at;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc())
            return {};
        at = next;
    }
    const auto [width, height, colours, perPixel] = values;
    if (perPixel != 1 || width <= 0 || height <= 0)
        return {};

    const QRgb opaque = format == QImage::Format_RGB32 ? 0xff000000u : 0;
    std::array<QRgb, 256> palette{}; // None: transparent
    for (int i = 1; i <= colours; ++i) {
        const std::string_view line(xpm[i]);
        const auto hash = line.find('#');
        unsigned rgb = 0;
        if (hash != std::string_view::npos)
            std::from_chars(line.data() + hash + 1, line.data() + line.size(), rgb, 16);
        palette[static_cast<unsigned char>(line.front())] = hash != std::string_view::npos ? 0xff000000u | rgb : opaque;
    }
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = palette[static_cast<unsigned char>(row[x])];
    }
    return image;
}

QImage load(std::string_view name, QImage::Format format)
{
    const auto found = std::find_if(pictures.begin(), pictures.end(),
                                    [name](const Picture& p) { return p.name == name; });
    return found == pictures.end() ? QImage() : decode(found->xpm, format);
}

// Loaded once; QImage copies share the pixels.
const std::array<QImage, faces.size()>& faceImages()
{
    static const std::array<QImage, faces.size()> images = [] {
        std::array<QImage, faces.size()> loaded;
        for (Face face : faces)
            loaded[static_cast<std::size_t>(face)] = load(faceId(face), QImage::Format_RGB32);
        return loaded;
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

QImage iconImage()
{
    static const QImage image = load("icon", QImage::Format_ARGB32_Premultiplied);
    return image;
}

QImage iconImage(int size) { return nearestScaled(iconImage(), size, size); }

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
    static const QImage image = load("hand_cursor", QImage::Format_ARGB32_Premultiplied);
    return image;
}

QPoint cursorHotSpot() { return {6, 0}; }

QCursor handCursor()
{
    // Built as a 1-bit image and mask, the way the hand is drawn; a bit is set only
    // where the mask is, so no pixel inverts the screen under the cursor.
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
}

QImage nearestScaled(const QImage& image, int width, int height)
{
    // Pixels are copied whole, so any 32-bit format keeps its own.
    const bool wholePixels = image.depth() == 32;
    const QImage source = wholePixels ? image : image.convertToFormat(QImage::Format_ARGB32);
    QImage scaled(width, height, source.format());
    for (int y = 0; y < height; ++y) {
        // Sample at the centre of each target pixel, so a shrink keeps every other pixel evenly.
        const int sy = (2 * y + 1) * source.height() / (2 * height);
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        auto* to = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = from[(2 * x + 1) * source.width() / (2 * width)];
    }
    return scaled;
}

} // namespace art
