// The program's flow on a real desktop: a fast double or triple click on the
// title screen opens one game window; a close request while the result box is
// open ends the program at once, with the result on the clipboard; and the
// game window centres on the screen as it is at Start, after a resize.
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/result_text.h"

#include <cmath>
#include <set>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
// On the title screen, in pixels: the Start label's middle, and a bare spot.
constexpr Point onStart{88, 118};
constexpr Point onTheBareWindow{5, 200};
constexpr Rect startLabel{65, 112, 47, 12};

struct FastClicks {
    const char* name;
    bool onStart; // else on the bare window, at once
    int clicks;
};

void PrintTo(const FastClicks& clicks, std::ostream* out) { *out << clicks.name; }

bool startShown(const Image& shot)
{
    int white = 0;
    for (int y = startLabel.y; y < startLabel.y + startLabel.height; ++y)
        for (int x = startLabel.x; x < startLabel.x + startLabel.width; ++x) {
            const Rgb pixel = shot.at(x, y);
            white += pixel.r > 200 && pixel.g > 200 && pixel.b > 200;
        }
    return white > 10;
}
} // namespace

class FastClicksOnTheTitleScreen : public DesktopTest, public testing::WithParamInterface<FastClicks> {};

TEST_P(FastClicksOnTheTitleScreen, OpenOneGameWindow)
{
    const WindowId title = game->waitForTitleScreen();
    if (GetParam().onStart) {
        ASSERT_TRUE(waitUntil([&] { return startShown(game->shot(title)); }, 5s)) << "Start never appeared";
    }
    XConnection& x = desktop->x();
    x.watchMaps();
    game->click(title, GetParam().onStart ? onStart : onTheBareWindow, GetParam().clicks, 0);

    // Every window that maps in the next second and a half, and every game
    // window the window manager lists meanwhile.
    std::set<WindowId> mapped, listed;
    const auto listGameWindows = [&] {
        for (const WindowId window : game->windowsTitled(gameTitle))
            if (window != title)
                listed.insert(window);
    };
    const auto until = Clock::now() + 1500ms;
    while (const auto map = x.nextMap(until)) {
        mapped.insert(map->window);
        listGameWindows();
    }
    listGameWindows();
    EXPECT_EQ(mapped.size(), 1u) << "windows mapped after the clicks";
    EXPECT_EQ(listed.size(), 1u) << "game windows listed after the clicks";
    const std::vector<WindowId> now = game->windowsTitled(gameTitle);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0], title) << "the title screen is still there";
    EXPECT_TRUE(x.ping(now[0], 2s)) << "the game does not answer";
    EXPECT_FALSE(game->waitForExit(0ms)) << "the game ended";
    EXPECT_EQ(game->errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Desktop, FastClicksOnTheTitleScreen,
                         testing::Values(FastClicks{"doubleOnStart", true, 2}, FastClicks{"tripleOnStart", true, 3},
                                         FastClicks{"doubleOnTheBareWindow", false, 2},
                                         FastClicks{"tripleOnTheBareWindow", false, 3}),
                         [](const testing::TestParamInfo<FastClicks>& info) { return std::string(info.param.name); });

TEST_F(GameWindowTest, ACloseRequestOverTheResultBoxEndsTheProgramAtOnce)
{
    const auto box = game->waitForResultBox(40s);
    ASSERT_TRUE(box) << "no result box";
    const std::string clipboard = desktop->clipboard();
    const auto result = ResultText::parse(clipboard);
    ASSERT_TRUE(result) << "the clipboard held no result before the exit: " << clipboard;
    EXPECT_EQ(result->clicks, 0);

    desktop->x().requestClose(window);
    EXPECT_EQ(game->waitForExit(1s), std::optional<int>(0)) << "the close request over the box was not kept";
    EXPECT_EQ(game->errors(), "");
}

class ResizedScreenTest : public DesktopTest {
protected:
    DesktopOptions desktopOptions() const override
    {
        DesktopOptions options;
        options.resizableScreen = true;
        return options;
    }
    std::vector<std::string> extraTools() const override { return {PrivateDesktop::resizableServer, "xrandr"}; }
};

TEST_F(ResizedScreenTest, TheGameWindowCentresOnTheScreenAsItIsAtStart)
{
    constexpr int width = 2560, height = 1600;
    const WindowId title = game->waitForTitleScreen();
    XConnection& x = desktop->x();
    const auto titleArea = x.clientArea(title);
    ASSERT_TRUE(titleArea);
    const Rect before = x.screen();
    EXPECT_NEAR(titleArea->x, (before.width - titleArea->width) / 2.0, 1.0) << "the title screen at start-up";

    desktop->resizeScreen(width, height);
    const WindowId window = game->start(title);
    std::optional<FrameExtents> frame;
    ASSERT_TRUE(waitUntil([&] { return (frame = x.frameExtents(window)) && frame->top > 0; }, 5s));
    // The game centres again once the frame is known; the area settles then.
    std::optional<Rect> area;
    const auto centred = [&] {
        area = x.clientArea(window);
        if (!area)
            return false;
        const int outerWidth = area->width + frame->left + frame->right;
        const int outerHeight = area->height + frame->top + frame->bottom;
        return std::abs(area->x - frame->left - (width - outerWidth) / 2.0) <= 1.0 &&
               std::abs(area->y - frame->top - (height - outerHeight) / 2.0) <= 1.0;
    };
    EXPECT_TRUE(waitUntil(centred, 3s)) << "the game window's client area is at " << (area ? area->x : -1) << ","
                                        << (area ? area->y : -1) << " on a screen of " << width << "x" << height;
}
