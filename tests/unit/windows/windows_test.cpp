// The two windows on bare elements: the game window's design values and the
// order its controls are drawn and clicked in, and the title screen's
// gradient, sliding title, and Start and End, which starts one game however
// often it is clicked; each window centres on the screen as it measures when
// the window loads.

#include "rules/clock.h"
#include "tests/support/case_names.h"
#include "tests/support/fakes.h"
#include "windows/faces.h"
#include "windows/title_screen.h"

#include <gtest/gtest.h>

using namespace toolkit;
using windows::GameWindow;
using windows::TitleScreen;

struct DesignCase {
    const char* name;
    Box box;
    bool visible;
};

class Form1DesignTest : public testing::TestWithParam<DesignCase> {};

TEST_P(Form1DesignTest, EveryControlStartsWithItsDesignBox)
{
    // The window is not shown here, since loading it would move the target away from its design
    // box.
    GameSetup setup;
    const auto& controls = setup.window.form1.controls();
    const auto it = std::find_if(controls.begin(), controls.end(),
                                 [](const Control* c) { return c->name() == GetParam().name; });
    ASSERT_NE(it, controls.end());
    const Box& box = (*it)->twips();
    EXPECT_EQ(box.left, GetParam().box.left);
    EXPECT_EQ(box.top, GetParam().box.top);
    EXPECT_EQ(box.width, GetParam().box.width);
    EXPECT_EQ(box.height, GetParam().box.height);
    EXPECT_EQ((*it)->visible(), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, Form1DesignTest,
    testing::Values(DesignCase{"Picture5", {960, 1920, 495, 555}, false},
                    DesignCase{"Picture4", {1920, 1080, 495, 555}, false},
                    DesignCase{"Picture3", {1680, 2160, 495, 495}, false},
                    DesignCase{"Picture2", {1560, 1680, 495, 495}, false},
                    DesignCase{"Picture1", {960, 1080, 435, 495}, true},
                    DesignCase{"kome", {1320, 2160, 330, 960}, true}, DesignCase{"LK", {720, 840, 1005, 180}, false},
                    DesignCase{"Label6", {600, 210, 60, 180}, true}, DesignCase{"Label5", {1200, 1560, 45, 165}, true},
                    DesignCase{"Label4", {0, 0, 870, 180}, true}, DesignCase{"Label3", {0, 2880, 615, 255}, true},
                    DesignCase{"Shape2", {0, 3000, rules::timeBarFullWidth, 135}, true},
                    DesignCase{"Label2", {600, 2640, 2175, 255}, true},
                    DesignCase{"Shape1", {480, 2640, 15, 255}, true}, DesignCase{"Label1", {0, 2640, 375, 375}, true}),
    case_names::byName);

TEST(Form1, DrawsInTheDesignOrderWithTheTargetAboveEveryTextAndBar)
{
    GameSetup setup;
    std::vector<std::string> order;
    for (const Control* c : setup.window.form1.controls())
        order.push_back(c->name());
    // Bottom first: a later name is drawn over an earlier one and gets a click before it. Moving a
    // control in this list therefore changes both what is covered and what can be clicked.
    const std::vector<std::string> expected{"Label1",   "Shape1",   "Label2",   "Shape2",   "Label3",
                                            "Label4",   "Label5",   "Label6",   "LK",       "kome",
                                            "Picture1", "Picture2", "Picture3", "Picture4", "Picture5"};
    EXPECT_EQ(order, expected);
}

TEST(Form1, AClickOnTheFaceOverALabelScoresAndElsewhereChangesNothing)
{
    GameSetup setup;
    windows::GameWindow& w = setup.window;
    w.form1.show();
    // Put the face over the rank word and the Hit counter.
    w.picture1.setLeft(1300);
    // Both moves must follow show, because the load places the target at random. The face then
    // covers (1310, 2700), a point inside Label2, whose box runs from 600 to 2775 across and 2640
    // to 2895 down.
    w.picture1.setTop(2500);
    w.form1.clickAt(1310, 2700);
    EXPECT_EQ(w.picture1.tag(), "1");
    // By the design boxes these points lie on Label3, Label1, Label4, the bare window and Label3
    // again, none of them under the moved face.
    for (auto [x, y] : {std::pair{100.f, 3050.f}, {100.f, 2700.f}, {20.f, 20.f}, {2700.f, 100.f}, {200.f, 2950.f}})
        w.form1.clickAt(x, y);
    EXPECT_EQ(w.picture1.tag(), "1");
    EXPECT_EQ(setup.state().clickCount, 1);
}

TEST(Form1, DesignValuesOfTheWindowAndItsTexts)
{
    GameSetup setup;
    windows::GameWindow& w = setup.window;
    EXPECT_EQ(w.form1.caption(), "ポロネッタ");
    EXPECT_EQ(w.form1.clientWidth(), 2835);
    EXPECT_EQ(w.form1.clientHeight(), 3150);
    EXPECT_EQ(w.form1.frame(), Frame::FixedSingle);
    EXPECT_TRUE(w.form1.showInTaskbar());
    EXPECT_EQ(w.form1.tag(), "0");
    EXPECT_EQ(w.picture1.tag(), "0");
    EXPECT_EQ(w.picture1.picture(), windows::faces::calm);
    EXPECT_EQ(w.picture1.cursor(), Cursor::Hand);
    EXPECT_EQ(w.label4.caption(), "スコア\u30000点");
    EXPECT_EQ(w.lk.caption(), "LuckyMove");
    EXPECT_EQ(w.lk.foreColor(), RGB(255, 128, 255));
    EXPECT_EQ(w.kome.font().size, 48);
    EXPECT_TRUE(w.kome.font().bold);
    EXPECT_EQ(w.label2.font().italic, true);
    EXPECT_EQ(w.label5.font().size, 8.25f);
    EXPECT_EQ(w.timer1.interval(), 1500) << "the target jumps every 1.5 s";
    // Ties the two constants together: changing the interval or the tick count alone alters the
    // length of a game. It spans 27.9 / 1.5 = 18.6 jump intervals, not a whole number.
    EXPECT_EQ(w.timer2.interval() * rules::ticksPerGame, 27900) << "a game lasts 27.9 s of clock ticks";
    EXPECT_EQ(w.timer1.tag(), "");
}

TEST(Form1, LoadCentresTheOuterWindowBeforeItShows)
{
    GameSetup setup;
    windows::GameWindow& w = setup.window;
    // Set before show, since the load does the centring. The outer window is 2835 + 30 = 2865 by
    // 3150 + 360 = 3510, which on 28800 by 16200 twips gives left 12967.5 and top 6345.
    w.form1.setFrameMargins(15, 345, 15, 15);
    w.form1.show();
    EXPECT_FLOAT_EQ(w.form1.left(), (1920 * 15 - 2865) / 2.0f);
    EXPECT_FLOAT_EQ(w.form1.top(), (1080 * 15 - 3510) / 2.0f);
    EXPECT_TRUE(w.form1.visible());
}

TEST(Form1, CentresOnTheScreenAsItMeasuresWhenTheWindowLoads)
{
    GameSetup setup;
    Screen::Size size{1280 * 15, 1024 * 15};
    // Replaced after the window was made, so the window must read setup.screen itself at load; a
    // copy of the screen or a size taken earlier would centre it elsewhere.
    setup.screen = Screen([&] { return size; });
    size = {2560 * 15, 1600 * 15}; // the screen grew after the window was made
    setup.window.form1.show();
    EXPECT_FLOAT_EQ(setup.window.form1.left(), (2560 * 15 - 2835) / 2.0f);
    EXPECT_FLOAT_EQ(setup.window.form1.top(), (1600 * 15 - 3150) / 2.0f);
}

// program and screen must be declared before title, which is built from them. The handlers are in
// place before show, and the load then centres the window and draws the gradient.
struct TitleFixture : testing::Test {
    Program program;
    Screen screen{1920 * 15, 1080 * 15};
    windows::TitleScreen title{program, screen};
    int gamesShown = 0;
    int ended = 0;

    TitleFixture()
    {
        title.showGame = [this] { ++gamesShown; };
        program.onLastWindowGone = [this] { ++ended; };
        title.form2.show();
    }
    // Fires the slide's timer until the slide stops (a bounded number of times).
    void slideToTheEnd()
    {
        // The bound turns a slide that never stops into a failed check instead of a hang. A failed
        // ASSERT returns from this helper only; the calling test goes on.
        for (int i = 0; i < 100 && title.timer1.enabled(); ++i)
            title.timer1.fire();
        ASSERT_FALSE(title.timer1.enabled());
    }
};

TEST_F(TitleFixture, LoadCentresAndDrawsA257StepGradientOverTheWholeWindow)
{
    EXPECT_FLOAT_EQ(title.form2.left(), (28800 - 2820) / 2.0f);
    EXPECT_FLOAT_EQ(title.form2.top(), (16200 - 3150) / 2.0f);
    const auto& lines = title.form2.drawing();
    ASSERT_EQ(lines.size(), 257u);
    // Step i starts 2 * i units down a scale of 512, so steps lie about 12.3 twips apart. Step 256
    // asks for blue 256, which is clamped to 255, so the last two lines share a colour.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].color, RGB(0, 0, int(i)));
        EXPECT_EQ(lines[i].penWidth, 2);
        EXPECT_EQ(lines[i].drawStyle, DrawStyle::InsideSolid);
        EXPECT_DOUBLE_EQ(lines[i].x2, 2820.0 * 15) << "the width in twips is used as pixels";
        EXPECT_NEAR(lines[i].y1, 2.0 * i * 3150 / 512, 1e-3);
    }
    EXPECT_EQ(lines[255].color, lines[256].color);
    EXPECT_EQ(lines[256].color, RGB(0, 0, 255));
    EXPECT_NEAR(lines[256].y1, 3150, 1e-3) << "the last step begins at the bottom edge";
}

