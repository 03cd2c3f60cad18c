// Small helpers shared by the view tests: the pixel of a point in twips, a
// click QTest can make, a grab, and a clock that never moves.
#pragma once

#include "qt/window_view.h"

#include "toolkit/units.h"

#include <QImage>
#include <QPoint>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>

namespace viewtest {

// The pixel whose centre is nearest a point given in twips.
inline QPoint pixelAt(float xTwips, float yTwips)
{
    return {int(xTwips / toolkit::twipsPerPixel), int(yTwips / toolkit::twipsPerPixel)};
}

// QTest takes (0, 0) for "the widget's centre": that pixel cannot be clicked.
inline void click(QWidget& widget, QPoint pixel)
{
    EXPECT_FALSE(pixel.isNull()) << "QTest would click the centre instead";
    QTest::mouseClick(&widget, Qt::LeftButton, {}, pixel);
}

inline QImage grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A clock that never moves, so that placements repeat from run to run.
inline std::uint64_t stoppedClock() { return 42; }

} // namespace viewtest
