#pragma once

#include "toolkit/color.h"
#include "toolkit/controls.h"
#include "toolkit/units.h"

#include <QColor>
#include <QPointF>
#include <QRect>

#include <cmath>

// Twips to pixels for painting and hit testing alike.  A pixel belongs to an
// element when its centre lies inside the element's exact rectangle, so what
// is drawn and what takes the click are always the same pixels.
namespace qt {

// The first pixel whose centre lies at or past an edge, in pixels.
inline int pixelEdge(double pixels) { return int(std::ceil(pixels - 0.5)); }

inline int twipsEdge(float twips) { return pixelEdge(double(twips) / toolkit::twipsPerPixel); }

inline QRect pixelRect(const toolkit::Box& box)
{
    const int left = twipsEdge(box.left);
    const int top = twipsEdge(box.top);
    return {QPoint(left, top), QPoint(twipsEdge(box.left + box.width) - 1, twipsEdge(box.top + box.height) - 1)};
}

// The centre of the pixel under a pointer position, in twips.
inline QPointF twipsAt(QPoint pixel)
{
    return {(pixel.x() + 0.5) * toolkit::twipsPerPixel, (pixel.y() + 0.5) * toolkit::twipsPerPixel};
}

inline QColor qtColor(toolkit::Color color) { return QColor(color.red(), color.green(), color.blue()); }

inline int twipsToWholePixels(float twips) { return int(std::lround(twips / toolkit::twipsPerPixel)); }

} // namespace qt
