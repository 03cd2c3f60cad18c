/*
 * Paints a picture box from a pixmap that its host supplies by the picture's id. refresh() swaps
 * that pixmap when the picture changes, and paintControl() draws from it without asking the host
 * again.
 */
#include "qt/picture_view.h"

#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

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
    // An id whose pixmap came back null is asked for again at the next change of picture.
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
    // With a border, a 40 × 30 box leaves 36 × 26 from (2, 2); a 32 × 32 picture then shows its
    // top 32 × 26 pixels.
    painter.drawPixmap(inside.topLeft(), pixmap_, source);
}

void PictureView::paintBorder(QPainter& painter) const
{
    // The classic sunken panel in its fixed greys, whatever the desktop's palette.
    static const QPalette greys = [] {
        QPalette palette;
        palette.setColor(QPalette::Dark, QColor(128, 128, 128));
        palette.setColor(QPalette::Shadow, QColor(64, 64, 64));
        palette.setColor(QPalette::Midlight, QColor(212, 208, 200));
        palette.setColor(QPalette::Light, QColor(255, 255, 255));
        return palette;
    }();
    // No fill brush is given, so only the panel's edges are drawn.
    qDrawWinPanel(&painter, area(), greys, true);
}

} // namespace qt
