// The art reads its XPM text itself: every picture must come out pixel for
// pixel as Qt's own XPM reader reads the same text.
#include "art/art.h"

#include "art/images/bursting.xpm"
#include "art/images/calm.xpm"
#include "art/images/frantic.xpm"
#include "art/images/hand_cursor.xpm"
#include "art/images/icon.xpm"
#include "art/images/shouting.xpm"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Picture {
    const char* name;
    const char* const* xpm;
    // A function, not an image: the table is filled before main runs, while the picture is read
    // only inside the test, once the application exists.
    std::function<QImage()> read;
};

const Picture pictures[] = {
    {"calm", calm_xpm, [] { return art::faceImage(art::Face::Calm); }},
    {"shouting", shouting_xpm, [] { return art::faceImage(art::Face::Shouting); }},
    {"frantic", frantic_xpm, [] { return art::faceImage(art::Face::Frantic); }},
    {"bursting", bursting_xpm, [] { return art::faceImage(art::Face::Bursting); }},
    {"icon", icon_xpm, [] { return art::iconImage(); }},
    {"hand_cursor", hand_cursor_xpm, [] { return art::cursorImage(); }},
};

class EveryPicture : public ::testing::TestWithParam<Picture> {};

TEST_P(EveryPicture, ReadsAsQtsXpmReaderReadsIt)
{
    const QImage read = GetParam().read();
    ASSERT_FALSE(read.isNull());
    // QImage's comparison counts images of different formats as unequal, so Qt's reading is first
    // brought to the format the art chose; what is left to differ is size and pixels.
    const QImage byQt = QImage(GetParam().xpm).convertToFormat(read.format());
    ASSERT_FALSE(byQt.isNull());
    EXPECT_EQ(read, byQt);
}

// The picture's name ends the test's name, as in Art/EveryPicture.ReadsAsQtsXpmReaderReadsIt/calm,
// so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Art, EveryPicture, ::testing::ValuesIn(pictures),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
