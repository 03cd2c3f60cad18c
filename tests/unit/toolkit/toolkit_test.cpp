// The element toolkit without any view: colours, timers and their guard, the
// program's count of windows, a window's scale and drawing, click routing
// through the controls and none once the window is unloaded, auto-sizing
// pictures, and centring on the screen as it measures at that moment.

#include "tests/support/case_names.h"
#include "toolkit/color.h"
#include "toolkit/controls.h"
#include "toolkit/program.h"
#include "toolkit/screen.h"
#include "toolkit/timer.h"
#include "toolkit/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

using namespace toolkit;

// The packed form is the one colours are stored and compared in: red in the
// low byte, blue in the third.
TEST(Rgb, PacksRedLowAndCountsPartsAbove255As255)
{
    struct Case {
        int red, green, blue;
        std::uint32_t packed;
    };
    // Clamping comes before packing: blue 256 gives 0xFF in its byte instead of spilling into a
    // fourth, and {999, -5, 128} becomes {255, 0, 128}, packed as 0x8000FF.
    for (const Case& c : {Case{255, 0, 0, 0x0000FFu}, Case{0, 0, 255, 0xFF0000u}, Case{1, 2, 3, 0x030201u},
                          Case{0, 0, 256, 0xFF0000u}, Case{999, -5, 128, 0x8000FFu}}) {
        const Color color = RGB(c.red, c.green, c.blue);
        EXPECT_EQ(color.packed, c.packed) << color;
        EXPECT_EQ(color.red(), std::clamp(c.red, 0, 255));
        EXPECT_EQ(color.green(), std::clamp(c.green, 0, 255));
        EXPECT_EQ(color.blue(), std::clamp(c.blue, 0, 255));
    }
}

TEST(Rgb, PrintsItsPartsSoAFailureNamesTheColour)
{
    EXPECT_EQ(::testing::PrintToString(RGB(255, 0, 128)), "RGB(255, 0, 128)");
    EXPECT_EQ(::testing::PrintToString(colors::yellow), "RGB(255, 255, 0)");
}

TEST(TimerGuard, ATickNeverStartsInsideItsOwnUnfinishedHandler)
{
    Timer timer("Timer2", 100);
    int entered = 0, nested = 0;
    // Both nested fires must be dropped, so nested stays 1; without a guard it would be 3. The
    // entered == 1 test keeps a broken guard from recursing without end.
    timer.onTimer = [&] {
        ++entered;
        // A modal box spins a nested loop in which this timer fires again.
        if (entered == 1) {
            timer.fire();
            timer.fire();
            nested = entered;
        }
    };
    timer.fire();
    EXPECT_EQ(nested, 1);
    EXPECT_FALSE(timer.running());
    timer.fire();
    EXPECT_EQ(entered, 2) << "the guard must be released when the handler returns";
}

TEST(TimerGuard, IsReleasedWhenTheHandlerThrows)
{
    Timer timer("T", 100);
    timer.onTimer = [] { throw std::runtime_error("boom"); };
    // The exception passes out through fire, and the running state must be cleared by then; if it
    // stayed set, the timer would never tick again.
    EXPECT_THROW(timer.fire(), std::runtime_error);
    EXPECT_FALSE(timer.running());
}

TEST(TimerInterval, ZeroStopsTheTimerForGood)
{
    Timer timer("Timer1", 100);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    timer.fire();
    // An interval of 0 also turns the timer off, so a direct call to fire no longer reaches the
    // handler.
    timer.setInterval(0);
    timer.fire();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.enabled());
}

