// Where the windows stand: at every scale the game window maps centred by its
// outer frame and stays there; a maximise, fullscreen or resize request
// leaves either window at its place and size, its title bar on the screen.
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/frame_events.h"

#include <cmath>
#include <iostream>
#include <stdexcept>
#include <thread>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
std::string text(const Rect& r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
           std::to_string(r.y);
}

// Centred within a screen pixel: at a scale of 2 the game can place its
// window by even screen pixels only.
bool centredOn(const Rect& outer, const Rect& screen)
{
    return std::abs(outer.x - (screen.width - outer.width) / 2.0) <= 1.0 &&
           std::abs(outer.y - (screen.height - outer.height) / 2.0) <= 1.0;
}

struct ScaleCase {
    WindowManager manager;
    const char* scale; // QT_SCALE_FACTOR
    const char* name;
};

class AtEachScale : public DesktopTest, public testing::WithParamInterface<ScaleCase> {
protected:
    WindowManager windowManager() const override { return GetParam().manager; }
    std::vector<std::string> wrapper() const override
    {
        return {"env", std::string("QT_SCALE_FACTOR=") + GetParam().scale};
    }
};

INSTANTIATE_TEST_SUITE_P(Scales, AtEachScale,
                         testing::Values(ScaleCase{WindowManager::Openbox, "1", "openbox_1x"},
                                         ScaleCase{WindowManager::Openbox, "1.5", "openbox_1p5x"},
                                         ScaleCase{WindowManager::Openbox, "2", "openbox_2x"},
                                         ScaleCase{WindowManager::Xfwm4, "2", "xfwm4_2x"},
                                         ScaleCase{WindowManager::Fluxbox, "2", "fluxbox_2x"}),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });
} // namespace

TEST_P(AtEachScale, GameWindowMapsCentredByItsOuterFrameAndStaysThere)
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
            return area && centredOn(outer = *area, x.screen());
        },
        5s);
    EXPECT_TRUE(centred) << "outer frame " << text(outer) << " on " << text(x.screen());
    std::cout << "outer frame " << text(outer) << " on " << text(x.screen()) << "\n";
    std::this_thread::sleep_for(500ms); // a late move would come by now
    const auto frame = x.topLevelOf(window);
    ASSERT_TRUE(frame);
    const FrameHistory history = historyOf(events.heard(), *frame);
    ASSERT_TRUE(history.atMap) << history.told;
    // fluxbox tells the frame only once the window has mapped: the game moves
    // there once, then.
    const bool toldBeforeMapping = GetParam().manager != WindowManager::Fluxbox;
    if (toldBeforeMapping) {
        EXPECT_EQ(text(*history.atMap), text(outer)) << "the frame mapped elsewhere:\n" << history.told;
        EXPECT_TRUE(history.after.empty()) << "the frame moved after it mapped:\n" << history.told;
    } else {
        EXPECT_LE(history.after.size(), 2u) << "the frame kept moving:\n" << history.told;
    }
}

