#pragma once

#include "qt/control_view.h"

#include <QColor>

namespace qt {

// A filled rectangle with a one-pixel outline.  A bar narrower than a pixel
// still shows as one pixel, as long as its width is above zero.
class ShapeView : public ControlView {
public:
    ShapeView(ControlHost& host, toolkit::Shape& shape);

protected:
    bool refresh(toolkit::Property) override { return false; }
    QRect paintArea() const override;
    void paintControl(QPainter& painter) const override;
    QRegion damage(const QRect& before, const QRect& now) override;

private:
    toolkit::Shape& shape_;
    QColor fill_;
    QColor border_;
};

} // namespace qt