TEST_F(TitleFixture, TheTitleSlidesOnItsTimerSevenStepsThenStartAndEndAppear)
{
    EXPECT_EQ(title.timer1.interval(), TitleScreen::slideIntervalMs);
    // The worked tops of the slide, in the scale of the gradient: a step a tick
    // from the design top until the title is past the stop top.
    const float expected[] = {-19.01f, 0.99f, 20.99f, 40.99f, 60.99f, 80.99f, 100.99f};
    for (float t : expected) {
        // Checked before each tick, so Start must stay hidden until the seventh. The tops grow by
        // 20 from -39.01; 80.99 is not yet past the stop top and 100.99 is.
        EXPECT_FALSE(title.label3.visible());
        title.timer1.fire();
        EXPECT_NEAR(title.label1.top(), t, 0.005);
    }
    EXPECT_TRUE(title.label3.visible());
    EXPECT_TRUE(title.label5.visible());
    EXPECT_FALSE(title.timer1.enabled());
    title.timer1.fire();
    EXPECT_NEAR(title.label1.top(), 100.99f, 0.005) << "no tick after the slide stopped";
}

TEST_F(TitleFixture, ATopOfExactlyTheStopTopDoesNotStopTheSlide)
{
    // Starts one step short: the first tick lands exactly on the stop top and the slide goes on,
    // and the second passes it and stops. The comparison is strict.
    title.label1.setTop(TitleScreen::slideStopTop - TitleScreen::slideStep);
    title.timer1.fire();
    EXPECT_TRUE(title.timer1.enabled());
    title.timer1.fire();
    EXPECT_FALSE(title.timer1.enabled());
}

