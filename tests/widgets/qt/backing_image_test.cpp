// An inside-solid line keeps its pen within the rectangle its two points
// span.  Where the pen is as thick as that band or thicker, the backing image
// fills the band instead of stroking: the pixels must be those that stroking
// the line and cutting it at the band would give.
#include "qt/backing_image.h"
#include "qt/pixels.h"

#include "toolkit/window.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

constexpr double perPixel = toolkit::twipsPerPixel;

struct Band {
    const char* name;
    double x1, y1, x2, y2; // pixels
    int penWidth;
};

const Band bands[] = {
    // As the title's gradient: 512 units down 210 pixels, a band 2 units high.
    {"TitleBand", 0, 2 * 0.41015625 * 7, 2835, 2 * 0.41015625 * 8, 2},
    {"OnePixelHighPenTwo", 0, 10, 60, 11, 2},
    {"HalfPixelOffset", 0.5, 10.5, 40.5, 12.5, 2},
    {"AsHighAsThePen", 3, 20, 50, 23, 3},
    {"ShortAndSteep", 10, 5, 12, 40, 2},
    {"ThickerThanThePen", 5, 5, 60, 30, 2},
    {"Square", 10, 10, 40, 40, 4},
    {"Backwards", 60, 12, 0, 10, 3},
};

void PrintTo(const Band& band, std::ostream* out) { *out << band.name; }

class BandTest : public ::testing::TestWithParam<Band> {};

TEST_P(BandTest, HasThePixelsOfTheStrokedLineCutAtItsBand)
{
    const Band& band = GetParam();
    const QColor background(0, 0, 0);
    qt::BackingImage image(QSize(64, 48), background);
    const toolkit::LineCommand line{band.x1 * perPixel,
                                    band.y1 * perPixel,
                                    band.x2 * perPixel,
                                    band.y2 * perPixel,
                                    0xC80000,
                                    band.penWidth,
                                    toolkit::DrawStyle::InsideSolid};
    const QRect changed = image.draw(line);
    const QColor colour = qt::qtColor(line.color);

    // Stroked by Qt with a flat-capped pen, cut at the pixels whose centres
    // lie inside the band.
    QImage stroked(QSize(64, 48), QImage::Format_RGB32);
    stroked.fill(background);
    {
        QPainter painter(&stroked);
        QPen pen(colour);
        pen.setWidth(band.penWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setClipRect(QRect(
            QPoint(qt::pixelEdge(std::min(band.x1, band.x2)), qt::pixelEdge(std::min(band.y1, band.y2))),
            QPoint(qt::pixelEdge(std::max(band.x1, band.x2)) - 1, qt::pixelEdge(std::max(band.y1, band.y2)) - 1)));
        painter.drawLine(QPointF(band.x1, band.y1), QPointF(band.x2, band.y2));
    }
    EXPECT_EQ(image.image(), stroked);
    int missed = 0;
    for (int y = 0; y < stroked.height(); ++y)
        for (int x = 0; x < stroked.width(); ++x)
            missed += stroked.pixel(x, y) != background.rgb() && !changed.contains(x, y);
    EXPECT_EQ(missed, 0) << "pixels drawn outside the area given to repaint";
}

INSTANTIATE_TEST_SUITE_P(BackingImage, BandTest, ::testing::ValuesIn(bands),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
