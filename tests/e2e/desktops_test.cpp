// Both windows under each desktop a player may run: the X window managers
// of Debian's desktops and weston's XWayland. The title screen maps centred,
// frameless where the manager follows the hints, off the taskbar and with the
// keyboard; the game window maps framed, centred by its outer frame, at its
// one size, and plays a whole game; its close button ends the program.
#include "tests/e2e/desktop_map_order.h"
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/frame_events.h"
#include "tests/e2e/result_text.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <thread>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
constexpr int clientWidth = 189, clientHeight = 210;
constexpr int titleWidth = 188, titleHeight = 210;
// The invisible margin round weston's frames, for their shadow.
constexpr int westonShadow = 32;

// What each desktop does of its own accord, which the game leaves be.
struct Policy {
    WindowManager manager;
    bool tellsFrameBeforeMapping = false; // answers _NET_REQUEST_FRAME_EXTENTS in time, frame and all
    bool framesBorderless = false;        // frames the title screen whatever its hints say
    // weston: its frame windows carry an invisible shadow margin, it keeps
    // its own _NET_WM_STATE, it has no taskbar and, headless, no keyboard to
    // give; its X server cannot move the pointer for a test, nor does it take
    // _NET_CLOSE_WINDOW.
    bool weston = false;
    // sway draws its title bars itself, outside the X server: there the
    // client area is the whole window, centred.
    bool framesOutsideX = false;
    // weston and sway keep _NET_WM_STATE to the states they know, and close
    // windows only through WM_DELETE_WINDOW, as their close buttons do.
    bool ownsWindowState = false;
    // i3 places the frameless title screen where its frame's corner would be.
    Point titleScreenOffset{0, 0};
};

constexpr Policy policies[] = {
    {.manager = WindowManager::Openbox, .tellsFrameBeforeMapping = true},
    {.manager = WindowManager::Xfwm4, .tellsFrameBeforeMapping = true},
    {.manager = WindowManager::Icewm, .tellsFrameBeforeMapping = true},
    {.manager = WindowManager::Fluxbox},
    {.manager = WindowManager::Metacity, .tellsFrameBeforeMapping = true},
    {.manager = WindowManager::Fvwm, .framesBorderless = true},
    // These three tell the frame in time, but map the frame at the client's
    // size and grow it round the client just after.
    {.manager = WindowManager::Mutter},
    {.manager = WindowManager::KwinX11},
    {.manager = WindowManager::Muffin},
    {.manager = WindowManager::I3, .titleScreenOffset = {2, 20}},
    {.manager = WindowManager::Weston, .weston = true, .ownsWindowState = true},
    {.manager = WindowManager::MutterWayland},
    {.manager = WindowManager::KwinWayland},
    {.manager = WindowManager::Sway, .framesOutsideX = true, .ownsWindowState = true},
};

const Policy& policyOf(WindowManager manager)
{
    for (const Policy& policy : policies)
        if (policy.manager == manager)
            return policy;
    throw std::logic_error("no policy for " + nameOf(manager));
}

std::string managerName(const testing::TestParamInfo<WindowManager>& info) { return nameOf(info.param); }

bool centredOn(const Rect& outer, const Rect& screen)
{
    return std::abs(outer.x - (screen.width - outer.width) / 2.0) <= 1.0 &&
           std::abs(outer.y - (screen.height - outer.height) / 2.0) <= 1.0;
}

std::string text(const Rect& r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
           std::to_string(r.y);
}

// The checks' tools for a test on one desktop, whichever it is.
class OnADesktop : public DesktopTest {
protected:
    // The outer rectangle of the window's frame, once it is centred on the
    // screen; the last one seen when it never is.
    Rect waitUntilCentred(WindowId window, std::chrono::milliseconds patience, bool* centred)
    {
        XConnection& x = desktop->x();
        Rect outer;
        *centred = waitUntil(
            [&] {
                const auto top = x.topLevelOf(window);
                const auto area = top ? x.outerArea(*top) : std::nullopt;
                if (area)
                    outer = *area;
                return area && centredOn(outer, x.screen());
            },
            patience);
        return outer;
    }

    const Policy& policy() const { return policyOf(windowManager()); }

