// The Qt clipboard and result box, and the game's named fonts landing on
// installed proportional Japanese fonts of the same kind at 96 dpi sizes.
#include "screens/windows/fonts.h"
#include "screens/qt/qt_clipboard.h"
#include "screens/qt/qt_fonts.h"
#include "screens/qt/qt_message_box.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(QtClipboard, HoldsPlainTextAndEmpties)
{
    qt::QtClipboard clipboard;
    clipboard.setText("スコア 8点\r\nパスワード 1234\r\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("スコア 8点\r\nパスワード 1234\r\n"));
    clipboard.clear();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST(QtMessageBox, BreaksLinesAtCrLf)
{
    EXPECT_EQ(qt::QtMessageBox::shownText("a\r\nb\r\nc"), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(qt::QtMessageBox::shownText("スコア 1点"), QString::fromUtf8("スコア 1点"));
}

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
    const QFont font = qt::qtFont(GetParam().font);
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), QString::fromLatin1(GetParam().family));
    EXPECT_EQ(info.pixelSize(), GetParam().pixels);
    EXPECT_EQ(info.bold(), GetParam().font.bold);
    EXPECT_EQ(info.italic(), GetParam().font.italic);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontMapping,
    ::testing::Values(FontCase{"WindowDefault", windows::fonts::windowDefault(), "IPAPGothic", 12},
                      FontCase{"SmallHit", windows::fonts::font(windows::fonts::gothic, 8.25f), "IPAPGothic", 11},
                      FontCase{"TimeCaption", windows::fonts::font(windows::fonts::gothic, 12, true), "IPAPGothic", 16},
                      FontCase{"HitCounter", windows::fonts::font(windows::fonts::gothic, 14.25f, true, true), "IPAPGothic", 19},
                      FontCase{"Title", windows::fonts::font(windows::fonts::mincho, 15.75f, true), "IPAPMincho", 21},
                      FontCase{"RankWord", windows::fonts::font(windows::fonts::mincho, 48, true), "IPAPMincho", 64}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
