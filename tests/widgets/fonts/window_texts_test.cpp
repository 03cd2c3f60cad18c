// Under each font set, every text of both windows and of the result box is
// drawn in a font of the kind it asks for, with a glyph for every character,
// and the result box's text stands centred between its edges.
#include "tests/support/game_on_desktop.h"
#include "tests/support/widgets/box_watch.h"
#include "tests/support/widgets/view_helpers.h"
#include "tests/widgets/fonts/font_set.h"
#include "tests/widgets/fonts/glyphs.h"

#include "app/game_look.h"
#include "qt/form_view.h"
#include "qt/label_view.h"
#include "qt/qt_clipboard.h"
#include "rules/clock.h"
#include "windows/fonts.h"
#include "windows/game_window.h"
#include "windows/title_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

using ::testing::IsEmpty;
using widgettest::BoxWatch;

namespace {

using Problems = std::vector<std::string>;

std::string quoted(const QString& text) { return '"' + text.toStdString() + '"'; }

// One text as a widget or a label view draws it: every character must be in
// the drawn family itself.
void checkText(Problems& problems, const std::string& where, const QString& text, const QFont& font)
{
    const QStringList missing = missingCharacters(text, font);
    if (!missing.isEmpty())
        problems.push_back(where + " " + quoted(text) + " in " + drawnFamily(font).toStdString() + " lacks " +
                           missing.join(QStringLiteral(", ")).toStdString());
}

// Every label of a window as its view shows it now, hidden ones included:
// the font it is drawn in must be of the kind the label asks for, and hold
// every character of its caption.
Problems labelProblems(qt::WindowView& view, const FontSet& set)
{
    Problems problems;
    for (const auto& control : view.controlViews()) {
        const auto* labelView = dynamic_cast<const qt::LabelView*>(control.get());
        if (!labelView)
            continue;
        const auto& label = static_cast<const toolkit::Label&>(labelView->control());
        const std::string where = view.window().name() + "." + label.name();
        // No font of its own means the default, a Gothic.
        const QStringList& kind = label.font().name == windows::fonts::mincho ? set.mincho : set.gothic;
        if (!drawnWithOneOf(labelView->font(), kind))
            problems.push_back(where + " is drawn in " + drawnFamily(labelView->font()).toStdString() +
                               ", not in one of " + kind.join(QStringLiteral(", ")).toStdString());
        checkText(problems, where, QString::fromStdString(label.caption()), labelView->font());
    }
    return problems;
}

// A title bar is the desktop's to draw, in the desktop's font; where only
// these fonts are installed, that is one of them, as is the widget's own.
Problems titleProblems(const qt::WindowView& view)
{
    Problems problems;
    checkText(problems, "title of " + view.window().name(), view.windowTitle(), view.font());
    return problems;
}

// Everything the result box shows: its text in the label that draws it, its
// title and its button.  The box takes Qt's default font, not one of the game's.
Problems boxProblems(const QMessageBox& box)
{
    Problems problems;
    bool textFound = false;
    for (const QLabel* label : box.findChildren<QLabel*>())
        if (label->text() == box.text()) {
            textFound = true;
            checkText(problems, "result box", label->text(), label->font());
        }
    if (!textFound)
        problems.push_back("no label of the result box shows its text");
    checkText(problems, "title of the result box", box.windowTitle(), box.font());
    for (const QAbstractButton* button : box.buttons())
        checkText(problems, "button of the result box", button->text(), button->font());
    return problems;
}

// The text's margins in the box, from its ink above the OK button to the
// box's left and right edges, in pixels.
struct Margins {
    int left = -1, right = -1;
};

Margins textMargins(QMessageBox& box)
{
    const QImage shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QAbstractButton* ok = widgettest::okButton(box);
    if (!ok)
        return {};
    const QRgb background = shot.pixel(0, 0);
    int first = shot.width(), last = -1;
    for (int y = 0; y < ok->mapTo(&box, QPoint()).y(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    if (last < 0)
        return {};
    return {first, shot.width() - 1 - last};
}

// Both windows at once, each with its Qt view, real timers, clipboard and box.
class WindowTexts : public ::testing::Test, public GameOnDesktop<qt::QtClipboard, widgettest::GameBox> {
protected:
    WindowTexts() : GameOnDesktop(5, viewtest::stoppedClock) {}

    const FontSet* set = currentFontSet();
    windows::TitleScreen title{program, screen};
    const qt::Look look = app::gameLook();
    qt::FormView titleView{title.form2, screen, look, {&title.timer1}};
    qt::FormView gameView{window.form1, screen, look, {&window.timer1, &window.timer2}};

    void SetUp() override
    {
        ASSERT_NE(set, nullptr) << "FONT_SET names no known set; run these tests through ctest";
        box.setOwnerWidget(&gameView.window());
        title.form2.show();
        window.form1.show();
    }

    Problems gameProblems() { return labelProblems(gameView.window(), *set); }
};

TEST_F(WindowTexts, ShowTheirDesignCaptionsAndTitles)
{
    EXPECT_THAT(labelProblems(titleView.window(), *set), IsEmpty());
    EXPECT_THAT(gameProblems(), IsEmpty());
    EXPECT_THAT(titleProblems(gameView.window()), IsEmpty());
}

TEST_F(WindowTexts, ShowEveryRankWordHitAndScoreOfARunOfClicks)
{
    // Clicks on one spot, no jump between them: the rank word climbs
    // through the whole table while the Hit and the score grow.
    std::set<std::string> ranks;
    for (int click = 1; click <= 22; ++click) {
        SCOPED_TRACE("after click " + std::to_string(click));
        window.picture1.click();
        EXPECT_THAT(gameProblems(), IsEmpty());
        if (!window.kome.caption().empty())
            ranks.insert(window.kome.caption());
    }
    EXPECT_EQ(ranks, (std::set<std::string>{"神震", "龍震", "鬼震", "達震", "激連打", "連打", "単打"}));

    // A clock tick writes the Hit texts and clears the gain.
    window.timer2.fire();
    EXPECT_THAT(gameProblems(), IsEmpty());
}

TEST_F(WindowTexts, ShowAScoreInExponentForm)
{
    window.form1.setTag("999999999999999");
    window.picture1.click();
    // The score text lags one click behind the score.
    window.picture1.click();
    ASSERT_EQ(window.label4.caption(), "スコア 1E+15点");
    EXPECT_THAT(gameProblems(), IsEmpty());
}

TEST_F(WindowTexts, ShowTheResultInTheBoxAndTheNextGame)
{
    window.picture1.click();
    // A score into the 京, so that the result uses every unit of its format.
    window.form1.setTag("1.23456789012346E+16");
    window.shape2.setWidth(rules::timeBarEndWidth + rules::timeBarDrainPerTick); // the last tick of the game comes next

    QString text;
    Problems inBox;
    Margins margins;
    BoxWatch watch([&](QMessageBox& shown) {
        text = shown.text();
        inBox = boxProblems(shown);
        margins = textMargins(shown);
        std::cout << "result box text margins: left " << margins.left << " px, right " << margins.right << " px\n";
    });
    window.timer2.fire();
    ASSERT_EQ(watch.opened, 1);

    for (const char* piece : {"万", "億", "兆", "京", "パスワード", "総クリック数", "最高Hit数"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << quoted(text) << " lacks " << piece;
    EXPECT_THAT(inBox, IsEmpty());
    EXPECT_GE(margins.left, 0) << "no ink of the text in the box";
    EXPECT_NEAR(margins.left, margins.right, 2) << "the text stands off-centre in the box";

    // The tick that ended the game already shows the next one.
    ASSERT_EQ(window.label4.caption(), "スコア 0点");
    EXPECT_THAT(gameProblems(), IsEmpty());
}

} // namespace
