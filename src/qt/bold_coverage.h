#pragma once

#include <QImage>

#include <vector>

namespace qt {

// Qt emboldens a family with no bold face only below 64 device pixels, by an
// amount that reads heavy beside small hinted regular glyphs and light beside
// large ones, and a real bold face (Noto CJK's) is too dense at the small
// sizes to keep its strokes apart.  So the labels make their own bold from
// the regular face, in every family alike, as the design's fonts (which had
// no bold face) were emboldened: each glyph as Qt draws it regular, hinted as
// the machine hints it, is struck again a little further right, then a
// little higher, until it carries twice its regular ink, or until one more
// step would close one of its counters.

// The furthest overstrike across, as a share of the font's size; upward,
// half that.
constexpr double widestOverstrike = 1.0 / 5;

// A glyph's coverage from the glyph drawn white on black in RGB32, as
// Grayscale8 with the same device pixel ratio.  Unless the machine draws
// text for subpixels, every pixel is a grey, and the coverage is its red;
// Qt's own conversion, which weighs the channels by their light and gives
// the same greys, took as long as the whole search for a small glyph's
// bold.  A pixel of colour leaves the conversion to Qt.
QImage coverageOf(const QImage& whiteOnBlack);

// The bold of a glyph's regular coverage (Grayscale8, white on black, with
// room round the ink for the overstrike), struck across by up to `widest`
// device pixels and up by half that.
QImage emboldened(const QImage& regular, double widest);

// A coverage struck across: at a shift of s device pixels each pixel is the
// brightest of the coverage shifted right by 0 to s, the coverage taken as a
// straight line between whole pixels.  The search for a glyph's bold tries
// a dozen shifts of the same glyph, so the brightest over each whole shift
// is kept as it is first needed, and each try costs one pass.
class Overstrike {
public:
    explicit Overstrike(QImage coverage);

    QImage struck(double shift);
    // The ink of the coverage struck so far: the sum of its pixels.
    long long ink(double shift);

private:
    // Each pixel the brightest of the coverage shifted by 0 to `whole`.
    const QImage& brightest(int whole);
    template <typename Brighter>
    void walk(double shift, const QImage& brightestWhole, Brighter&& brighter) const;

    QImage coverage_;
    std::vector<QImage> brightest_; // by whole shift, from 0
    std::vector<long long> inkOfBrightest_;
};

} // namespace qt