    WindowId startGame()
    {
        const WindowId title = game->waitForTitleScreen();
        // A manager that frames the title screen has it moved to the centre
        // once the frame is known: the click waits for that.
        bool centred = false;
        if (policy().framesBorderless)
            waitUntilCentred(title, 5s, &centred);
        return game->start(title, policy().weston ? Game::Pointer::Resting : Game::Pointer::Moved);
    }

    // sway's own account of the game window's frame: a normal border is
    // one with a title bar.
    bool swayDrawsATitleBar(WindowId window)
    {
        // A view's border comes before its X window in sway's tree.
        const std::string tree = desktop->swaymsg({"-t", "get_tree"});
        const std::size_t view = tree.find("\"window\": " + std::to_string(window) + ",");
        const std::size_t border = tree.rfind("\"border\": ", view);
        return view != std::string::npos && border != std::string::npos &&
               tree.compare(border, 18, "\"border\": \"normal\"") == 0;
    }

    // The top of sway's frame round a window, title bar and all, on the screen.
    std::optional<int> swayFrameTop(WindowId window)
    {
        const std::string tree = desktop->swaymsg({"-t", "get_tree"});
        const std::size_t view = tree.find("\"window\": " + std::to_string(window) + ",");
        const std::size_t rect = tree.rfind("\"rect\": {", view);
        const std::size_t y = tree.find("\"y\": ", rect);
        if (view == std::string::npos || rect == std::string::npos || y == std::string::npos)
            return std::nullopt;
        return std::atoi(tree.c_str() + y + 5);
    }

    void close(WindowId window)
    {
        if (policy().ownsWindowState)
            desktop->x().sendDelete(window);
        else
            desktop->x().requestClose(window);
    }
};

class OnEachDesktop : public OnADesktop, public testing::WithParamInterface<WindowManager> {
protected:
    WindowManager windowManager() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Desktops, OnEachDesktop, testing::ValuesIn(everyWindowManager()), managerName);
} // namespace

