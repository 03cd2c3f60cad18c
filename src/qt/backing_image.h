#pragma once

#include "toolkit/window.h"

#include <QColor>
#include <QImage>

#include <vector>

class QPainter;

namespace qt {

// What a window has drawn with AutoRedraw on: kept in an image the size of
// its client area, which the window paints before its controls.
class BackingImage {
public:
    BackingImage(QSize size, QColor background);

    const QImage& image() const { return image_; }
    // Draws one line and returns the pixels it may have changed.
    QRect draw(const toolkit::LineCommand& line);
    // Draws the lines in order, all with one painter.
    void draw(const std::vector<toolkit::LineCommand>& lines);

private:
    QRect draw(QPainter& painter, const toolkit::LineCommand& line);

    QImage image_;
};

} // namespace qt
