// The hand cursor: 32 pixels square in opaque black and white, its hot spot on
// the fingertip, shown as the very pixels of its image, and the hand's shape.
#include "art/art.h"
#include "tests/widgets/art/pixels.h"

#include <gtest/gtest.h>

namespace {

using pixels::rgb;

constexpr unsigned black = rgb(0, 0, 0);
constexpr unsigned white = rgb(255, 255, 255);

// Only full alpha counts; a half-clear pixel is not opaque here.
bool opaque(QRgb p) { return qAlpha(p) == 255; }
bool opaqueWhite(QRgb p) { return opaque(p) && (p & 0xFFFFFFu) == white; }
bool opaqueBlack(QRgb p) { return opaque(p) && (p & 0xFFFFFFu) == black; }

class HandCursor : public ::testing::Test {
protected:
    QImage image = art::cursorImage();
};

TEST_F(HandCursor, isThirtyTwoSquareInOpaqueBlackAndWhiteOnly)
{
    ASSERT_FALSE(image.isNull()) << "the cursor is not embedded";
    EXPECT_EQ(image.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = image.pixel(x, y);
            // A clear pixel may hold any colour, since none of it shows. Partial alpha fails all
            // three conditions, and so does any opaque grey.
            EXPECT_TRUE(qAlpha(p) == 0 || opaqueWhite(p) || opaqueBlack(p)) << x << "," << y << " " << std::hex << p;
        }
    }
}

TEST_F(HandCursor, hotSpotIsOnTheFingertip)
{
    EXPECT_EQ(art::cursorHotSpot(), QPoint(6, 0));
    const QCursor cursor = art::handCursor();
    // Qt reports this shape for a cursor made from a picture, so a standard system cursor put in
    // its place would fail here.
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(6, 0));
    // The hot spot has to lie on the hand itself: (6, 0) is the left end of the fingertip's top
    // row.
    EXPECT_TRUE(opaque(image.pixel(art::cursorHotSpot())));
}

// The cursor is the image itself as an ARGB pixmap: Qt's Wayland platform
// shows nothing for a cursor made of two bitmaps.  Every pixel is either
// opaque or clear, so none can invert the screen under it.
TEST_F(HandCursor, isTheImageAsAnArgbPixmap)
{
    const QCursor cursor = art::handCursor();
    ASSERT_FALSE(cursor.pixmap().isNull()) << "a cursor of two bitmaps";
    EXPECT_TRUE(cursor.pixmap().hasAlphaChannel());
    // A pixmap may hand back its pixels in another format, so they are brought to the one the
    // cursor image is read in before they are compared.
    const QImage shown = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The loop reads both images at the same coordinates, so differing sizes must end the test
    // first.
    ASSERT_EQ(shown.size(), image.size());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(shown.pixel(x, y), image.pixel(x, y)) << x << "," << y;
}

TEST_F(HandCursor, fingertipTopRowCoversColumnsSixToEight)
{
    EXPECT_EQ(pixels::boundingBox(image, QRect(0, 0, 32, 1), opaque), QRect(QPoint(6, 0), QPoint(8, 0)));
    // The box above fixes only the two ends of the row; this loop also covers the pixel between
    // them and asks for black.
    for (int x = 6; x <= 8; ++x)
        EXPECT_TRUE(opaqueBlack(image.pixel(x, 0))) << x;
}

TEST_F(HandCursor, handFitsItsBoxAndEndsInAFlatWrist)
{
    // The hand takes up 22 columns and 31 rows, which leaves row 31 and the columns from 22 on
    // clear.
    EXPECT_EQ(pixels::boundingBox(image, opaque), QRect(QPoint(0, 0), QPoint(21, 30)));
    // The wrist is flat because the hand's last row, 30, is 13 pixels wide, from column 7 to 19,
    // and does not end in a point.
    EXPECT_EQ(pixels::boundingBox(image, QRect(0, 30, 32, 1), opaque), QRect(QPoint(7, 30), QPoint(19, 30)));
    // Only the left side of the box is checked: somewhere on rows 13 to 19 the hand reaches column
    // 0.
    EXPECT_EQ(pixels::boundingBox(image, QRect(0, 13, 6, 7), opaque).left(), 0) << "the thumb";
    EXPECT_EQ(pixels::boundingBox(image, QRect(0, 0, 32, 8), opaque), QRect(QPoint(5, 0), QPoint(9, 7)))
        << "only the index finger above the folded fingers";
}

TEST_F(HandCursor, foldedFingersTopsStepDownFromRowEightToTen)
{
    // A region one column wide and the full height of the image gives a box whose top is the first
    // opaque row in that column.
    const auto top = [&](int x) { return pixels::boundingBox(image, QRect(x, 0, 1, 32), opaque).top(); };
    const struct {
        int column, topRow;
    } fingers[] = {{11, 8}, {15, 9}, {19, 10}};
    // Each step of four columns to the right starts one row lower: 8, 9, then 10.
    for (const auto& f : fingers)
        EXPECT_EQ(top(f.column), f.topRow) << "column " << f.column;
}

TEST_F(HandCursor, whiteFillIsWalledInByTheBlackOutline)
{
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!opaqueWhite(image.pixel(x, y)))
                continue;
            // Only the four edge neighbours count, as diagonal ones do not open the outline. A
            // neighbour may be white or black but not clear. The bounds are tested before the
            // pixel is read, so white on column 0 fails on x - 1 without a read outside the image.
            for (const QPoint n : {QPoint(x + 1, y), QPoint(x - 1, y), QPoint(x, y + 1), QPoint(x, y - 1)})
                EXPECT_TRUE(image.rect().contains(n) && opaque(image.pixel(n)))
                    << "white at " << x << "," << y << " meets the outside";
        }
    }
}

} // namespace
