// The image readings of pixels.h.
#include "tests/widgets/art/pixels.h"

#include <vector>

namespace pixels {

// The mask drops the alpha byte, so an opaque white pixel, 0xFFFFFFFF, reads as 0xFFFFFF and
// equals rgb(255, 255, 255).
unsigned at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

std::set<unsigned> colours(const QImage& image)
{
    std::set<unsigned> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found.insert(at(image, x, y));
    }
    return found;
}

QRect boundingBox(const QImage& image, const std::function<bool(QRgb)>& match)
{
    return boundingBox(image, image.rect(), match);
}

QRect boundingBox(const QImage& image, const QRect& region, const std::function<bool(QRgb)>& match)
{
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel; without a
    // match it stays null, which callers test with isNull().
    QRect box;
    // Clipping keeps pixel() inside the image; a region wholly outside leaves no rows to visit.
    const QRect area = region.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (match(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

std::set<std::pair<int, int>> flood(const QImage& image, int x, int y, const std::function<bool(QRgb)>& pass)
{
    std::set<std::pair<int, int>> reached;
    std::vector<std::pair<int, int>> todo{{x, y}};
    while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        // The bounds test must come first, as pixel() needs a valid position. A pixel can be
        // queued by several neighbours, so the reached test keeps the loop finite. A start that
        // fails gives an empty set.
        if (!image.rect().contains(px, py) || reached.count({px, py}) || !pass(image.pixel(px, py)))
            continue;
        reached.insert({px, py});
        todo.insert(todo.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
    return reached;
}

} // namespace pixels
