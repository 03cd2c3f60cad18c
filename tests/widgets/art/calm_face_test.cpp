// The calm face, drawn with hard edges: its six colours, its white oval
// touching each edge, and its glints, brows, eyes and lips where they were drawn.
#include "art/art.h"
#include "tests/widgets/art/pixels.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using pixels::rgb;

constexpr unsigned black = rgb(0, 0, 0);
constexpr unsigned white = rgb(255, 255, 255);
constexpr unsigned faceYellow = rgb(251, 221, 130);
constexpr unsigned darkGold = rgb(215, 163, 6);
constexpr unsigned red = rgb(255, 0, 0);
constexpr unsigned pink = rgb(255, 164, 164);

// The mask drops the alpha byte, so an opaque white pixel, 0xFFFFFFFF, equals the constant
// 0xFFFFFF.
bool isWhite(QRgb p) { return (p & 0xFFFFFFu) == white; }
bool isLip(QRgb p) { return (p & 0xFFFFFFu) == red || (p & 0xFFFFFFu) == pink; }

class CalmFace : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the image is read before each test body and no
    // test sees another's copy.
    QImage image = art::faceImage(art::Face::Calm);
};

TEST_F(CalmFace, usesExactlyTheSixColours)
{
    // Comparing whole sets fails both ways: on one stray in-between tone and on a colour that has
    // gone missing.
    EXPECT_EQ(pixels::colours(image), (std::set<unsigned>{black, white, faceYellow, darkGold, red, pink}));
}

// Where the white oval meets the canvas edges: an edge line and the run on it.
struct Contact {
    const char* edge;
    bool row; // a row of the canvas, else a column
    // line is y for a row and x for a column; first and last run along the other axis, and both
    // ends belong to the run.
    int line, first, last;
};

// On a canvas of 29 x 33 the last row is 32 and the last column 28. The runs lie evenly about the
// middle: 11 to 17 about column 14, 12 to 20 about row 16.
const Contact contacts[] = {
    {"top", true, 0, 11, 17},
    {"bottom", true, 32, 11, 17},
    {"left", false, 0, 12, 20},
    {"right", false, 28, 12, 20},
};

TEST_F(CalmFace, outlineTouchesEachEdgeAlongItsRun)
{
    ASSERT_FALSE(image.isNull());
    for (const Contact& c : contacts) {
        // The loop walks the whole edge, corners included, so a run that is too long fails just as
        // one that is too short.
        const int length = c.row ? image.width() : image.height();
        for (int i = 0; i < length; ++i) {
            // For "left" this reads column 0 at rows 0 to 32 and wants white on rows 12 to 20 and
            // black on the others.
            const unsigned p = c.row ? pixels::at(image, i, c.line) : pixels::at(image, c.line, i);
            const bool onRun = i >= c.first && i <= c.last;
            EXPECT_EQ(p, onRun ? white : black) << c.edge << " edge at " << i;
        }
    }
}

TEST_F(CalmFace, everythingOutsideTheOutlineIsBlack)
{
    ASSERT_FALSE(image.isNull());
    // The fill passes through everything but white, not through black alone, so a stray coloured
    // pixel next to the outside is reached and then fails the check for black.
    const auto notWhite = [](QRgb p) { return !isWhite(p); };
    for (const QPoint corner : {QPoint(0, 0), QPoint(28, 0), QPoint(0, 32), QPoint(28, 32)}) {
        // The oval touches all four edges and so parts the outside into four corners, each of
        // which needs a fill of its own.
        const auto outside = pixels::flood(image, corner.x(), corner.y(), notWhite);
        // (14, 16) is the middle of the canvas, so a fill that reaches it has slipped through the
        // outline. The fill moves only through edge neighbours, so white pixels that meet at a
        // corner still hold it back.
        EXPECT_FALSE(outside.count({14, 16})) << "the outline is not closed";
        for (const auto& [x, y] : outside)
            EXPECT_EQ(pixels::at(image, x, y), black) << x << "," << y;
    }
}

struct FixedPixel {
    const char* what;
    int x, y;
    unsigned colour;
};

