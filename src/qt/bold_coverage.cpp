#include "qt/bold_coverage.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <utility>

namespace qt {

namespace {
// Twice the regular ink, as the design's bold carried.
constexpr double boldInk = 2.0;
// The share of a glyph's counters that its bold keeps.
constexpr double countersKept = 0.8;

long long grayInk(const QImage& image)
{
    long long sum = 0;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        sum = std::accumulate(line, line + width, sum);
    }
    return sum;
}

// The background regions enclosed by a coverage (from half brightness up),
// the room inside and between its strokes.  A quarter turn keeps them.
int countersOf(const QImage& image)
{
    const int width = image.width(), height = image.height();
    std::vector<char> open(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < width; ++x)
            open[std::size_t(y) * width + x] = line[x] < 128;
    }
    int found = 0;
    std::vector<int> todo;
    for (int start = 0; start < width * height; ++start) {
        if (!open[start])
            continue;
        bool enclosed = true;
        todo.assign(1, start);
        open[start] = 0;
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            const int x = at % width, y = at / width;
            enclosed = enclosed && x > 0 && y > 0 && x < width - 1 && y < height - 1;
            auto reach = [&](int next) {
                if (open[next]) {
                    open[next] = 0;
                    todo.push_back(next);
                }
            };
            if (x > 0)
                reach(at - 1);
            if (x < width - 1)
                reach(at + 1);
            if (y > 0)
                reach(at - width);
            if (y < height - 1)
                reach(at + width);
        }
        found += enclosed ? 1 : 0;
    }
    return found;
}

// The furthest overstrike up to `widest` for which `holds` is still true,
// found by halving the interval; `holds` turns false once, further out.
double furthestWhere(double widest, const std::function<bool(double)>& holds)
{
    if (holds(widest))
        return widest;
    double low = 0, high = widest;
    // A sixteenth of a device pixel is finer than any coverage shows.
    while (high - low > 1.0 / 16) {
        const double middle = (low + high) / 2;
        (holds(middle) ? low : high) = middle;
    }
    return low;
}

// The furthest strike up to `widest` that carries no more than `ink`, and
// short of that, the furthest that keeps the counters.
double furthestStrike(Overstrike& strike, double widest, double ink, int counters)
{
    const double inked = furthestWhere(widest, [&](double s) { return double(strike.ink(s)) <= ink; });
    if (counters == 0)
        return inked;
    return furthestWhere(inked, [&](double s) { return countersOf(strike.struck(s)) >= countersKept * counters; });
}

QImage turned(const QImage& image, int degrees) { return image.transformed(QTransform().rotate(degrees)); }
} // namespace

QImage coverageOf(const QImage& whiteOnBlack)
{
    if (whiteOnBlack.format() != QImage::Format_RGB32 || !whiteOnBlack.allGray())
        return whiteOnBlack.convertToFormat(QImage::Format_Grayscale8);
    QImage coverage(whiteOnBlack.size(), QImage::Format_Grayscale8);
    coverage.setDevicePixelRatio(whiteOnBlack.devicePixelRatio());
    for (int y = 0; y < whiteOnBlack.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(whiteOnBlack.constScanLine(y));
        std::transform(in, in + whiteOnBlack.width(), coverage.scanLine(y),
                       [](QRgb pixel) { return uchar(qRed(pixel)); });
    }
    return coverage;
}

Overstrike::Overstrike(QImage coverage)
    : coverage_(std::move(coverage)), brightest_{coverage_}, inkOfBrightest_{grayInk(coverage_)}
{
}

const QImage& Overstrike::brightest(int whole)
{
    while (int(brightest_.size()) <= whole) {
        QImage next = brightest_.back();
        const int shift = int(brightest_.size());
        for (int y = 0; y < next.height(); ++y) {
            const uchar* in = coverage_.constScanLine(y);
            uchar* line = next.scanLine(y);
            for (int x = shift; x < next.width(); ++x)
                line[x] = std::max(line[x], in[x - shift]);
        }
        inkOfBrightest_.push_back(grayInk(next));
        brightest_.push_back(std::move(next));
    }
    return brightest_[std::size_t(whole)];
}

// Between whole pixels the coverage is a straight line, so the brightest of
// a strike lies at a whole shift or at the furthest one; and that is
// brighter only where the pixel one further is.  `brighter` sees each such
// pixel of each row with how much brighter the strike makes it.
template <typename Brighter>
void Overstrike::walk(double shift, const QImage& brightestWhole, Brighter&& brighter) const
{
    const int whole = int(std::floor(shift));
    const double part = shift - whole;
    const int width = coverage_.width();
    for (int y = 0; y < coverage_.height(); ++y) {
        const uchar* in = coverage_.constScanLine(y);
        const uchar* most = brightestWhole.constScanLine(y);
        for (int x = whole + 1; x < width; ++x) {
            const int further = in[x - whole - 1];
            if (further > most[x]) {
                const double furthest = (1 - part) * in[x - whole] + part * further;
                brighter(y, x, int(std::lround(std::max(double(most[x]), furthest))) - most[x]);
            }
        }
    }
}

QImage Overstrike::struck(double shift)
{
    const QImage& brightestWhole = brightest(int(std::floor(shift)));
    QImage out = brightestWhole.copy();
    uchar* bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    walk(shift, brightestWhole, [&](int y, int x, int brighter) { bits[y * stride + x] += uchar(brighter); });
    return out;
}

long long Overstrike::ink(double shift)
{
    const int whole = int(std::floor(shift));
    const QImage& brightestWhole = brightest(whole);
    long long sum = inkOfBrightest_[std::size_t(whole)];
    walk(shift, brightestWhole, [&](int, int, int brighter) { sum += brighter; });
    return sum;
}

QImage emboldened(const QImage& regular, double widest)
{
    const double ink = boldInk * double(grayInk(regular));
    const int counters = countersOf(regular);
    // Upright strokes first; where the counters allow no more across, the
    // rest comes from the stacked ones, struck across a quarter turn round.
    Overstrike across(regular);
    Overstrike up(turned(across.struck(furthestStrike(across, widest, ink, counters)), 90));
    return turned(up.struck(furthestStrike(up, widest / 2, ink, counters)), -90);
}

} // namespace qt
