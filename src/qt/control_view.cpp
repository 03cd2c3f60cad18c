/*
 * Turns a control's property changes into repaint requests to its host: the view refreshes its
 * caches, then compares its rectangle with the one it last kept, and repaints if either step finds
 * a change.
 */
#include "qt/control_view.h"

#include "qt/pixels.h"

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
    // Every empty rectangle becomes the null one that reach() tests for, so two different empty
    // ones never count as a move.
    if (now.isEmpty())
        now = QRect();
    if (now == painted_)
        return;
    painted_ = now;
    redraw();
}

void ControlView::redraw()
{
    const QRect now = drawn();
    for (const QRect& pixels : damage(reached_, now))
        host_.repaintArea(pixels);
    reached_ = now;
}

} // namespace qt
