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
    QPainter painter(&image_);
    return draw(painter, line);
}

void BackingImage::draw(const std::vector<toolkit::LineCommand>& lines)
{
    QPainter painter(&image_);
    for (const toolkit::LineCommand& line : lines)
        draw(painter, line);
}

QRect BackingImage::draw(QPainter& painter, const toolkit::LineCommand& line)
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
        // filling it gives what stroking would, for far less.  The title
        // draws 257 of them before it first shows.
        if (coversSpan(from, to, line.penWidth)) {
            painter.fillRect(reach, color);
            return reach & image_.rect();
        }
    }
    QPen pen(color);
    pen.setWidth(line.penWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.save();
    painter.setPen(pen);
    if (insideSolid)
        painter.setClipRect(reach);
    painter.drawLine(from, to);
    painter.restore();
    return reach & image_.rect();
}

} // namespace qt
