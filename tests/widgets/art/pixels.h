// Small readings of an image, shared by the art tests.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include <functional>
#include <set>

namespace pixels {

// A colour as 0xRRGGBB, alpha dropped, so sets of colours compare plainly.
constexpr unsigned rgb(int red, int green, int blue)
{
    return static_cast<unsigned>(red) << 16 | static_cast<unsigned>(green) << 8 | static_cast<unsigned>(blue);
}
unsigned at(const QImage& image, int x, int y);

std::set<unsigned> colours(const QImage& image);
// The smallest rectangle around the pixels that match, within region or the whole image.
QRect boundingBox(const QImage& image, const std::function<bool(QRgb)>& match);
QRect boundingBox(const QImage& image, const QRect& region, const std::function<bool(QRgb)>& match);
// The pixels reached from (x, y) through edge neighbours that pass.
std::set<std::pair<int, int>> flood(const QImage& image, int x, int y, const std::function<bool(QRgb)>& pass);

} // namespace pixels