const FixedPixel fixedPixels[] = {
    {"left eye glint", 5, 15, white},   {"left eye glint", 7, 16, white},      {"right eye glint", 19, 15, white},
    {"right eye glint", 20, 15, white}, {"right eye glint", 16, 16, white},    {"left nostril", 11, 22, black},
    {"right nostril", 13, 22, black},   {"left brow, outer end", 5, 8, black}, {"right brow, outer end", 21, 9, black},
};

TEST_F(CalmFace, glintsNostrilsAndBrowEndsSitWhereDrawn)
{
    // Each pixel is compared exactly and a miss does not stop the loop, so one run names every
    // feature that has moved.
    for (const FixedPixel& f : fixedPixels)
        EXPECT_EQ(pixels::at(image, f.x, f.y), f.colour) << f.what << " at " << f.x << "," << f.y;
}

bool isBlack(QRgb p) { return (p & 0xFFFFFFu) == black; }

// The regions hold no pixel outside the oval, so their black is a feature's.
TEST_F(CalmFace, browsFrownWithGoldAtTheirLowerInnerEnds)
{
    // The region is given as x, y, width and height, here columns 3 to 12 and rows 6 to 12. The
    // expected box is given by its corner pixels, both included: columns 5 to 9 and rows 8 to 11.
    EXPECT_EQ(pixels::boundingBox(image, QRect(3, 6, 10, 7), isBlack), QRect(QPoint(5, 8), QPoint(9, 11)));
    // The gold end lies just under the black box, whose last row is 11, on its innermost column 9.
    EXPECT_EQ(pixels::at(image, 9, 12), darkGold);
    EXPECT_EQ(pixels::boundingBox(image, QRect(15, 6, 10, 7), isBlack), QRect(QPoint(17, 9), QPoint(21, 12)));
    // Here the gold lies one column inside the black box, which starts at column 17, on the box's
    // last row.
    EXPECT_EQ(pixels::at(image, 16, 12), darkGold);
}

TEST_F(CalmFace, eyesAreNarrowAlmondsOnRowsFourteenToSeventeen)
{
    // White counts as part of the eye because the glints are white; the yellow skin around it does
    // not count.
    const auto eyePixel = [](QRgb p) {
        const unsigned c = p & 0xFFFFFFu;
        return c == black || c == darkGold || c == white;
    };
    // The region is wider and taller than the eye on every side, so an eye that grew by a pixel
    // would change the box. It is 6 columns wide and 4 rows high.
    EXPECT_EQ(pixels::boundingBox(image, QRect(2, 13, 9, 6), eyePixel), QRect(QPoint(3, 14), QPoint(8, 17)));
    EXPECT_EQ(pixels::boundingBox(image, QRect(14, 13, 10, 6), eyePixel), QRect(QPoint(15, 14), QPoint(22, 17)));
}

TEST_F(CalmFace, lipsArePursedLeftOfCentreAndWidestOnRowTwentySix)
{
    // This search covers the whole image, so a red or pink pixel anywhere outside the mouth would
    // stretch the box and fail.
    EXPECT_EQ(pixels::boundingBox(image, isLip), QRect(QPoint(8, 24), QPoint(17, 28)));
    // A box one row high gives the span from the first lip pixel to the last, with any gap between
    // them counted in.
    const int widest = pixels::boundingBox(image, QRect(0, 26, 29, 1), isLip).width();
    for (int y = 24; y <= 28; ++y) {
        if (y != 26) {
            EXPECT_LT(pixels::boundingBox(image, QRect(0, y, 29, 1), isLip).width(), widest) << "row " << y;
        }
    }
    int balance = 0; // red pixels left of the centre column minus those right of it
    for (int y = 24; y <= 28; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only red is weighed, not pink. Column 14 is the middle of columns 0 to 28 and counts
            // for neither side.
            if (pixels::at(image, x, y) == red)
                balance += x < 14 ? 1 : (x > 14 ? -1 : 0);
        }
    }
    EXPECT_GT(balance, 0) << "more of the mouth should lie left of column 14";
}

} // namespace
