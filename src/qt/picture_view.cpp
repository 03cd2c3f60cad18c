#include "qt/picture_view.h"

#include <QPainter>

using toolkit::Property;

namespace qt {

namespace {
constexpr int borderWidth = 2;
}

PictureView::PictureView(ControlHost& host, toolkit::PictureBox& box) : ControlView(host, box), box_(box)
{
    takePicture();
    relocate();
}

bool PictureView::refresh(Property what) { return what == Property::Picture && takePicture(); }

bool PictureView::takePicture()
{
    const std::string& id = box_.picture().id;
    if (id == shownId_ && !pixmap_.isNull())
        return false;
    shownId_ = id;
    pixmap_ = host().picture(id);
    return true;
}

void PictureView::paintControl(QPainter& painter) const
{
    QRect inside = area();
    if (box_.border()) {
        paintBorder(painter);
        inside.adjust(borderWidth, borderWidth, -borderWidth, -borderWidth);
    }
    if (pixmap_.isNull() || inside.isEmpty())
        return;
    // Cut off at the box's edge rather than scaled into it.
    const QRect source(QPoint(0, 0), inside.size().boundedTo(pixmap_.size()));
    painter.drawPixmap(inside.topLeft(), pixmap_, source);
}

void PictureView::paintBorder(QPainter& painter) const
{
    const QRect r = area();
    const QColor shadow(128, 128, 128), dark(64, 64, 64), light(212, 208, 200), white(255, 255, 255);
    auto frame = [&](QRect edge, const QColor& topLeft, const QColor& bottomRight) {
        painter.fillRect(edge.left(), edge.top(), edge.width(), 1, topLeft);
        painter.fillRect(edge.left(), edge.top(), 1, edge.height(), topLeft);
        painter.fillRect(edge.left(), edge.bottom(), edge.width(), 1, bottomRight);
        painter.fillRect(edge.right(), edge.top(), 1, edge.height(), bottomRight);
    };
    frame(r, shadow, white);
    frame(r.adjusted(1, 1, -1, -1), dark, light);
}

} // namespace qt
