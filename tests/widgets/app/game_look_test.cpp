// The fonts the windows name land on installed proportional Japanese fonts of
// the same kind, at their 96 dpi pixel sizes.
#include "app/game_look.h"
#include "tests/support/case_names.h"
#include "windows/fonts.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

// The named fonts land on the installed Japanese fonts of the same kind, at
// 96 dpi pixel sizes.
struct FontCase {
    const char* name;
    toolkit::Font font;
    const char* family;
    int pixels;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class FontMapping : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontMapping, FindsAProportionalJapaneseFont)
{
    const QFont font = app::gameFonts().qtFont(GetParam().font);
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), QString::fromLatin1(GetParam().family));
    EXPECT_EQ(info.pixelSize(), GetParam().pixels);
    // Bold and italic as asked: the IPA fonts have no bold face, and the
    // labels make their bold themselves from the regular one.
    EXPECT_EQ(font.bold(), GetParam().font.bold);
    EXPECT_EQ(font.italic(), GetParam().font.italic);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontMapping,
    ::testing::Values(FontCase{"WindowDefault", windows::fonts::windowDefault(), "IPAPGothic", 12},
                      FontCase{"SmallHit", windows::fonts::font(windows::fonts::gothic, 8.25f), "IPAPGothic", 11},
                      FontCase{"TimeCaption", windows::fonts::font(windows::fonts::gothic, 12, true), "IPAPGothic", 16},
                      FontCase{"HitCounter", windows::fonts::font(windows::fonts::gothic, 14.25f, true, true),
                               "IPAPGothic", 19},
                      FontCase{"Title", windows::fonts::font(windows::fonts::mincho, 15.75f, true), "IPAPMincho", 21},
                      FontCase{"RankWord", windows::fonts::font(windows::fonts::mincho, 48, true), "IPAPMincho", 64}),
    case_names::byName);

} // namespace
