// The end of a game: the tick that empties the time bar reports the game in
// the clipboard and the result box, and starts the next game at once, keeping
// what the rules carry from one game into the next.

#include "rules/clock.h"
#include "rules/jump.h"
#include "tests/support/fakes.h"
#include "windows/faces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using rules::ticksPerGame;

// The password's digits after "パスワード ".
std::string passwordOf(const std::string& text)
{
    // The text must hold the mark. Positions and lengths are in bytes, so adding mark.size() skips
    // the whole multi-byte word and its space, and the result ends just before the next line
    // break.
    const std::string mark = "パスワード ";
    const std::size_t start = text.find(mark) + mark.size();
    return text.substr(start, text.find("\r\n", start) - start);
}

// setup must stay declared before w, since w is bound to a part of it. Showing the window runs its
// load, so a test starts with the click count and best Hit at zero.
struct GameEndTest : testing::Test {
    GameSetup setup;
    windows::GameWindow& w = setup.window;

    GameEndTest() { w.form1.show(); }
    // Calls the clock's handler directly, without the Timer object, so no time passes and the
    // timer's own guard plays no part.
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            setup.game().timer2Timer();
    }
};

TEST_F(GameEndTest, TheLastTickEndsTheGameAndAlreadyShowsTheNextOne)
{
    setup.game().picture1Click();
    tick(ticksPerGame - 1);
    EXPECT_EQ(w.shape2.width(), rules::timeBarEndWidth + rules::timeBarDrainPerTick);
    EXPECT_TRUE(setup.box.shown.empty()) << "one tick short of a game leaves it running";

    for (int i = 0; i < 12; ++i)
        setup.game().picture1Click(); // Hit 12 when the time runs out
    setup.box.whileOpen = [&] {
        EXPECT_EQ(w.shape2.width(), rules::timeBarEndWidth) << "the time bar stands still while the box is up";
    };
    // The hook above runs inside this tick. The clicks left Hit 12 and a mere drain would leave
    // 11, so the zeros below must come from the reset for the next game.
    tick();
    ASSERT_EQ(setup.box.shown.size(), 1u);
    EXPECT_EQ(setup.box.shown[0].title, "クリア");
    EXPECT_EQ(w.picture1.tag(), "0");
    EXPECT_EQ(w.form1.tag(), "0");
    EXPECT_EQ(w.shape2.width(), rules::timeBarFullWidth);
    EXPECT_EQ(w.picture1.picture(), windows::faces::calm);
    EXPECT_EQ(w.label5.foreColor(), toolkit::colors::white);
    EXPECT_EQ(w.shape1.width(), 1);
    EXPECT_EQ(w.label6.caption(), "");
    EXPECT_EQ(w.label4.caption(), "スコア 0点");
    EXPECT_EQ(w.kome.caption(), "");
    EXPECT_EQ(w.label2.caption(), " 0Hit");
    EXPECT_EQ(setup.state().clickCount, 0);
    EXPECT_EQ(setup.state().bestHit, 0);

    tick(ticksPerGame - 1);
    EXPECT_EQ(setup.box.shown.size(), 1u) << "the next game lasts as many ticks";
    tick();
    EXPECT_EQ(setup.box.shown.size(), 2u);
}

TEST_F(GameEndTest, ClipboardHoldsTheTimersTagAndTheBoxDiffersOnlyInTheBlocks)
{
    for (int i = 0; i < 20; ++i)
        setup.game().picture1Click(); // score (20*21/2)^2 = 44100, digit sum 9
    // No tick falls between the clicks, so Hit climbs from 1 to 20 and the score's digits give
    // 4+4+1+0+0 = 9. The ticks that follow drain Hit but leave the score.
    tick(ticksPerGame);
    const std::string kept = w.timer1.tag();
    ASSERT_EQ(setup.clipboard.calls.size(), 2u);
    EXPECT_EQ(setup.clipboard.calls[0], "clear");
    EXPECT_EQ(setup.clipboard.text, kept);
    EXPECT_EQ(kept.substr(0, kept.find("\r\n")), "スコア4万4100点");

    const std::string boxed = setup.box.shown.at(0).text;
    const std::string a = passwordOf(kept), b = passwordOf(boxed);
    ASSERT_EQ(a.size(), 7u);
    ASSERT_EQ(b.size(), 7u);
    EXPECT_EQ(a[3], '9');
    EXPECT_EQ(b[3], '9');
    EXPECT_EQ(boxed.substr(0, boxed.find("パスワード")), kept.substr(0, kept.find("パスワード")));
    EXPECT_EQ(boxed.substr(boxed.find("\r\n総")), kept.substr(kept.find("\r\n総")));
    EXPECT_NE(a, b) << "the box draws blocks of its own";
    EXPECT_NE(kept.find("総クリック数 20回\r\n最高Hit数 20Hit"), std::string::npos);
}