namespace {
// What a player or a window manager may do to make a window bigger.
enum class Enlarging { ResizeRequest, Maximise, Fullscreen, Key };

struct EnlargingCase {
    WindowManager manager;
    Enlarging how;
    const char* key; // the manager's stock binding, for Key
    std::string name;
};

// The window's client area and frame once they have settled: the same twice
// in a row, a quarter of a second apart.
std::optional<Rect> settledArea(XConnection& x, WindowId window)
{
    std::optional<Rect> last;
    for (int look = 0; look < 20; ++look) {
        const auto area = x.clientArea(window);
        if (area && last && text(*area) == text(*last))
            return area;
        last = area;
        std::this_thread::sleep_for(250ms);
    }
    return std::nullopt;
}

void enlarge(Desktop& desktop, WindowId window, const EnlargingCase& how)
{
    XConnection& x = desktop.x();
    switch (how.how) {
    case Enlarging::ResizeRequest: x.requestSize(window, 400, 400); break;
    case Enlarging::Maximise:
        x.requestState(window, true, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
        break;
    case Enlarging::Fullscreen: x.requestState(window, true, "_NET_WM_STATE_FULLSCREEN"); break;
    case Enlarging::Key: desktop.xdotool({"windowactivate", "--sync", std::to_string(window), "key", how.key}); break;
    }
}

class FixedPlace : public DesktopTest, public testing::WithParamInterface<EnlargingCase> {
protected:
    WindowManager windowManager() const override { return GetParam().manager; }

    WindowId startGame()
    {
        const WindowId title = game->waitForTitleScreen();
        if (GetParam().manager == WindowManager::Weston)
            return game->start(title, Game::Pointer::Resting);
        // fvwm frames the title screen and centres it again: the click waits.
        settledArea(desktop->x(), title);
        return game->start(title);
    }

    // Enlarges the window as the case says and checks that it comes back to
    // its place and size, its title bar on the screen, and stays there.
    void enlargeAndCheck(WindowId window)
    {
        XConnection& x = desktop->x();
        const auto before = settledArea(x, window);
        ASSERT_TRUE(before) << "the window never settled";
        enlarge(*desktop, window, GetParam());
        // Whatever the manager does comes within a second; some refuse a
        // fixed-size window outright and do nothing.
        std::optional<Rect> area;
        waitUntil(
            [&] {
                area = x.clientArea(window);
                return !area || text(*area) != text(*before);
            },
            1s);
        const bool back = waitUntil(
            [&] {
                area = x.clientArea(window);
                return area && text(*area) == text(*before);
            },
            3s);
        EXPECT_TRUE(back) << "client area " << (area ? text(*area) : "gone") << ", before " << text(*before);
        std::this_thread::sleep_for(500ms); // a late move by the manager would come by now
        area = x.clientArea(window);
        ASSERT_TRUE(area);
        EXPECT_EQ(text(*area), text(*before)) << "the window moved again";
        const auto top = x.topLevelOf(window);
        const auto outer = top ? x.outerArea(*top) : std::nullopt;
        ASSERT_TRUE(outer);
        EXPECT_GE(outer->y, 0) << "the title bar is above the screen: frame " << text(*outer);
        EXPECT_GE(outer->x, 0) << "frame " << text(*outer);
        const std::vector<std::string> state = x.atoms(window, "_NET_WM_STATE");
        for (const char* enlarged :
             {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"})
            EXPECT_FALSE(contains(state, enlarged)) << enlarged;
    }
};

std::vector<EnlargingCase> enlargingCases()
{
    const struct {
        WindowManager manager;
        const char* name;
    } managers[] = {{WindowManager::Openbox, "openbox"},   {WindowManager::Xfwm4, "xfwm4"},
                    {WindowManager::Icewm, "icewm"},       {WindowManager::Fluxbox, "fluxbox"},
                    {WindowManager::Metacity, "metacity"}, {WindowManager::Fvwm, "fvwm"},
                    {WindowManager::Weston, "weston"}};
    std::vector<EnlargingCase> cases;
    for (const auto& m : managers)
        for (const auto& [how, what] :
             {std::pair{Enlarging::ResizeRequest, "ResizeRequest"}, std::pair{Enlarging::Maximise, "Maximise"},
              std::pair{Enlarging::Fullscreen, "Fullscreen"}}) {
            // fvwm maximises a fixed-size window by moving it to the corner,
            // and weston answers a fullscreen request by moving it by its
            // shadow's width, each with the state unchanged: a move like a
            // player's drag, which the game leaves be.
            if ((m.manager == WindowManager::Fvwm && how == Enlarging::Maximise) ||
                (m.manager == WindowManager::Weston && how == Enlarging::Fullscreen))
                continue;
            cases.push_back({m.manager, how, "", std::string(m.name) + "_" + what});
        }
    // The stock key bindings of the managers that have them.
    cases.push_back({WindowManager::Xfwm4, Enlarging::Key, "alt+F11", "xfwm4_FullscreenKey"});
    cases.push_back({WindowManager::Icewm, Enlarging::Key, "alt+F11", "icewm_FullscreenKey"});
    cases.push_back({WindowManager::Icewm, Enlarging::Key, "alt+F10", "icewm_MaximiseKey"});
    cases.push_back({WindowManager::Fluxbox, Enlarging::Key, "alt+F10", "fluxbox_MaximiseKey"});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Desktops, FixedPlace, testing::ValuesIn(enlargingCases()),
                         [](const testing::TestParamInfo<EnlargingCase>& info) { return info.param.name; });
} // namespace

TEST_P(FixedPlace, GameWindowComesBackToItsPlace)
{
    const WindowId window = startGame();
    enlargeAndCheck(window);
}

namespace {
// The title screen has no frame, so no manager's key binding reaches it: it
// takes the requests alone.
class FixedPlaceOfTheTitle : public FixedPlace {};

std::vector<EnlargingCase> requestCases()
{
    std::vector<EnlargingCase> cases = enlargingCases();
    std::erase_if(cases, [](const EnlargingCase& c) { return c.how == Enlarging::Key; });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Desktops, FixedPlaceOfTheTitle, testing::ValuesIn(requestCases()),
                         [](const testing::TestParamInfo<EnlargingCase>& info) { return info.param.name; });
} // namespace

TEST_P(FixedPlaceOfTheTitle, TitleScreenComesBackToItsPlace) { enlargeAndCheck(game->waitForTitleScreen()); }
