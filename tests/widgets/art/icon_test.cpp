// The window icon as the game embeds it: its size and 1-bit mask, its opaque
// pixels and palette colours, the pixels that draw it, its nearest-neighbour
// scaling, and the set of sizes the windows carry.
#include "art/art.h"
#include "tests/widgets/art/pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pixels::rgb;

// The 256-entry palette, built from the entry index: red from its top three bits,
// green from the middle three, blue from the low two.
std::set<unsigned> palette()
{
    // The levels rise by 32 up to 192, and the last one goes straight to 255, so that full red and
    // full green can be reached.
    const int threeBits[] = {0, 32, 64, 96, 128, 160, 192, 255};
    const int twoBits[] = {0, 64, 128, 255};
    std::set<unsigned> entries;
    // Shifts bind tighter than the mask, so index >> 2 & 7 takes the middle three bits. Index 251
    // gives red level 7, green level 6 and blue level 3, which is the colour (255, 192, 255).
    for (int index = 0; index < 256; ++index)
        entries.insert(rgb(threeBits[index >> 5], threeBits[index >> 2 & 7], twoBits[index & 3]));
    return entries;
}

bool opaque(QRgb p) { return qAlpha(p) == 255; }

class WindowIcon : public ::testing::Test {
protected:
    QImage image = art::iconImage();
};

TEST_F(WindowIcon, isThirtyTwoSquareWithAOneBitMask)
{
    ASSERT_FALSE(image.isNull()) << "the icon is not embedded";
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_TRUE(image.hasAlphaChannel());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // A one-bit mask knows only clear and opaque, so any alpha in between fails.
            const int alpha = qAlpha(image.pixel(x, y));
            EXPECT_TRUE(alpha == 0 || alpha == 255) << x << "," << y << " alpha " << alpha;
        }
    }
}

TEST_F(WindowIcon, has314OpaquePixelsWithinColumnsTenToTwentySixAndRowsThreeToTwentyNine)
{
    // opaque() adds 1 or 0 for each pixel. The box below has 17 x 27 = 459 cells, of which 314 are
    // filled; the count notices a hole inside the shape, which the box alone would not.
    int count = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            count += opaque(image.pixel(x, y));
    }
    EXPECT_EQ(count, 314);
    EXPECT_EQ(pixels::boundingBox(image, opaque), QRect(QPoint(10, 3), QPoint(26, 29)));
}

TEST_F(WindowIcon, takesEveryColourFromThePalette)
{
    const auto entries = palette();
    // This checks the test's own table: two equal entries would merge in the set and leave fewer
    // than 256.
    ASSERT_EQ(entries.size(), 256u);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Clear pixels are skipped, since the colour stored under them is never seen.
            if (opaque(image.pixel(x, y))) {
                EXPECT_TRUE(entries.count(pixels::at(image, x, y)))
                    << x << "," << y << " " << std::hex << pixels::at(image, x, y);
            }
        }
    }
}

struct IconPixel {
    const char* what;
    int x, y;
    unsigned colour;
};

const IconPixel iconPixels[] = {
    {"pink fleck on the muzzle", 13, 6, rgb(255, 192, 255)},
    {"pink fleck on the head", 23, 8, rgb(255, 192, 255)},
};

TEST_F(WindowIcon, pinkFlecksSitAtTheirPixels)
{
    for (const IconPixel& p : iconPixels) {
        // at() gives a colour without its alpha, so the pixel must be shown to be opaque
        // separately.
        EXPECT_TRUE(opaque(image.pixel(p.x, p.y))) << p.what;
        EXPECT_EQ(pixels::at(image, p.x, p.y), p.colour) << p.what;
    }
}

