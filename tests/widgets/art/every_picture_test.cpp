// Every picture of the art reads, as the game asks for it, at its size and in
// the format it is drawn with; and a face id or XPM text that does not read
// stops the program with its name instead of showing a blank.
#include "art/art.h"
#include "art/xpm.h"
#include "tests/widgets/art/pixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::string name;
    std::function<QImage()> read; // by the calls the game makes
    QSize size;
    QImage::Format format;
};

void PrintTo(const Picture& p, std::ostream* out) { *out << p.name; }

std::vector<Picture> pictures()
{
    std::vector<Picture> all;
    for (std::string_view id : art::faceIds) {
        all.push_back({std::string(id), [id] { return art::facePixmap(id).toImage(); },
                       QSize(art::faceWidth, art::faceHeight), QImage::Format_RGB32});
    }
    all.push_back({"icon", [] { return art::iconImage(); }, QSize(32, 32), QImage::Format_ARGB32_Premultiplied});
    all.push_back(
        {"hand_cursor", [] { return art::cursorImage(); }, QSize(32, 32), QImage::Format_ARGB32_Premultiplied});
    return all;
}

class EveryPicture : public ::testing::TestWithParam<Picture> {};

TEST_P(EveryPicture, ReadsAtItsSizeInItsFormatAndIsNotBlank)
{
    const QImage image = GetParam().read();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), GetParam().size);
    EXPECT_EQ(image.format(), GetParam().format);
    EXPECT_GT(pixels::colours(image).size(), 1u) << "one flat colour";
}

INSTANTIATE_TEST_SUITE_P(Art, EveryPicture, ::testing::ValuesIn(pictures()),
                         [](const auto& info) { return info.param.name; });

// A death test runs in a fresh copy of the program, away from the
// application's threads.
class LoudFailure : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(LoudFailure, AnIdThatIsNoFacesStopsTheProgramNamingIt)
{
    for (const char* id : {"", "Calm", "angry"})
        EXPECT_DEATH(art::facePixmap(id), "No face has the id \"" + std::string(id) + "\"") << '"' << id << '"';
}

// XPM text that Qt's reader cannot read, or reads at another size.
const char* const noHeader[] = {"two by two", "..", ".."};
const char* const empty[] = {"0 0 1 1", ". c #000000"};
const char* const tooSmall[] = {"2 2 1 1", ". c #000000", "..", ".."};

struct Broken {
    const char* name;
    const char* const* xpm;
};

TEST_F(LoudFailure, XpmThatDoesNotReadAtItsSizeStopsTheProgramNamingIt)
{
    for (const Broken& b : {Broken{"noHeader", noHeader}, Broken{"empty", empty}, Broken{"tooSmall", tooSmall}}) {
        EXPECT_DEATH(art::readXpm(b.name, b.xpm, QSize(29, 33), QImage::Format_RGB32),
                     "The picture \"" + std::string(b.name) + "\" does not read as a 29x33 XPM image")
            << b.name;
    }
}

} // namespace