TEST_F(GameEndTest, LeavesJumpFieldsLabelsAndTimersAlone)
{
    setup.game().timer1Timer();
    for (int i = 0; i < 4; ++i)
        setup.game().picture1Click();
    // A copy, not a reference: it must keep the values from before the game ends. The jump and the
    // four clicks come first so that there is something to carry over.
    const rules::GameState before = setup.state();
    const float label5Left = w.label5.left(), lkTop = w.lk.top();
    const bool lkVisible = w.lk.visible();
    const float targetLeft = w.picture1.left();
    tick(ticksPerGame);
    EXPECT_EQ(setup.state().hitAtJump, before.hitAtJump);
    EXPECT_EQ(setup.state().peakHitSinceJump, before.peakHitSinceJump);
    EXPECT_EQ(setup.state().prevJumpLeft, before.prevJumpLeft);
    EXPECT_EQ(setup.state().prevJumpTop, before.prevJumpTop);
    EXPECT_EQ(w.label5.left(), label5Left);
    EXPECT_EQ(w.lk.top(), lkTop);
    EXPECT_EQ(w.lk.visible(), lkVisible);
    EXPECT_NE(w.picture1.left(), targetLeft) << "the target moved to a new first placement";
    EXPECT_EQ(w.timer1.interval(), windows::GameWindow::jumpIntervalMs);
    EXPECT_EQ(w.timer2.interval(), windows::GameWindow::clockIntervalMs);
}

TEST_F(GameEndTest, JumpFieldsCarryIntoTheNextGame)
{
    // Hit 6 at the old game's last jump, then the game ends.
    for (int i = 0; i < 6; ++i)
        setup.game().picture1Click();
    setup.game().timer1Timer();
    const int oldLeft = setup.state().prevJumpLeft, oldTop = setup.state().prevJumpTop;
    tick(ticksPerGame);
    ASSERT_EQ(setup.state().hitAtJump, 6);

    // A click before the new game's first jump measures against the old Hit.
    for (int i = 0; i < 8; ++i)
        setup.game().picture1Click();
    // The reset put Hit back to 0 and eight clicks raise the peak to 8, while the Hit at the last
    // jump is still 6: 8 - 6 = 2.
    EXPECT_EQ(setup.state().streak(), 8 - 6);
    EXPECT_EQ(w.kome.caption(), "単打");

    // The first jump of the new game compares with the old game's last spot.
    rules::RandomSource twin = setup.random;
    // The copy has to be taken after the ticks and clicks, right before the jump, so that it
    // starts from the state the jump will use. It repeats the jump's steps in order: reseed, draw
    // left, reseed, draw top.
    twin.reseed();
    const double left = std::floor(twin.draw() * rules::jumpSpanLeft);
    twin.reseed();
    const double top = std::floor(twin.draw() * rules::jumpSpanTop) + rules::jumpMarginTop;
    setup.game().timer1Timer();
    const double d2 = (oldLeft - left) * (oldLeft - left) + (oldTop - top) * (oldTop - top);
    EXPECT_EQ(w.lk.visible(), d2 < rules::luckyMoveLimit);
}

TEST_F(GameEndTest, AScoreInExponentFormSumsTheDigitsItShows)
{
    w.form1.setTag("1.23456789012346E+20");
    tick(ticksPerGame);
    const std::string kept = w.timer1.tag();
    // The 15 shown digits are padded with zeros to 21 and cut into fours from the right; what
    // remains on top, 12345, stays one group.
    EXPECT_EQ(kept.substr(0, kept.find("\r\n")), "スコア12345京6789兆0123億4600万0000点");
    // The exponent's digits count too: the mantissa's add up to 61, and 2 + 0 makes it 63, which
    // fills two places.
    EXPECT_EQ(passwordOf(kept).substr(3, 2), "63");
}
