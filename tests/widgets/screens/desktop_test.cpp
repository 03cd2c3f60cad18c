/*
 * Checks the desktop services that sit beside the game's windows: clipboard text, message text,
 * font choice and the choice of display at start-up. The clipboard and font tests go through to Qt
 * and look at the outcome there, so they need a running Qt application, and the font tests also
 * need the named fonts installed. The display tests touch no real display: they pass in a made-up
 * environment and two probe functions, and check both the plan chosen and whether the X probe was
 * called.
 */
#include "display_check.h"
#include "fonts.h"
#include "qt_clipboard.h"
#include "qt_fonts.h"
#include "qt_message_box.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(QtClipboard, HoldsPlainTextAndEmpties)
{
    qtview::QtClipboard clipboard;
    clipboard.setText("スコア 8点\r\nパスワード 1234\r\n");
    // Read back through Qt's own clipboard and not through the class under test. The CR LF pairs
    // must come through unchanged, unlike in the message box below.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("スコア 8点\r\nパスワード 1234\r\n"));
    clipboard.clear();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST(QtMessageBox, BreaksLinesAtCrLf)
{
    EXPECT_EQ(qtview::QtMessageBox::shownText("a\r\nb\r\nc"), QStringLiteral("a\nb\nc"));
    // Text without a line break must pass through unchanged, Japanese characters included.
    EXPECT_EQ(qtview::QtMessageBox::shownText("スコア 1点"), QString::fromUtf8("スコア 1点"));
}

// The named fonts land on the installed Japanese fonts of the same kind, at
// 96 dpi pixel sizes.
struct FontCase {
    const char* name;
    toolkit::Font font;
    const char* family;
    // Pixels are points * 96 / 72: 8.25 points give 11, 14.25 give 19 and 48 give 64.
    int pixels;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class FontMapping : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontMapping, FindsAProportionalJapaneseFont)
{
    const QFont font = qtview::qtFont(GetParam().font);
    // QFont repeats what was asked for, while QFontInfo tells what the system matched. A missing
    // font would show up here as another family.
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), QString::fromLatin1(GetParam().family));
    EXPECT_EQ(info.pixelSize(), GetParam().pixels);
    EXPECT_EQ(info.bold(), GetParam().font.bold);
    EXPECT_EQ(info.italic(), GetParam().font.italic);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontMapping,
    ::testing::Values(FontCase{"WindowDefault", fonts::windowDefault(), "IPAPGothic", 12},
                      FontCase{"SmallHit", fonts::font(fonts::gothic, 8.25f), "IPAPGothic", 11},
                      FontCase{"TimeCaption", fonts::font(fonts::gothic, 12, true), "IPAPGothic", 16},
                      FontCase{"HitCounter", fonts::font(fonts::gothic, 14.25f, true, true), "IPAPGothic", 19},
                      FontCase{"Title", fonts::font(fonts::mincho, 15.75f, true), "IPAPMincho", 21},
                      FontCase{"RankWord", fonts::font(fonts::mincho, 48, true), "IPAPMincho", 64}),
    [](const auto& info) { return std::string(info.param.name); });

// Which display the start-up uses, from the environment, whether an X
// server answers and whether Qt could show windows on Wayland.
struct DisplayCase {
    const char* name;
    // The three strings are, in order, the Qt platform asked for, the X display and the Wayland
    // display. An empty string means it is not set.
    qtview::DisplayCheck::Environment env;
    bool xAnswers, waylandPlugin;
    qtview::DisplayCheck::Plan plan;
    bool asksX; // whether the X server is asked at all
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class DisplayPlan : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayPlan, ChoosesXcbOrExplains)
{
    const DisplayCase& c = GetParam();
    bool askedX = false;
    // The probes are functions, so plan() can decide without calling them. This one notes its
    // call, which lets the test tell an X server that was asked from one that was not.
    const qtview::DisplayCheck::Probes probes{[&] {
                                                  askedX = true;
                                                  return c.xAnswers;
                                              },
                                              [&] { return c.waylandPlugin; }};
    EXPECT_EQ(qtview::DisplayCheck::plan(c.env, probes), c.plan);
    // Must follow the call to plan(), which is what sets askedX.
    EXPECT_EQ(askedX, c.asksX);
}

using Plan = qtview::DisplayCheck::Plan;
// With no platform named, X is tried first and wins even on Wayland; Wayland is left to Qt if X is
// silent and the plugin is there. A request for xcb gets no such fallback: with a dead server it
// ends in NoDisplay although Wayland could work. Offscreen and wayland requests go to Qt without
// asking X.
INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayPlan,
    ::testing::Values(DisplayCase{"XSession", {"", ":0", ""}, true, false, Plan::Xcb, true},
                      DisplayCase{"WaylandWithXWayland", {"", ":0", "wayland-0"}, true, true, Plan::Xcb, true},
                      DisplayCase{"WaylandAlone", {"", "", "wayland-0"}, false, true, Plan::LeaveToQt, true},
                      DisplayCase{"WaylandWithoutQtsPlugin", {"", "", "wayland-0"}, false, false, Plan::NoDisplay, true},
                      DisplayCase{"NoDisplayAtAll", {"", "", ""}, false, true, Plan::NoDisplay, true},
                      DisplayCase{"DeadXServer", {"", ":9", ""}, false, true, Plan::NoDisplay, true},
                      DisplayCase{"XcbAskedButDead", {"xcb", ":9", "wayland-0"}, false, true, Plan::NoDisplay, true},
                      DisplayCase{"OffscreenAsked", {"offscreen", "", ""}, false, false, Plan::LeaveToQt, false},
                      DisplayCase{"WaylandAsked", {"wayland", ":0", "wayland-0"}, true, true, Plan::LeaveToQt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayCheck, ExplainsAMissingDisplayOnOneLine)
{
    const std::string unset = qtview::DisplayCheck::noDisplayMessage({"", "", ""});
    const std::string dead = qtview::DisplayCheck::noDisplayMessage({"", ":9", ""});
    for (const std::string& message : {unset, dead}) {
        // rfind from position 0 can match only at the very start, so this tests the prefix without
        // searching the whole message.
        EXPECT_EQ(message.rfind("poronetta: ", 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_NE(message.find("graphical session"), std::string::npos) << message;
    }
    // The two causes need different words: an unset variable is named, and a display that does not
    // answer is quoted with its value.
    EXPECT_NE(unset.find("DISPLAY is not set"), std::string::npos);
    EXPECT_NE(dead.find("\":9\""), std::string::npos);
}

} // namespace