TEST(Program, EndsWhenTheLastWindowIsDestroyed)
{
    Program program;
    int ended = 0;
    program.onLastWindowGone = [&] { ++ended; };
    Window title(program, "Form2", {});
    {
        // The inner block destroys the game object before the last checks. It was unloaded twice
        // by then, so neither the second unload nor the destructor may count the window down
        // again.
        Window game(program, "Form1", {});
        game.show();
        title.unload();
        EXPECT_EQ(ended, 0) << "the game window is still open";
        game.unload();
        game.unload(); // a second destroy is no second end
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(program.openWindows(), 0);
}

TEST(Window, FirstShowRunsLoadOnceThenShows)
{
    Program program;
    Window window(program, "Form1", {});
    int loads = 0;
    // Starts as true so that the check below fails when the load handler never ran.
    bool visibleDuringLoad = true;
    window.onLoad = [&] {
        ++loads;
        visibleDuringLoad = window.visible();
    };
    window.show();
    window.show();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(visibleDuringLoad);
    EXPECT_TRUE(window.visible());
}

// The window must be declared before the label that is built into it. At 15 twips a pixel its
// client area is 188 by 210 pixels, and the title's top of -240 lies above the visible area.
struct ScaleFixture : testing::Test {
    Program program;
    Window window{program, "Form2", [] {
                      WindowDesign d;
                      d.clientWidth = 2820;
                      d.clientHeight = 3150;
                      return d;
                  }()};
    Label title{window, "Label1", {0, -240, 2775, 375}, true, {}};
};

TEST_F(ScaleFixture, PixelsAcrossAndScaleHeightUnitsDownWithoutMovingAnything)
{
    window.setScaleMode(ScaleMode::Pixels);
    EXPECT_FLOAT_EQ(window.scaleHeight(), 210);
    // Changes the vertical unit alone: 512 units now span 3150 twips while widths stay in pixels.
    // So -240 twips read as -240 * 512 / 3150 = -39.0095, and 2775 twips as 185 pixels.
    window.setScaleHeight(512);
    EXPECT_EQ(title.twips().top, -240) << "a scale change moves nothing";
    EXPECT_NEAR(title.top(), -39.0095f, 1e-4);
    EXPECT_FLOAT_EQ(title.width(), 185);
    title.setTop(100.99f);
    EXPECT_NEAR(title.twips().top, 621.3f, 0.05);
    EXPECT_NEAR(title.top(), 100.99f, 1e-4);
}

TEST_F(ScaleFixture, LinesAreKeptInTwipsWhileAutoRedrawIsOn)
{
    window.setScaleMode(ScaleMode::Pixels);
    window.setScaleHeight(512);
    // This line is lost for good: turning AutoRedraw on later does not bring it back, so the list
    // holds one entry below.
    window.line(0, 0, 10, 2, RGB(0, 0, 1));
    EXPECT_TRUE(window.drawing().empty()) << "without AutoRedraw nothing persists";
    window.setAutoRedraw(true);
    window.setDrawWidth(2);
    window.line(0, 510, 2820, 512, RGB(0, 0, 255));
    ASSERT_EQ(window.drawing().size(), 1u);
    const LineCommand& line = window.drawing().front();
    EXPECT_DOUBLE_EQ(line.x2, 2820 * 15.0);
    EXPECT_DOUBLE_EQ(line.y2, 3150);
    EXPECT_EQ(line.penWidth, 2);
    EXPECT_EQ(line.drawStyle, DrawStyle::Solid) << "a window draws solid until told otherwise";
}

// The controls overlap, and their declaration order helps to set the stacking. The hidden Picture2
// lies topmost and covers the points clicked in these tests, so a click that lands elsewhere also
// shows that invisible controls are passed over.
struct RoutingFixture : testing::Test {
    Program program;
    Window window{program, "Form1", {}};
    Label under{window, "Label2", {0, 0, 1000, 300}, true, {}};
    Shape bar{window, "Shape1", {0, 100, 500, 100}, true, {}};
    PictureBox face{window, "Picture1", {200, 50, 435, 495}, true, {}};
    Label over{window, "kome", {150, 0, 300, 300}, true, {}};
    PictureBox hidden{window, "Picture2", {0, 0, 2000, 2000}, false, {}};
    std::string clicked;

    RoutingFixture()
    {
        // The controls are members and exist before this body runs, so the loop reaches all five.
        // c is captured by value; a captured reference would dangle after its turn of the loop.
        for (Control* c : window.controls())
            c->onClick = [this, c] { clicked = c->name(); };
        window.onClick = [this] { clicked = "Form1"; };
    }
    std::string clickAt(float x, float y)
    {
        clicked.clear();
        window.clickAt(x, y);
        return clicked;
    }
};

TEST_F(RoutingFixture, PictureBoxesLieAboveLabelsMadeAfterThem)
{
    ASSERT_EQ(window.controls().size(), 5u);
    // The list runs from bottom to top. kome is made after Picture1 yet stands below it, since
    // picture boxes form a layer above labels and shapes.
    EXPECT_EQ(window.controls()[2]->name(), "kome");
    EXPECT_EQ(window.controls()[3]->name(), "Picture1");
    EXPECT_EQ(clickAt(300, 100), "Picture1") << "the face over a label and a bar takes the click";
}

TEST_F(RoutingFixture, ClicksGoToTheTopmostVisibleControlElseTheWindow)
{
    EXPECT_EQ(clickAt(160, 10), "kome");
    EXPECT_EQ(clickAt(900, 10), "Label2") << "a label's whole rectangle counts";
    EXPECT_EQ(clickAt(100, 150), "Shape1");
    EXPECT_EQ(clickAt(1500, 1500), "Form1") << "hidden controls take no clicks";
    face.setVisible(false);
    EXPECT_EQ(clickAt(300, 100), "kome");
}

TEST_F(RoutingFixture, AnUnloadedWindowTakesNoMoreClicks)
{
    // The handlers are still attached; the unloaded window itself must refuse the click, also when
    // click is called directly.
    window.unload();
    EXPECT_EQ(clickAt(300, 100), "") << "on a control";
    EXPECT_EQ(clickAt(1500, 1500), "") << "on the bare window";
    window.click();
    EXPECT_EQ(clicked, "");
}

TEST(Control, ANewWidthKeepsTheLeftEdge)
{
    Program program;
    Window window(program, "Form1", {});
    Shape bar(window, "Bar", {0, 3000, 1000, 135}, true, {});
    bar.setWidth(bar.width() - 10);
    EXPECT_EQ(bar.twips().left, 0);
    EXPECT_EQ(bar.width(), 990);
}

TEST(PictureBox, AnAutoSizingBoxTakesThePictureSizePlusItsBorder)
{
    Program program;
    Window window(program, "Form1", {});
    // Pictures of the toolkit's own, 15 twips a pixel; the game's faces are the windows' business.
    PictureBox plain(window, "Picture1", {960, 1080, 100, 100}, true, {{"wide", 40, 20}, true, false});
    PictureBox framed(window, "Picture4", {0, 0, 10, 10}, false, {{"tall", 20, 40}, true, true});
    PictureBox fixed(window, "Picture2", {0, 0, 495, 495}, false, {{"square", 30, 30}, false, true});
    EXPECT_EQ(plain.width(), 600);
    EXPECT_EQ(plain.height(), 300);
    // 20 by 40 pixels are 300 by 600 twips, and two borders of 2 pixels add 60 each way: 360 by
    // 660. The design size of 10 by 10 is replaced at construction.
    EXPECT_EQ(framed.width(), 360) << "2 pixels of border each side";
    EXPECT_EQ(framed.height(), 660);
    EXPECT_EQ(fixed.width(), 495);
    fixed.setPicture(plain.picture());
    EXPECT_EQ(fixed.width(), 495);
    EXPECT_EQ(fixed.height(), 495);
    EXPECT_EQ(fixed.picture().id, "wide");
}

struct CentreCase {
    float screenWidth, screenHeight;
    float left, top;
};

class CentringTest : public testing::TestWithParam<CentreCase> {};

TEST_P(CentringTest, CentresTheOuterFrameUnroundedAndUnclamped)
{
    Program program;
    WindowDesign design;
    design.clientWidth = 2835;
    design.clientHeight = 3150;
    Window window(program, "Form1", design);
    // The outer frame is 2835 + 30 = 2865 wide and 3150 + 315 = 3465 high. A screen of 1500 by
    // 1500 then gives (1500 - 2865) / 2 = -682.5, which must be neither rounded nor moved up to 0.
    window.setFrameMargins(15, 300, 15, 15); // a title bar of 20 pixels
    centreOnScreen(window, Screen(GetParam().screenWidth, GetParam().screenHeight));
    EXPECT_FLOAT_EQ(window.left(), GetParam().left);
    EXPECT_FLOAT_EQ(window.top(), GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Screens, CentringTest,
                         testing::Values(CentreCase{28800, 16200, (28800 - 2865) / 2.0f, (16200 - 3465) / 2.0f},
                                         CentreCase{2866, 3466, 0.5f, 0.5f},        // odd difference: .5
                                         CentreCase{1500, 1500, -682.5f, -982.5f}), // smaller screen: negative
                         [](const testing::TestParamInfo<CentreCase>& info) {
                             return "screen" + case_names::number(info.param.screenWidth) + "x" +
                                    case_names::number(info.param.screenHeight);
                         });

TEST(Centring, MeasuresALiveScreenEachTime)
{
    Program program;
    WindowDesign design;
    design.clientWidth = 2835;
    design.clientHeight = 3150;
    Window window(program, "Form1", design);
    Screen::Size size{1280 * 15, 1024 * 15};
    // The function reads size by reference, so size must outlive the screen, and a change to it
    // counts at the next centring. No margins are set here, so the client size is the outer size.
    const Screen screen([&] { return size; });
    centreOnScreen(window, screen);
    EXPECT_FLOAT_EQ(window.left(), (1280 * 15 - 2835) / 2.0f);
    EXPECT_FLOAT_EQ(window.top(), (1024 * 15 - 3150) / 2.0f);
    size = {2560 * 15, 1600 * 15};
    centreOnScreen(window, screen);
    EXPECT_FLOAT_EQ(window.left(), (2560 * 15 - 2835) / 2.0f);
    EXPECT_FLOAT_EQ(window.top(), (1600 * 15 - 3150) / 2.0f);
}
