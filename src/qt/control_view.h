#pragma once

#include "toolkit/controls.h"
#include "toolkit/element.h"

#include <QMargins>
#include <QPixmap>
#include <QRect>
#include <QRegion>

#include <string>

class QPainter;

namespace qt {

struct Look;

// What a control view needs of the window that shows it.
class ControlHost {
public:
    virtual ~ControlHost() = default;
    // The control's pixels changed.
    virtual void repaintArea(const QRect& pixels) = 0;
    // What lies under the pointer may have changed.
    virtual void pointerTargetsMoved() = 0;
    virtual const Look& look() const = 0;
    // The picture with this id, made once per window.
    virtual const QPixmap& picture(const std::string& id) = 0;
};

// Shows one control inside its window's widget.  Controls are not widgets of
// their own: the window paints them all, in drawing order, and a control
// only asks for the pixels it covers to be repainted when it changes.
class ControlView : public toolkit::ElementObserver {
public:
    ControlView(ControlHost& host, toolkit::Control& control);
    ~ControlView() override;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    void changed(toolkit::Property what) final;

    toolkit::Control& control() const { return control_; }
    // The pixels the control covers now; empty while it is hidden.
    const QRect& area() const { return painted_; }
    // The pixels its drawing may reach, which a repaint of it covers.
    QRect reach() const { return painted_.isNull() ? QRect() : painted_.marginsAdded(overhang()); }
    void paint(QPainter& painter) const { paintControl(painter); }

protected:
    // Brings cached fonts, texts or pictures up to date; true when what the
    // control shows changed in place.
    virtual bool refresh(toolkit::Property what) = 0;
    virtual QRect paintArea() const;
    // How far the drawing may reach past the area: a text's antialiased
    // edges and bold strokes.
    virtual QMargins overhang() const { return {}; }
    virtual void paintControl(QPainter& painter) const = 0;
    // The pixels its drawing reaches as it stands, within its reach.
    virtual QRect drawn() const { return reach(); }
    // The pixels a change repaints, from what the control drew when it was
    // last repainted and what it draws now: all of both, unless the view
    // knows which of them changed.
    virtual QRegion damage(const QRect& before, const QRect& now) { return QRegion(before) + now; }
    // Call at the end of a derived constructor, once the caches are filled.
    void relocate();
    ControlHost& host() const { return host_; }

private:
    void redraw();

    ControlHost& host_;
    toolkit::Control& control_;
    QRect painted_;
    QRect reached_; // what it drew when last asked to be repainted
};

} // namespace qt