TEST_F(TitleFixture, ClickingTheBareWindowDuringTheSlideStartsTheGame)
{
    title.timer1.fire();
    title.form2.clickAt(300, 300);
    EXPECT_EQ(gamesShown, 1);
    EXPECT_TRUE(title.form2.unloaded());
    EXPECT_FALSE(title.label3.visible()) << "Start and End never appeared";
}

TEST_F(TitleFixture, HiddenCommandsLetTheClickThroughToTheWindow)
{
    // The same point ends the program once End is visible; here the click falls to the bare
    // window, which starts the game.
    title.form2.clickAt(1000, 2100); // where End will be
    EXPECT_EQ(gamesShown, 1);
}

TEST_F(TitleFixture, ClicksOnTheTitleCreditAndContactDoNothing)
{
    // With the scale changed, clickAt still takes twips.
    for (auto [x, y] : {std::pair{100.f, 50.f}, {1700.f, 2950.f}, {100.f, 2500.f}})
        title.form2.clickAt(x, y);
    slideToTheEnd();
    // The title's top is now 100.99 units, or about 621 twips, so y 700 lies on it. The label must
    // take the click itself, as the window beneath would start the game.
    title.form2.clickAt(1000, 700); // the title where it stopped
    EXPECT_EQ(gamesShown, 0);
    EXPECT_FALSE(title.form2.unloaded());
}

