// What all four faces share: 29 x 33 pixels without alpha, black corners, the
// face colours, a pixmap with the same pixels, and an id that finds the face.
#include "art/art.h"
#include "tests/widgets/art/pixels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using art::Face;
using pixels::rgb;

constexpr unsigned black = rgb(0, 0, 0);
constexpr unsigned faceYellow = rgb(251, 221, 130);
constexpr unsigned red = rgb(255, 0, 0);
constexpr unsigned pink = rgb(255, 164, 164);

struct FaceCase {
    Face face;
    const char* id;
    bool hardEdged; // exactly six colours, or soft with in-between tones
};

// Readable names in test output.
void PrintTo(const FaceCase& c, std::ostream* out) { *out << c.id; }

// gtest puts this name at the end of the test's name. It must be unique and made of letters,
// digits and underscores, which a new id has to respect too.
std::string faceName(const ::testing::TestParamInfo<FaceCase>& info) { return info.param.id; }

// A new face needs a row here to be covered by the EveryFace tests, with hardEdged telling which
// rule for its colours applies.
const FaceCase faceCases[] = {
    {Face::Calm, "calm", true},
    {Face::Shouting, "shouting", false},
    {Face::Frantic, "frantic", false},
    {Face::Bursting, "bursting", false},
};

class EveryFace : public ::testing::TestWithParam<FaceCase> {
protected:
    // gtest sets the parameter before it builds the fixture, so GetParam() can already be used in
    // this initializer.
    QImage image = art::faceImage(GetParam().face);
};

TEST_P(EveryFace, isTwentyNineByThirtyThreeWithoutAlpha)
{
    ASSERT_FALSE(image.isNull()) << "the face is not embedded";
    EXPECT_EQ(image.size(), QSize(art::faceWidth, art::faceHeight));
    EXPECT_EQ(image.size(), QSize(art::faceWidth, art::faceHeight));
    EXPECT_FALSE(image.hasAlphaChannel());
    // The exact format matters beyond the lack of alpha, because the pixmap test below converts to
    // RGB32 and compares with this image.
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
}

TEST_P(EveryFace, keepsItsFourCornersBlack)
{
    ASSERT_FALSE(image.isNull());
    // 28 and 32 are the last column and row of a picture 29 wide and 33 high.
    for (const QPoint corner : {QPoint(0, 0), QPoint(28, 0), QPoint(0, 32), QPoint(28, 32)})
        EXPECT_EQ(pixels::at(image, corner.x(), corner.y()), black) << "corner " << corner.x() << "," << corner.y();
}

TEST_P(EveryFace, hasSixHardColoursOrSoftInBetweenTones)
{
    // Softened edges mix neighbouring colours into new tones, so a soft face must have more than
    // six; the hard-edged one must have six and no more.
    const auto colours = pixels::colours(image);
    if (GetParam().hardEdged)
        EXPECT_EQ(colours.size(), 6u);
    else
        EXPECT_GT(colours.size(), 6u);
}

TEST_P(EveryFace, isPaintedInTheFaceColoursWithARedMouth)
{
    const auto colours = pixels::colours(image);
    // These four must occur as exact values in soft faces too; in-between tones near them do not
    // count.
    for (unsigned colour : {black, faceYellow, red, pink})
        EXPECT_TRUE(colours.count(colour)) << std::hex << colour;
}

TEST_P(EveryFace, pixmapShowsTheSamePixels)
{
    const QPixmap pixmap = art::facePixmap(GetParam().face);
    ASSERT_FALSE(pixmap.isNull());
    // A pixmap's own format depends on the platform, so it is brought to RGB32 before the
    // comparison.
    EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_RGB32), image);
}

TEST_P(EveryFace, isFoundByItsId)
{
    // The two lookups are checked against the table and not just against each other, so two ids
    // swapped in both would still fail.
    EXPECT_EQ(art::faceId(GetParam().face), GetParam().id);
    EXPECT_EQ(art::faceById(GetParam().id), GetParam().face);
}

INSTANTIATE_TEST_SUITE_P(Faces, EveryFace, ::testing::ValuesIn(faceCases), faceName);

TEST(FaceById, knowsOnlyTheFourIds)
{
    // An id matches only as a whole and in its exact case: a capital letter or a trailing space
    // gives no face, and so does the empty text.
    for (const char* id : {"", "Calm", "calm ", "picture3", "angry"})
        EXPECT_EQ(art::faceById(id), std::nullopt) << '"' << id << '"';
}

TEST(Faces, areFourDistinctImages)
{
    for (std::size_t a = 0; a < art::faces.size(); ++a) {
        // Starting at a + 1 compares each pair once and no face with itself: six pairs for four
        // faces.
        for (std::size_t b = a + 1; b < art::faces.size(); ++b)
            EXPECT_NE(art::faceImage(art::faces[a]), art::faceImage(art::faces[b]));
    }
}

} // namespace
