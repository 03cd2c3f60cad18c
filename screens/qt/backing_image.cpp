#include "screens/qt/backing_image.h"

#include "screens/qt/pixels.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace qt {

namespace {
// The pixels whose centres lie within the rectangle two points span.
QRect spanned(QPointF a, QPointF b)
{
    const QPoint topLeft(pixelEdge(std::min(a.x(), b.x())), pixelEdge(std::min(a.y(), b.y())));
    const QPoint end(pixelEdge(std::max(a.x(), b.x())), pixelEdge(std::max(a.y(), b.y())));
    return {topLeft, end - QPoint(1, 1)};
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
    QPen pen(qtColor(line.color));
    pen.setWidth(line.penWidth);
    pen.setCapStyle(Qt::FlatCap);

    QPainter painter(&image_);
    painter.setPen(pen);
    QRect reach = QRectF(from, to).normalized().toAlignedRect().adjusted(-line.penWidth, -line.penWidth, line.penWidth,
                                                                         line.penWidth);
    // Inside solid keeps the pen within the rectangle the two points span:
    // a band thinner than the pen covers exactly the rows whose centres it
    // holds, and none when it holds no centre.  A level or upright line
    // spans no area and is drawn as it is.
    if (line.drawStyle == toolkit::DrawStyle::InsideSolid && from.x() != to.x() && from.y() != to.y()) {
        reach = spanned(from, to);
        if (reach.isEmpty())
            return {};
        painter.setClipRect(reach);
    }
    painter.drawLine(from, to);
    return reach & image_.rect();
}

} // namespace qt