TEST_F(TitleFixture, StartThenEndAfterTheSlide)
{
    slideToTheEnd();
    title.form2.clickAt(1000, 2100); // End
    EXPECT_EQ(gamesShown, 0);
    EXPECT_EQ(ended, 1) << "End destroys the last window";
}

TEST_F(TitleFixture, StartOpensTheGameBeforeTheTitleGoes)
{
    // If the title went first, no window would be left and the program would end before the game
    // opened. The flag starts as false, so the test also fails when showGame is never called.
    bool titleOpenWhileGameShown = false;
    title.showGame = [&] { titleOpenWhileGameShown = !title.form2.unloaded(); };
    slideToTheEnd();
    title.form2.clickAt(1000, 1700); // Start
    EXPECT_TRUE(titleOpenWhileGameShown);
    EXPECT_TRUE(title.form2.unloaded());
}

// Clicks in twips of the title screen: on Start, on End and on the bare window.
constexpr std::pair<float, float> onStart{1000, 1700}, onEnd{1000, 2100}, onBare{300, 300};

struct RepeatedStart {
    const char* name;
    bool afterTheSlide;
    std::vector<std::pair<float, float>> clicks;
};

void PrintTo(const RepeatedStart& clicks, std::ostream* out) { *out << clicks.name; }

// TitleFixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class TitleRepeatedStart : public TitleFixture, public testing::WithParamInterface<RepeatedStart> {};

TEST_P(TitleRepeatedStart, StartsOneGameAndTheRestOfTheClicksDoNothing)
{
    if (GetParam().afterTheSlide)
        slideToTheEnd();
    for (auto [x, y] : GetParam().clicks)
        title.form2.clickAt(x, y);
    EXPECT_EQ(gamesShown, 1);
    EXPECT_TRUE(title.form2.unloaded());
    // showGame opens no real window here, so the title is the last one and ended counts its
    // unloading. In startThenEnd the End click meets an unloaded window and must not raise the
    // count to 2.
    EXPECT_EQ(ended, 1) << "the title screen went once";
}

INSTANTIATE_TEST_SUITE_P(Clicks, TitleRepeatedStart,
                         testing::Values(RepeatedStart{"doubleOnTheBareWindow", false, {onBare, onBare}},
                                         RepeatedStart{"tripleOnTheBareWindow", false, {onBare, onBare, onBare}},
                                         RepeatedStart{"doubleOnStart", true, {onStart, onStart}},
                                         RepeatedStart{"tripleOnStart", true, {onStart, onStart, onStart}},
                                         RepeatedStart{"startThenEnd", true, {onStart, onEnd}}),
                         [](const testing::TestParamInfo<RepeatedStart>& info) {
                             return std::string(info.param.name);
                         });
