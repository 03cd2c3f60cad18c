#pragma once

#include "screens/toolkit/controls.h"
#include "screens/toolkit/element.h"

#include <QRect>

class QPainter;

namespace qt {

class WindowView;

// Shows one control inside its window's widget.  Controls are not widgets of
// their own: the window paints them all, in drawing order, and a control
// only asks for the pixels it covers to be repainted when it changes.
class ControlView : public toolkit::ElementObserver {
public:
    ControlView(WindowView& host, toolkit::Control& control);
    ~ControlView() override;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    void changed(toolkit::Property what) final;

    toolkit::Control& control() const { return control_; }
    // The pixels the control covers now; empty while it is hidden.
    const QRect& area() const { return painted_; }
    void paint(QPainter& painter) const { paintControl(painter); }

protected:
    // Brings cached fonts, texts or pictures up to date; true when what the
    // control shows changed in place.
    virtual bool refresh(toolkit::Property what) = 0;
    virtual QRect paintArea() const;
    virtual void paintControl(QPainter& painter) const = 0;
    // Call at the end of a derived constructor, once the caches are filled.
    void relocate();

private:
    WindowView& host_;
    toolkit::Control& control_;
    QRect painted_;
};

} // namespace qt
