#pragma once

#include "qt/control_view.h"

#include <QPixmap>

#include <string>

namespace qt {

// A picture box: its picture at the top left, unscaled, inside the optional
// sunken border.  Pixel art is drawn nearest-neighbour, so a face stays crisp
// on a screen that doubles every pixel.
class PictureView : public ControlView {
public:
    PictureView(ControlHost& host, toolkit::PictureBox& box);

    const QPixmap& pixmap() const { return pixmap_; }

protected:
    bool refresh(toolkit::Property what) override;
    void paintControl(QPainter& painter) const override;

private:
    bool takePicture();
    void paintBorder(QPainter& painter) const;

    toolkit::PictureBox& box_;
    std::string shownId_;
    // Shared with the window's copy: the target switches faces every few ticks.
    QPixmap pixmap_;
};

} // namespace qt
