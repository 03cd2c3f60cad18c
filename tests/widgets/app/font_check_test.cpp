// The missing-fonts line: said only where none of the Japanese families the
// game draws with is installed, and then naming each and its package.
#include "app/font_check.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct InstalledCase {
    const char* name;
    QStringList families;
    bool warns;
};

void PrintTo(const InstalledCase& c, std::ostream* os) { *os << c.name; }

class MissingFonts : public ::testing::TestWithParam<InstalledCase> {};

TEST_P(MissingFonts, WarnsOnlyWithoutAnyJapaneseFamily)
{
    const std::string line = app::missingFontsLine(GetParam().families);
    if (!GetParam().warns) {
        EXPECT_EQ(line, "");
        return;
    }
    EXPECT_EQ(line.rfind("poronetta: ", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    for (const char* named : {"IPAPGothic", "IPAPMincho", "Noto Sans CJK JP", "Noto Serif CJK JP",
                              "fonts-ipafont-gothic", "fonts-ipafont-mincho", "fonts-noto-cjk"})
        EXPECT_NE(line.find(named), std::string::npos) << named << " missing from: " << line;
}

INSTANTIATE_TEST_SUITE_P(Families, MissingFonts,
                         ::testing::Values(InstalledCase{"None", {}, true},
                                           InstalledCase{"LatinOnly", {"DejaVu Sans", "DejaVu Serif"}, true},
                                           // The fixed-pitch IPA fonts are not among those the game asks for.
                                           InstalledCase{"FixedPitchIpaOnly", {"IPAGothic", "IPAMincho"}, true},
                                           InstalledCase{"IpaGothic", {"DejaVu Sans", "IPAPGothic"}, false},
                                           InstalledCase{"IpaMincho", {"IPAPMincho"}, false},
                                           InstalledCase{"NotoSans", {"Noto Sans CJK JP"}, false},
                                           InstalledCase{"NotoSerifOtherCase", {"noto serif cjk jp"}, false}),
                         case_names::byName);

} // namespace