TEST_P(OnEachDesktop, TitleScreenMapsCentredFramelessAndOffTheTaskbar)
{
    XConnection& x = desktop->x();
    const WindowId title = game->waitForTitleScreen();
    bool centred = false;
    const Point offset = policy().titleScreenOffset;
    Rect outer = waitUntilCentred(title, offset.x || offset.y ? 1s : 5s, &centred);
    if (offset.x || offset.y) {
        const Rect shifted{outer.x - offset.x, outer.y - offset.y, outer.width, outer.height};
        EXPECT_TRUE(centredOn(shifted, x.screen())) << "outer frame " << text(outer) << " on " << text(x.screen());
    } else {
        EXPECT_TRUE(centred) << "outer frame " << text(outer) << " on " << text(x.screen());
    }
    const auto area = x.clientArea(title);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width, titleWidth);
    EXPECT_EQ(area->height, titleHeight);
    if (!policy().framesBorderless && !policy().weston) {
        EXPECT_EQ(text(outer), text(*area)) << "the title screen got a frame";
    }
    if (policy().weston) {
        EXPECT_TRUE(centredOn(*area, x.screen())) << text(*area);
    }
    if (!policy().ownsWindowState) {
        EXPECT_TRUE(contains(x.atoms(title, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
    }
}

TEST_P(OnEachDesktop, TitleScreenHasTheKeyboardRightAfterItMaps)
{
    if (policy().weston)
        GTEST_SKIP() << "weston's headless back end has no keyboard to give";
    XConnection& x = desktop->x();
    const WindowId title = game->waitForTitleScreen();
    std::vector<long> active;
    EXPECT_TRUE(waitUntil(
        [&] {
            active = x.cardinals(x.root(), "_NET_ACTIVE_WINDOW");
            return !active.empty() && WindowId(active[0]) == title;
        },
        1s))
        << "_NET_ACTIVE_WINDOW is " << (active.empty() ? 0 : active[0]) << ", the title screen " << title;
}

TEST_P(OnEachDesktop, GameWindowIsFramedCentredByItsOuterFrameAtItsOneSizeWithItsIcon)
{
    XConnection& x = desktop->x();
    const WindowId window = startGame();
    bool centred = false;
    const Rect outer = waitUntilCentred(window, policy().weston ? 2s : 5s, &centred);
    const auto area = x.clientArea(window);
    ASSERT_TRUE(area);
    if (policy().weston) {
        // weston tells the frame only once the window has mapped, and then
        // keeps it where it mapped: its drawn frame's corner where the client
        // area centred on the screen would be, as before.
        const Rect drawn{outer.x + westonShadow, outer.y + westonShadow, outer.width - 2 * westonShadow,
                         outer.height - 2 * westonShadow};
        const Rect screen = x.screen();
        EXPECT_NEAR(drawn.x, (screen.width - clientWidth) / 2.0, 1.0) << "drawn frame " << text(drawn);
        EXPECT_NEAR(drawn.y, (screen.height - clientHeight) / 2.0, 1.0) << "drawn frame " << text(drawn);
    } else {
        EXPECT_TRUE(centred) << "outer frame " << text(outer) << " on " << text(x.screen());
    }
    EXPECT_EQ(area->width, clientWidth);
    EXPECT_EQ(area->height, clientHeight);
    if (policy().framesOutsideX) {
        EXPECT_TRUE(swayDrawsATitleBar(window)) << "sway draws no title bar over the game window";
    } else {
        EXPECT_GT(outer.height, area->height) << "no title bar";
    }
    const auto limits = x.sizeLimits(window);
    ASSERT_TRUE(limits);
    EXPECT_TRUE(limits->hasMin && limits->hasMax && limits->minWidth == limits->maxWidth &&
                limits->minHeight == limits->maxHeight);
    EXPECT_GT(x.cardinals(window, "_NET_WM_ICON").size(), 2u) << "no icon";
    // _MOTIF_WM_HINTS: flags, then functions (2 resize, 16 maximise) given with flag 1.
    const std::vector<long> motif = x.cardinals(window, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 2u) << "no _MOTIF_WM_HINTS";
    EXPECT_TRUE(motif[0] & 1);
    EXPECT_EQ(motif[1] & (2 | 16), 0) << "resizing or maximising offered: functions " << motif[1];
    EXPECT_FALSE(contains(x.atoms(window, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
}

TEST_P(OnEachDesktop, PlaysAWholeGameToItsBoxAndClosesOnRequest)
{
    if (policy().weston)
        GTEST_SKIP() << "headless weston's X bridge goes down at the first clipboard an X program takes (xclip "
                        "alone does it); whole games under weston run on its X11 back end, in the compositor "
                        "clipboard test";
    const WindowId window = startGame();
    const auto box = game->waitForResultBox(std::chrono::duration_cast<std::chrono::milliseconds>(gameLength) + 15s);
    ASSERT_TRUE(box) << "no result box after a whole game";
    const std::string clipboard = desktop->clipboard();
    const auto result = ResultText::parse(clipboard);
    ASSERT_TRUE(result) << "the clipboard holds no result: " << clipboard;
    EXPECT_EQ(result->clicks, 0);
    if (policy().weston)
        desktop->x().sendDelete(*box); // as its close button does; no key reaches it here
    else
        game->pressReturn(*box);
    EXPECT_TRUE(waitUntil([&] { return !desktop->x().viewable(*box); }, 5s)) << "the box stayed open";
    close(window);
    EXPECT_EQ(game->waitForExit(5s), 0) << game->errors();
}

namespace {
// One window of each caption at a time, so that no desktop numbers one
// ("ポロネッタ <2>"): the title screen has gone before the game window comes.
void expectOneWindowPerCaption(MapOrder& order, XConnection& x, WindowId title, WindowId window)
{
    EXPECT_TRUE(order.titleGoneFirst(window)) << "both windows of the caption were up at once:\n" << order.told(window);
    std::this_thread::sleep_for(500ms); // the manager has named the window by now
    for (const WindowId named : {title, window}) {
        const std::string shown = x.text(named, "_NET_WM_VISIBLE_NAME");
        EXPECT_TRUE(shown.empty() || shown == gameTitle) << "the manager shows the caption \"" << shown << "\"";
    }
}

class NoWindowManager : public OnADesktop {
protected:
    WindowManager windowManager() const override { return WindowManager::None; }
};
} // namespace

TEST_P(OnEachDesktop, ShowsOneWindowPerCaptionAtATime)
{
    const WindowId title = game->waitForTitleScreen();
    MapOrder order(desktop->display(), title);
    const WindowId window = startGame();
    expectOneWindowPerCaption(order, desktop->x(), title, window);
}

// With no manager between them, the server maps in the order the program asks.
TEST_F(NoWindowManager, TitleScreenGoesBeforeTheGameWindowMaps)
{
    const WindowId title = game->waitForTitleScreen();
    MapOrder order(desktop->display(), title);
    const WindowId window = game->start(title);
    expectOneWindowPerCaption(order, desktop->x(), title, window);
}

namespace {
// A maximise or fullscreen request, as a desktop's menus and keys make one,
// on either window.
enum class Request { Maximise, Fullscreen };
enum class Which { TitleScreen, GameWindow };

struct PlaceCase {
    WindowManager manager;
    Request request;
    Which which;
};

std::string placeName(const testing::TestParamInfo<PlaceCase>& info)
{
    return nameOf(info.param.manager) + (info.param.request == Request::Maximise ? "_Maximise" : "_Fullscreen") +
           (info.param.which == Which::TitleScreen ? "_TitleScreen" : "_GameWindow");
}

std::vector<PlaceCase> placeCases()
{
    std::vector<PlaceCase> cases;
    for (const WindowManager manager : everyWindowManager())
        for (const Request request : {Request::Maximise, Request::Fullscreen}) {
            // fvwm maximises a fixed-size window by moving it to the corner,
            // and weston answers a fullscreen request by moving it by its
            // shadow's width, each with the state unchanged: a move like a
            // player's drag, which the game leaves be.
            if ((manager == WindowManager::Fvwm && request == Request::Maximise) ||
                (manager == WindowManager::Weston && request == Request::Fullscreen))
                continue;
            for (const Which which : {Which::TitleScreen, Which::GameWindow})
                cases.push_back({manager, request, which});
        }
    return cases;
}

class BackInPlace : public OnADesktop, public testing::WithParamInterface<PlaceCase> {
protected:
    WindowManager windowManager() const override { return GetParam().manager; }

    WindowId chosenWindow()
    {
        if (GetParam().which == Which::GameWindow)
            return startGame();
        const WindowId title = game->waitForTitleScreen();
        bool centred = false;
        waitUntilCentred(title, 2s, &centred);
        return title;
    }

    std::optional<Rect> outerOf(WindowId window)
    {
        XConnection& x = desktop->x();
        const auto top = x.topLevelOf(window);
        return top ? x.outerArea(*top) : std::nullopt;
    }
};

INSTANTIATE_TEST_SUITE_P(Desktops, BackInPlace, testing::ValuesIn(placeCases()), placeName);
} // namespace

TEST_P(BackInPlace, WindowComesBackToItsPlaceWithItsTitleBarOnTheScreen)
{
    XConnection& x = desktop->x();
    const WindowId window = chosenWindow();
    std::this_thread::sleep_for(500ms); // the manager has settled the window in
    const auto before = outerOf(window);
    const auto area = x.clientArea(window);
    ASSERT_TRUE(before && area);
    if (GetParam().request == Request::Maximise)
        x.requestState(window, true, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    else
        x.requestState(window, true, "_NET_WM_STATE_FULLSCREEN");
    // Whatever the manager did has been undone by now, or never came.
    std::optional<Rect> after;
    const bool back = waitUntil(
        [&] {
            after = outerOf(window);
            return after && text(*after) == text(*before);
        },
        2s);
    std::this_thread::sleep_for(500ms); // and it stays there
    after = outerOf(window);
    ASSERT_TRUE(after);
    // Back where it was, or centred where the manager had it a little off.
    EXPECT_TRUE((back && text(*after) == text(*before)) || centredOn(*after, x.screen()))
        << "outer frame " << text(*after) << ", was " << text(*before);
    EXPECT_GE(after->y, 0) << "the title bar is above the screen: " << text(*after);
    if (policy().framesOutsideX) {
        const auto top = swayFrameTop(window);
        ASSERT_TRUE(top) << "sway's tree has no such window";
        EXPECT_GE(*top, 0) << "sway's title bar is above the screen";
    }
    EXPECT_GE(after->x, 0) << "the frame is off the screen's left: " << text(*after);
    const auto now = x.clientArea(window);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->width, area->width);
    EXPECT_EQ(now->height, area->height);
    const std::vector<std::string> state = x.atoms(window, "_NET_WM_STATE");
    for (const char* enlarged :
         {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"})
        EXPECT_FALSE(contains(state, enlarged)) << enlarged;
}

namespace {
// The desktops that tell the frame beforehand, and a display with no window
// manager at all.
class MappingOnce : public DesktopTest, public testing::WithParamInterface<WindowManager> {
protected:
    WindowManager windowManager() const override { return GetParam(); }
};

std::vector<WindowManager> tellingFramesOrNone()
{
    std::vector<WindowManager> list{WindowManager::None};
    for (const Policy& policy : policies)
        if (policy.tellsFrameBeforeMapping)
            list.push_back(policy.manager);
    return list;
}

INSTANTIATE_TEST_SUITE_P(Desktops, MappingOnce, testing::ValuesIn(tellingFramesOrNone()), managerName);

} // namespace

TEST_P(MappingOnce, GameWindowMapsAtItsCentredPlaceAndStaysThere)
{
    XConnection& x = desktop->x();
    const WindowId title = game->waitForTitleScreen();
    FrameEvents events(desktop->display());
    const WindowId window = game->start(title);
    Rect outer;
    const bool centred = waitUntil(
        [&] {
            const auto top = x.topLevelOf(window);
            const auto area = top ? x.outerArea(*top) : std::nullopt;
            return area && centredOn(outer = *area, x.screen()) && x.clientArea(window)->height == clientHeight;
        },
        5s);
    EXPECT_TRUE(centred) << "outer frame " << text(outer);
    std::this_thread::sleep_for(500ms); // a late move would come by now
    const auto frame = x.topLevelOf(window);
    ASSERT_TRUE(frame);
    const FrameHistory history = historyOf(events.heard(), *frame);
    std::cout << "the game window's frame, as the root window heard it:\n" << history.told;
    ASSERT_TRUE(history.atMap) << history.told;
    EXPECT_EQ(text(*history.atMap), text(outer)) << "the frame mapped elsewhere:\n" << history.told;
    EXPECT_TRUE(history.after.empty()) << "the frame moved or changed size after it mapped:\n" << history.told;
}

namespace {
// A display whose "window manager" offers to tell frames and never does.
class SilentManager : public DesktopTest {
protected:
    WindowManager windowManager() const override { return WindowManager::None; }
};
} // namespace

TEST_F(SilentManager, GameWindowStillMapsCentred)
{
    XConnection& x = desktop->x();
    const WindowId title = game->waitForTitleScreen();
    FrameEvents events(desktop->display());
    events.poseAsSilentManager();
    const WindowId window = game->start(title);
    const auto area = x.clientArea(window);
    ASSERT_TRUE(area);
    EXPECT_TRUE(centredOn(*area, x.screen())) << text(*area);
    EXPECT_EQ(area->width, clientWidth);
    EXPECT_EQ(area->height, clientHeight);
}

namespace {
// What a player or a window manager may do to a window to make it bigger.
enum class Enlarging { ResizeRequest, Maximise, Fullscreen, MaximiseKey };

struct EnlargingCase {
    WindowManager manager;
    Enlarging how;
};

std::string enlargingName(const testing::TestParamInfo<EnlargingCase>& info)
{
    const char* how[] = {"ResizeRequest", "Maximise", "Fullscreen", "MaximiseKey"};
    return nameOf(info.param.manager) + "_" + how[int(info.param.how)];
}

class FixedSize : public DesktopTest, public testing::WithParamInterface<EnlargingCase> {
protected:
    WindowManager windowManager() const override { return GetParam().manager; }
};

std::vector<EnlargingCase> enlargingCases()
{
    std::vector<EnlargingCase> cases;
    for (const WindowManager manager : {WindowManager::Openbox, WindowManager::Icewm, WindowManager::Fluxbox})
        for (const Enlarging how : {Enlarging::ResizeRequest, Enlarging::Maximise, Enlarging::Fullscreen})
            cases.push_back({manager, how});
    cases.push_back({WindowManager::Fluxbox, Enlarging::MaximiseKey}); // its stock Alt+F10
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Desktops, FixedSize, testing::ValuesIn(enlargingCases()), enlargingName);
} // namespace

TEST_P(FixedSize, ClientAreaStaysAtTheDesignSize)
{
    XConnection& x = desktop->x();
    const WindowId window = game->start(game->waitForTitleScreen());
    ASSERT_TRUE(waitUntil([&] { return x.frameExtents(window).has_value(); }, 5s));
    std::this_thread::sleep_for(300ms); // the manager has settled the new window in
    switch (GetParam().how) {
    case Enlarging::ResizeRequest: x.requestSize(window, 400, 400); break;
    case Enlarging::Maximise:
        x.requestState(window, true, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
        break;
    case Enlarging::Fullscreen: x.requestState(window, true, "_NET_WM_STATE_FULLSCREEN"); break;
    case Enlarging::MaximiseKey:
        desktop->xdotool({"windowactivate", "--sync", std::to_string(window), "key", "alt+F10"});
        break;
    }
    // Whatever the manager did has been undone by now, or never came.
    std::this_thread::sleep_for(1s);
    const auto area = x.clientArea(window);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width, clientWidth);
    EXPECT_EQ(area->height, clientHeight);
    const std::vector<std::string> state = x.atoms(window, "_NET_WM_STATE");
    for (const char* enlarged :
         {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"})
        EXPECT_FALSE(contains(state, enlarged)) << enlarged;
}

namespace {
// The desktops with a taskbar along the bottom of the screen.
class Taskbar : public testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override
    {
        std::vector<std::string> missing = Desktop::missingTools(GetParam());
        if (!missing.empty())
            GTEST_SKIP() << "not installed: " << missing.front() << " (scripts/install-packages.sh test installs it)";
        DesktopOptions options;
        options.windowManager = GetParam();
        desktop = std::make_unique<Desktop>(options);
    }

    // The screen's bottom rows, where the taskbar lies.
    Image bottom()
    {
        XConnection& x = desktop->x();
        const auto shot = x.capture(x.root());
        if (!shot)
            throw std::runtime_error("the screen cannot be read");
        constexpr int rows = 40;
        Image strip(shot->width(), rows);
        for (int y = 0; y < rows; ++y)
            for (int xx = 0; xx < shot->width(); ++xx)
                strip.set(xx, y, shot->at(xx, shot->height() - rows + y));
        return strip;
    }

    static int differing(const Image& a, const Image& b)
    {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += !(a.at(x, y) == b.at(x, y));
        return count;
    }

    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<Game> game;
};

INSTANTIATE_TEST_SUITE_P(Desktops, Taskbar, testing::Values(WindowManager::Icewm, WindowManager::Fluxbox), managerName);
} // namespace

TEST_P(Taskbar, ListsTheGameWindowButNotTheTitleScreen)
{
    std::this_thread::sleep_for(1s); // the taskbar has drawn itself
    const Image empty = bottom();
    game = std::make_unique<Game>(*desktop);
    const WindowId title = game->waitForTitleScreen();
    std::this_thread::sleep_for(1s); // an entry would have come by now
    EXPECT_EQ(differing(bottom(), empty), 0) << "the taskbar changed when the title screen mapped";
    game->start(title);
    EXPECT_TRUE(waitUntil([&] { return differing(bottom(), empty) > 0; }, 3s))
        << "the taskbar shows no entry for the game window";
}

TEST_F(GameWindowTest, ShowsItsOwnBackgroundWhereItHasNotPaintedYet)
{
    // Cleared by the server, the window shows what a first frame shows
    // before the game paints: its black background, not what lay beneath.
    const auto shot = desktop->x().clearedShot(window);
    ASSERT_TRUE(shot);
    // The score caption's corner.
    constexpr Rect scoreCaption{0, 0, 40, 14};
    int other = 0;
    for (int y = scoreCaption.y; y < scoreCaption.y + scoreCaption.height; ++y)
        for (int x = scoreCaption.x; x < scoreCaption.x + scoreCaption.width; ++x)
            other += !(shot->at(x, y) == Rgb{0, 0, 0});
    EXPECT_EQ(other, 0) << "pixels of the score caption that are not the window's background";
}
