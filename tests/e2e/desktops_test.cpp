// Both windows under each desktop a player may run: the X window managers
// of Debian's desktops and weston's XWayland. The title screen maps centred,
// frameless where the manager follows the hints, off the taskbar and with the
// keyboard; the game window maps framed, centred by its outer frame, at its
// one size, and plays a whole game; its close button ends the program.
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/frame_events.h"

#include <cmath>
#include <iostream>
#include <sstream>
#include <thread>

using namespace e2e;
using namespace std::chrono_literals;

namespace {
constexpr int clientWidth = 189, clientHeight = 210;
constexpr int titleWidth = 188, titleHeight = 210;

// What each desktop does of its own accord, which the game leaves be.
struct Policy {
    WindowManager manager;
    bool tellsFrameBeforeMapping; // answers _NET_REQUEST_FRAME_EXTENTS in time
    bool framesBorderless;        // frames the title screen whatever its hints say
    // weston: its frame windows carry an invisible shadow margin, it keeps
    // its own _NET_WM_STATE, it has no taskbar and, headless, no keyboard to
    // give; its X server cannot move the pointer for a test, nor does it take
    // _NET_CLOSE_WINDOW.
    bool compositor;
};

constexpr Policy policies[] = {
    {WindowManager::Openbox, true, false, false},  {WindowManager::Xfwm4, true, false, false},
    {WindowManager::Icewm, true, false, false},    {WindowManager::Fluxbox, false, false, false},
    {WindowManager::Metacity, true, false, false}, {WindowManager::Fvwm, false, true, false},
    {WindowManager::Weston, false, false, true},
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

class OnEachDesktop : public DesktopTest, public testing::WithParamInterface<WindowManager> {
protected:
    WindowManager windowManager() const override { return GetParam(); }

    // The outer rectangle of the window's frame, once it is centred on the
    // screen; the last one seen when it never is.
    Rect waitUntilCentred(WindowId window, bool* centred)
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
            5s);
        return outer;
    }

    const Policy& policy() const { return policyOf(GetParam()); }

    WindowId startGame()
    {
        const WindowId title = game->waitForTitleScreen();
        if (!policy().compositor)
            return game->start(title);
        // The pointer rests at the screen's centre, on the bare title screen;
        // XWayland learns what lies under it only a moment after it maps.
        std::optional<WindowId> window;
        for (int attempt = 0; attempt < 5 && !window; ++attempt) {
            desktop->xdotool({"click", "1"});
            window = game->waitForWindow(gameTitle, 2s, {title});
        }
        if (!window)
            throw std::runtime_error("no game window after a click on the title screen");
        return *window;
    }

    void close(WindowId window)
    {
        if (policy().compositor)
            desktop->x().sendDelete(window);
        else
            desktop->x().requestClose(window);
    }
};

INSTANTIATE_TEST_SUITE_P(Desktops, OnEachDesktop, testing::ValuesIn(everyWindowManager()), managerName);
} // namespace

TEST_P(OnEachDesktop, TitleScreenMapsCentredFramelessAndOffTheTaskbar)
{
    XConnection& x = desktop->x();
    const WindowId title = game->waitForTitleScreen();
    bool centred = false;
    const Rect outer = waitUntilCentred(title, &centred);
    EXPECT_TRUE(centred) << "outer frame " << text(outer) << " on " << text(x.screen());
    const auto area = x.clientArea(title);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width, titleWidth);
    EXPECT_EQ(area->height, titleHeight);
    if (!policy().framesBorderless && !policy().compositor) {
        EXPECT_EQ(text(outer), text(*area)) << "the title screen got a frame";
    }
    if (policy().compositor) {
        EXPECT_TRUE(centredOn(*area, x.screen())) << text(*area);
    } else {
        EXPECT_TRUE(contains(x.atoms(title, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
    }
}

TEST_P(OnEachDesktop, TitleScreenHasTheKeyboardRightAfterItMaps)
{
    if (policy().compositor)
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
    const Rect outer = waitUntilCentred(window, &centred);
    EXPECT_TRUE(centred) << "outer frame " << text(outer) << " on " << text(x.screen());
    const auto area = x.clientArea(window);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width, clientWidth);
    EXPECT_EQ(area->height, clientHeight);
    EXPECT_GT(outer.height, area->height) << "no title bar";
    const auto limits = x.sizeLimits(window);
    ASSERT_TRUE(limits);
    EXPECT_TRUE(limits->hasMin && limits->hasMax && limits->minWidth == limits->maxWidth &&
                limits->minHeight == limits->maxHeight);
    EXPECT_GT(x.cardinals(window, "_NET_WM_ICON").size(), 2u) << "no icon";
    EXPECT_FALSE(contains(x.atoms(window, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
}

TEST_P(OnEachDesktop, PlaysAWholeGameToItsBoxAndClosesOnRequest)
{
    const WindowId window = startGame();
    const auto box = game->waitForResultBox(std::chrono::duration_cast<std::chrono::milliseconds>(gameLength) + 15s);
    ASSERT_TRUE(box) << "no result box after a whole game";
    if (policy().compositor)
        desktop->x().sendDelete(*box); // as its close button does; no key reaches it here
    else
        game->pressReturn(*box);
    EXPECT_TRUE(waitUntil([&] { return !desktop->x().viewable(*box); }, 5s)) << "the box stayed open";
    close(window);
    EXPECT_EQ(game->waitForExit(5s), 0) << game->errors();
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

// The frame's history from the root window's side: where it was when it
// mapped, and each change of place or size after that.
struct History {
    std::optional<Rect> atMap;
    std::vector<Rect> after;
    std::string told;
};

History historyOf(const std::vector<FrameEvent>& events, WindowId frame)
{
    History history;
    std::optional<Rect> last;
    for (const FrameEvent& event : events) {
        if (event.window != frame)
            continue;
        history.told += "  " + describe(event) + "\n";
        if (event.kind == FrameEvent::Mapped && !history.atMap)
            history.atMap = last;
        if (event.kind == FrameEvent::Created || event.kind == FrameEvent::Configured) {
            if (history.atMap && last && text(event.area) != text(*last))
                history.after.push_back(event.area);
            last = event.area;
        }
    }
    return history;
}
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
    const History history = historyOf(events.heard(), *frame);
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
enum class Enlarging { ResizeRequest, Maximise, Fullscreen };

struct EnlargingCase {
    WindowManager manager;
    Enlarging how;
};

std::string enlargingName(const testing::TestParamInfo<EnlargingCase>& info)
{
    const char* how[] = {"ResizeRequest", "Maximise", "Fullscreen"};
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
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Desktops, FixedSize, testing::ValuesIn(enlargingCases()), enlargingName);
} // namespace

TEST_P(FixedSize, ClientAreaStaysAtTheDesignSize)
{
    XConnection& x = desktop->x();
    const WindowId window = game->start(game->waitForTitleScreen());
    ASSERT_TRUE(waitUntil([&] { return x.frameExtents(window).has_value(); }, 5s));
    switch (GetParam().how) {
    case Enlarging::ResizeRequest: x.requestSize(window, 400, 400); break;
    case Enlarging::Maximise:
        x.requestState(window, true, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
        break;
    case Enlarging::Fullscreen: x.requestState(window, true, "_NET_WM_STATE_FULLSCREEN"); break;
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
