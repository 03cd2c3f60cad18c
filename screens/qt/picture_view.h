#pragma once

#include "screens/qt/control_view.h"

#include <QPixmap>

#include <array>
#include <string>

namespace qt {

// A picture box: its picture at the top left, unscaled, inside the optional
// sunken border.  Pixel art is drawn nearest-neighbour, so a face stays crisp
// on a screen that doubles every pixel.
class PictureView : public ControlView {
public:
    PictureView(WindowView& host, toolkit::PictureBox& box);

    const QPixmap& pixmap() const { return pixmap_; }

protected:
    bool refresh(toolkit::Property what) override;
    void paintControl(QPainter& painter) const override;

private:
    bool takePicture();
    void paintBorder(QPainter& painter) const;

    toolkit::PictureBox& box_;
    std::string shownId_;
    QPixmap pixmap_;
    // The target switches among the four faces every few ticks.
    std::array<QPixmap, 4> faces_;
};

} // namespace qt
