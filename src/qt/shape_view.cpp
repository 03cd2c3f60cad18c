#include "qt/shape_view.h"

#include "qt/pixels.h"

#include <QPainter>

#include <algorithm>

namespace qt {

ShapeView::ShapeView(ControlHost& host, toolkit::Shape& shape)
    : ControlView(host, shape), shape_(shape), fill_(qtColor(shape.fillColor())), border_(qtColor(shape.borderColor()))
{
    relocate();
}

QRect ShapeView::paintArea() const
{
    const toolkit::Box& box = shape_.twips();
    if (box.width <= 0 || box.height <= 0)
        return {};
    QRect r = pixelRect(box);
    r.setWidth(std::max(r.width(), 1));
    r.setHeight(std::max(r.height(), 1));
    return r;
}

QRegion ShapeView::damage(const QRect& before, const QRect& now)
{
    // One colour all over: where it lay before and lies still, no pixel
    // changes.  The time bar shrinks by a strip at every tick, the Hit bar
    // at every click and tick.
    if (border_ == fill_ && !before.isNull() && !now.isNull())
        return QRegion(before) ^ now;
    return ControlView::damage(before, now);
}

void ShapeView::paintControl(QPainter& painter) const
{
    const QRect r = area();
    painter.fillRect(r, fill_);
    if (border_ == fill_)
        return;
    painter.setPen(border_);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace qt
