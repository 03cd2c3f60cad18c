#include "qt/backing_image.h"

#include "qt/pixels.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace qt {

namespace {
// The pixels whose centres lie within the rectangle two points span.
QRect spanned(QPointF a, QPointF b)
{
    const QPoint topLeft(pixelEdge(std::min(a.x(), b.x())), pixelEdge(std::min(a.y(), b.y())));
    const QPoint end(pixelEdge(std::max(a.x(), b.x())), pixelEdge(std::max(a.y(), b.y())));
    return {topLeft, end - QPoint(1, 1)};
}

// Whether a flat-capped pen this wide, drawn from one corner of the
// rectangle to the other, covers the whole rectangle: of all its points the
// two corners off the line lie farthest from it.
bool coversSpan(QPointF a, QPointF b, int penWidth)
{
    const double w = std::abs(b.x() - a.x());
    const double h = std::abs(b.y() - a.y());
    return penWidth * penWidth * (w * w + h * h) >= 4 * (w * h) * (w * h);
}
} // namespace

BackingImage::BackingImage(QSize size, QColor background) : image_(size, QImage::Format_RGB32)
{
    image_.fill(background);
}

QRect BackingImage::draw(const toolkit::LineCommand& line)
{
    const double perPixel = toolkit::twipsPerPixel;
    const QPointF from(line.x1 / perPixel, line.y1 / perPixel);
    const QPointF to(line.x2 / perPixel, line.y2 / perPixel);
    const QColor color = qtColor(line.color);
    QRect reach = QRectF(from, to).normalized().toAlignedRect().adjusted(-line.penWidth, -line.penWidth, line.penWidth,
                                                                         line.penWidth);
    // Inside solid keeps the pen within the rectangle the two points span:
    // a band thinner than the pen covers exactly the rows whose centres it
    // holds, and none when it holds no centre.  A level or upright line
    // spans no area and is drawn as it is.
    const bool insideSolid = line.drawStyle == toolkit::DrawStyle::InsideSolid && from.x() != to.x() &&
                             from.y() != to.y();
    if (insideSolid) {
        reach = spanned(from, to);
        if (reach.isEmpty())
            return {};
        // A band no thicker than the pen, as the title's gradient draws:
        // setting its pixels gives what stroking would, for far less.  The
        // title draws 257 of them before it first shows.
        if (coversSpan(from, to, line.penWidth))
            return fill(reach & image_.rect(), color);
    }
    QPen pen(color);
    pen.setWidth(line.penWidth);
    pen.setCapStyle(Qt::FlatCap);
    QPainter painter(&image_);
    painter.setPen(pen);
    if (insideSolid)
        painter.setClipRect(reach);
    painter.drawLine(from, to);
    return reach & image_.rect();
}

QRect BackingImage::fill(QRect pixels, QColor color)
{
    // The image has no alpha channel: an opaque colour is stored as it is.
    const QRgb value = color.rgb();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + pixels.left(), row + pixels.right() + 1, value);
    }
    return pixels;
}

} // namespace qt
