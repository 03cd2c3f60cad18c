// A glyph struck across keeps, for each shift, the brightest of the glyph
// shifted right by every amount up to it, the glyph a straight line between
// whole pixels: the strikes a bold search tries in any order, whole and in
// between, all come out as that says, and so does their ink.
#include "qt/bold_coverage.h"

#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// What a strike is, pixel by pixel.
QImage struckByHand(const QImage& glyph, double shift)
{
    QImage out(glyph.size(), QImage::Format_Grayscale8);
    const int whole = int(std::floor(shift));
    const double part = shift - whole;
    for (int y = 0; y < glyph.height(); ++y) {
        auto at = [&](int x) { return x >= 0 && x < glyph.width() ? int(glyph.constScanLine(y)[x]) : 0; };
        for (int x = 0; x < glyph.width(); ++x) {
            double brightest = (1 - part) * at(x - whole) + part * at(x - whole - 1);
            for (int k = 0; k <= whole; ++k)
                brightest = std::max(brightest, double(at(x - k)));
            out.scanLine(y)[x] = uchar(std::lround(brightest));
        }
    }
    return out;
}

long long inkOf(const QImage& image)
{
    long long sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += image.constScanLine(y)[x];
    return sum;
}

// Antialiased strokes with counters, white on the black of `image`.
void drawStrokes(QImage& image, int pixels, QPointF at)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font;
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(at, QStringLiteral("B8"));
}

// Strokes with counters, and a hairline on the left edge.
QImage glyph()
{
    QImage image(40, 36, QImage::Format_Grayscale8);
    image.fill(0);
    drawStrokes(image, 24, QPointF(3.3, 26.6));
    QPainter(&image).fillRect(QRectF(0, 4, 1, 20), QColor(200, 200, 200));
    return image;
}

TEST(Overstrike, StrikesAndInksAsEachShiftSays)
{
    const QImage regular = glyph();
    ASSERT_GT(inkOf(regular), 0);
    qt::Overstrike strike(regular);
    // Out of order, as halving an interval goes: back to whole shifts kept
    // before, and further than the glyph is wide.
    for (double shift : {4.8, 2.4, 1.2, 1.8, 0.0, 0.6, 2.0, 0.3, 3.0, 1.0, 0.9375, 7.25, 45.5}) {
        SCOPED_TRACE(shift);
        const QImage expected = struckByHand(regular, shift);
        EXPECT_EQ(strike.struck(shift), expected);
        EXPECT_EQ(strike.ink(shift), inkOf(expected));
    }
}

// Glyphs drawn white on black, as the labels draw each before its bold:
// every grey there is, text at twice the scale, and text with the coloured
// fringes of subpixel drawing.
QImage whiteOnBlack(int which)
{
    QImage image(which == 0 ? QSize(256, 2) : QSize(48, 40), QImage::Format_RGB32);
    image.fill(Qt::black);
    if (which == 0) {
        for (int v = 0; v < 256; ++v)
            image.setPixel(v, 1, qRgb(v, v, v));
        return image;
    }
    image.setDevicePixelRatio(which == 1 ? 2 : 1);
    drawStrokes(image, 11, QPointF(2.3, 14.6));
    if (which == 2)
        for (int y = 0; y < image.height(); y += 3)
            image.setPixel(y % image.width(), y, qRgb(90, 140, 60));
    return image;
}

TEST(Coverage, IsWhatQtsConversionToGreyGives)
{
    for (int which : {0, 1, 2}) {
        SCOPED_TRACE(which);
        const QImage drawn = whiteOnBlack(which);
        const QImage coverage = qt::coverageOf(drawn);
        EXPECT_EQ(coverage, drawn.convertToFormat(QImage::Format_Grayscale8));
        EXPECT_EQ(coverage.format(), QImage::Format_Grayscale8);
        EXPECT_EQ(coverage.devicePixelRatio(), drawn.devicePixelRatio());
    }
}

} // namespace