TEST_F(WindowIcon, puppySitsWithLitHeadDarkBackAndAFrontLegApart)
{
    // True when at least one opaque pixel in the area has exactly this colour. It relies on
    // boundingBox() giving a null rectangle when nothing matches.
    const auto colourIn = [&](const QRect& area, unsigned colour) {
        return !pixels::boundingBox(image, area, [&](QRgb p) {
                    return opaque(p) && (p & 0xFFFFFFu) == colour;
                }).isNull();
    };
    // The area is row 3 alone, the topmost row with opaque pixels, across the icon's columns 10 to
    // 26.
    EXPECT_TRUE(colourIn(QRect(10, 3, 17, 1), rgb(255, 255, 255))) << "the top of the head is lit white";
    EXPECT_TRUE(colourIn(QRect(10, 5, 4, 6), rgb(192, 192, 255))) << "lavender light on the muzzle";
    EXPECT_TRUE(colourIn(QRect(20, 12, 7, 18), rgb(32, 32, 0))) << "dark back and haunch";
    EXPECT_TRUE(colourIn(QRect(12, 12, 5, 18), rgb(160, 128, 64))) << "tan chest and legs";
    EXPECT_EQ(pixels::boundingBox(image, QRect(0, 29, 32, 1), opaque), QRect(QPoint(15, 29), QPoint(24, 29)))
        << "the haunch rests on the bottom row";
    // The region ends at column 15, so the box holds the leg without the body to the right of it.
    EXPECT_EQ(pixels::boundingBox(image, QRect(0, 24, 16, 5), opaque), QRect(QPoint(10, 24), QPoint(15, 28)))
        << "the front leg and its paw";
    // Column 16 is the one just right of the leg's box; clear pixels there keep the leg apart from
    // the body.
    for (int y = 24; y <= 27; ++y)
        EXPECT_FALSE(opaque(image.pixel(16, y))) << "a gap between the front leg and the body on row " << y;
}

// The source pixels nearest the centre of target pixel i of count, along one
// axis of the 32-pixel icon: one, or the two either side of an edge it falls on.
std::vector<int> nearestSources(int i, int count)
{
    // The centre is (i + 1/2) * 32 / count. Keeping it as a whole number over 2 * count avoids
    // rounding, so a centre that falls on an edge is found exactly.
    const int twice = (2 * i + 1) * 32; // the centre, in source pixels, times 2 * count
    const int at = twice / (2 * count);
    // For count 16 and i 0 this is 32 / 32 = 1 with nothing left over: the centre lies on the edge
    // between pixels 0 and 1, and either is right. For count 64 it is 32 / 128, inside pixel 0.
    // The centre is above 0, so at is at least 1 here and at - 1 is not negative.
    if (twice % (2 * count) == 0)
        return {at - 1, at};
    return {at};
}

class ScaledIcon : public ::testing::TestWithParam<int> {};

TEST_P(ScaledIcon, repeatsOrDropsWholePixels)
{
    const int size = GetParam();
    const QImage source = art::iconImage();
    const QImage scaled = art::iconImage(size);
    ASSERT_EQ(scaled.size(), QSize(size, size));
    EXPECT_EQ(scaled.format(), source.format());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Up to two source rows and two source columns may be nearest, so one of at most four
            // pixels has to match. A blend of them matches only if it happens to equal one.
            bool nearest = false;
            for (int sy : nearestSources(y, size)) {
                for (int sx : nearestSources(x, size))
                    nearest = nearest || scaled.pixel(x, y) == source.pixel(sx, sy);
            }
            // Stopping at the first wrong pixel keeps a badly scaled icon from printing a message
            // for each of its pixels.
            ASSERT_TRUE(nearest) << "not a nearest source pixel at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopSizes, ScaledIcon, ::testing::ValuesIn(art::iconSizes),
                         [](const ::testing::TestParamInfo<int>& info) { return "px" + std::to_string(info.param); });

TEST(WindowIconSet, offersTheIconAtEveryWindowSize)
{
    const QIcon icon = art::windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : art::windowIconSizes)
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    // With every wanted size found above, an equal count means that the icon carries no others.
    EXPECT_EQ(sizes.size(), qsizetype(art::windowIconSizes.size()));
    // At 32 the icon must give back the picture itself, not a copy scaled from another size.
    EXPECT_EQ(icon.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), art::iconImage());
}

} // namespace
