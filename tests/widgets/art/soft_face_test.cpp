// The three soft faces against the calm one: the shouting face keeps its white
// oval, the frantic one greys the oval from row 19 down and flushes its cheeks,
// and the bursting one leaves the oval, running off the top with its gape down
// to the bottom edge.
#include "art/art.h"
#include "tests/widgets/art/pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using art::Face;
using pixels::rgb;

constexpr unsigned black = rgb(0, 0, 0);
constexpr unsigned white = rgb(255, 255, 255);
constexpr unsigned lightGrey = rgb(175, 172, 164);
constexpr unsigned flushOrange = rgb(247, 191, 66);

// The calm face's white line marks the oval every face but the bursting one keeps:
// the white pixels next to the black outside (its glints are not).
std::vector<QPoint> outline()
{
    const QImage calm = art::faceImage(Face::Calm);
    // The oval meets all four edges, so the outside is four corner pieces.
    std::set<std::pair<int, int>> outside;
    for (const QPoint corner : {QPoint(0, 0), QPoint(28, 0), QPoint(0, 32), QPoint(28, 32)})
        outside.merge(pixels::flood(calm, corner.x(), corner.y(), [](QRgb p) { return (p & 0xFFFFFFu) != white; }));
    const auto touchesOutside = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!calm.rect().contains(x + dx, y + dy) || outside.count({x + dx, y + dy}))
                    return true;
            }
        }
        return false;
    };
    std::vector<QPoint> points;
    for (int y = 0; y < calm.height(); ++y) {
        for (int x = 0; x < calm.width(); ++x) {
            if (pixels::at(calm, x, y) == white && touchesOutside(x, y))
                points.emplace_back(x, y);
        }
    }
    return points;
}

TEST(ShoutingFace, keepsTheWhiteOvalOfTheCalmFace)
{
    const QImage image = art::faceImage(Face::Shouting);
    const auto points = outline();
    ASSERT_FALSE(points.empty());
    for (const QPoint p : points)
        EXPECT_EQ(pixels::at(image, p.x(), p.y()), white) << p.x() << "," << p.y();
}

TEST(FranticFace, outlineTurnsLightGreyFromRowNineteenDown)
{
    const QImage image = art::faceImage(Face::Frantic);
    const auto points = outline();
    ASSERT_TRUE(std::any_of(points.begin(), points.end(), [](QPoint p) { return p.y() >= 19; }));
    ASSERT_TRUE(std::any_of(points.begin(), points.end(), [](QPoint p) { return p.y() < 19; }));
    for (const QPoint p : points)
        EXPECT_EQ(pixels::at(image, p.x(), p.y()), p.y() >= 19 ? lightGrey : white) << p.x() << "," << p.y();
}

TEST(FranticFace, cheeksAndJawAreFlushedOrangeOnBothSidesOnly)
{
    const QImage image = art::faceImage(Face::Frantic);
    const auto orange = [](QRgb p) { return (p & 0xFFFFFFu) == flushOrange; };
    const QRect left = pixels::boundingBox(image, QRect(0, 0, 14, 33), orange);
    const QRect right = pixels::boundingBox(image, QRect(15, 0, 14, 33), orange);
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    EXPECT_TRUE(QRect(QPoint(1, 17), QPoint(10, 31)).contains(left)) << left.left() << "-" << left.right();
    EXPECT_TRUE(QRect(QPoint(18, 17), QPoint(27, 31)).contains(right)) << right.left() << "-" << right.right();
    EXPECT_TRUE(pixels::boundingBox(image, QRect(11, 0, 7, 33), orange).isNull()) << "the flush lies on the cheeks";
}

// Black is left only in a strip down the right edge, in the leftmost column and
// in the bottom corners.
class BurstingFace : public ::testing::Test {
protected:
    QImage image = art::faceImage(Face::Bursting);
    int blackRunFromRight(int y) const
    {
        int run = 0;
        while (run < image.width() && pixels::at(image, image.width() - 1 - run, y) == black)
            ++run;
        return run;
    }
};

TEST_F(BurstingFace, touchesTheLeftEdgeOnRowsTwoToTwelveOnly)
{
    ASSERT_FALSE(image.isNull());
    for (int y = 0; y < image.height(); ++y)
        EXPECT_EQ(pixels::at(image, 0, y) != black, y >= 2 && y <= 12) << "row " << y;
}

TEST_F(BurstingFace, leavesABlackStripOneToFourWideDownTheRightEdgeToRowTwelve)
{
    for (int y = 0; y <= 12; ++y) {
        EXPECT_GE(blackRunFromRight(y), 1) << "row " << y;
        EXPECT_LE(blackRunFromRight(y), 4) << "row " << y;
    }
    EXPECT_EQ(blackRunFromRight(13), 0) << "below the strip the face fills the width";
}

TEST_F(BurstingFace, runsOffTheTopWithNoWhiteOutlineLeft)
{
    EXPECT_GT(image.width() - blackRunFromRight(0) - 1, 20) << "the top row is mostly face";
    EXPECT_FALSE(pixels::colours(image).count(white));
}

TEST_F(BurstingFace, gapeFillsTheLowerTwoThirdsDownToTheBottomEdge)
{
    const auto mouth = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 170; };
    EXPECT_EQ(pixels::boundingBox(image, mouth), QRect(QPoint(4, 13), QPoint(23, 32)));
    EXPECT_EQ(pixels::boundingBox(image, QRect(0, 32, 29, 1), mouth), QRect(QPoint(10, 32), QPoint(19, 32)));
}

} // namespace
