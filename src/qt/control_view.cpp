#include "qt/control_view.h"

#include "qt/pixels.h"

#include <QRegion>

using toolkit::Property;

namespace qt {

ControlView::ControlView(ControlHost& host, toolkit::Control& control) : host_(host), control_(control)
{
    control_.attach(this);
}

ControlView::~ControlView() { control_.attach(nullptr); }

void ControlView::changed(Property what)
{
    if (refresh(what))
        redraw();
    relocate();
    if (what == Property::Position || what == Property::Size || what == Property::Visible || what == Property::Cursor)
        host_.pointerTargetsMoved();
}

QRect ControlView::paintArea() const { return pixelRect(control_.twips()); }

void ControlView::relocate()
{
    QRect now = control_.visible() ? paintArea() : QRect();
    if (now.isEmpty())
        now = QRect();
    if (now == painted_)
        return;
    const QRect before = painted_;
    painted_ = now;
    // The time bar shrinks at every tick and the Hit bar at every click and
    // tick: only the strip they leave or newly cover changes.
    if (solid() && !before.isNull() && !now.isNull() && overhang().isNull()) {
        for (const QRect& changed : QRegion(before) ^ QRegion(now))
            host_.repaintArea(changed);
        reached_ = drawn();
        return;
    }
    redraw();
}

void ControlView::redraw()
{
    host_.repaintArea(reached_);
    reached_ = drawn();
    host_.repaintArea(reached_);
}

} // namespace qt
