// The X server going away, however it ends and whatever the game shows then,
// ends the game with status 1 and one line on stderr, the same line each time.
#include "tests/e2e/game.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {

enum class Shown { TitleScreen, GameWindow, ResultBox };

struct ServerDeath {
    const char* name;
    int signal;
    Shown shown;
};

void PrintTo(const ServerDeath& death, std::ostream* out) { *out << death.name; }

// It is compared with the whole of stderr, final newline included, so a second message fails a
// case as surely as a missing one.
const std::string theOneLine = "The X11 connection broke (error 1). Did the X11 server die?\n";

// A display the test can end: the kit's own desktop, whose server's process
// the test knows, with the game on it.
class ServerDeathTest : public testing::TestWithParam<ServerDeath> {
protected:
    void SetUp() override
    {
        // A skip here returns from SetUp and keeps the test body from running, so the body never
        // meets the null desktop and game.
        if (const auto missing = PrivateDesktop::missingTools(WindowManager::Openbox); !missing.empty())
            GTEST_SKIP() << "not installed: " << missing.front();
        desktop = std::make_unique<PrivateDesktop>(
            DesktopOptions{.windowManager = WindowManager::Openbox, .logDir = scratch.path()});
        std::filesystem::create_directory(scratch.path() / "runtime");
        // Qt can warn on stderr about a runtime folder whose permissions are not 0700, and one
        // such line would spoil the comparison with theOneLine.
        std::filesystem::permissions(scratch.path() / "runtime", std::filesystem::perms::owner_all);
        Launch launch;
        launch.argv = {Game::binary()};
        launch.environment.set = {{"DISPLAY", desktop->display()}, {"XDG_RUNTIME_DIR", scratch.path() / "runtime"}};
        // Without these the game cannot turn to a Wayland compositor or a platform named in the
        // tester's own session; the desktop's display is what it has left.
        launch.environment.unset = {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"};
        launch.errors = scratch.path() / "game.err";
        game = std::make_unique<ChildProcess>(launch);
    }

    // The title screen and the game window bear the same title, so the wait for the second names
    // the first in `besides`. With the default 0 no window is left out.
    std::optional<WindowId> waitForWindow(const std::string& title, std::chrono::milliseconds timeout,
                                          WindowId besides = 0)
    {
        XConnection& x = desktop->x();
        std::optional<WindowId> found;
        waitUntil(
            [&] {
                for (const WindowId window : x.managedWindows())
                    if (window != besides && x.name(window) == title && x.viewable(window))
                        found = window;
                return found.has_value();
            },
            timeout, 5ms);
        return found;
    }

    // Brings the game to what the case wants shown; false if it did not get there.
    bool bringUp(Shown shown)
    {
        const auto title = waitForWindow(gameTitle, 15s);
        if (!title || shown == Shown::TitleScreen)
            return title.has_value();
        const auto area = desktop->x().clientArea(*title);
        if (!area)
            return false;
        desktop->x().click(area->x + 5, area->y + 200);
        if (!waitForWindow(gameTitle, 10s, *title))
            return false;
        // Play needs nothing more, so that case returns at once; the box comes only when the game
        // has run out, hence the long limit.
        return shown == Shown::GameWindow || waitForWindow(resultTitle, 40s).has_value();
    }

    std::string errors() const
    {
        std::ifstream file(scratch.path() / "game.err");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Members are destroyed in reverse order: the game first, then its desktop, and last the
    // folder that both write their logs to.
    ScratchDir scratch{"poronetta-server-death"};
    std::unique_ptr<PrivateDesktop> desktop;
    std::unique_ptr<ChildProcess> game;
};

} // namespace

TEST_P(ServerDeathTest, EndsTheGameWithOneLine)
{
    ASSERT_TRUE(bringUp(GetParam().shown)) << "the game did not get to the moment of the case";
    ASSERT_EQ(kill(desktop->serverPid(), GetParam().signal), 0);
    // A game still running after 5 s gives an empty optional, which differs from 1 and fails too.
    // Waiting first also means that errors() reads a finished file.
    EXPECT_EQ(game->waitForExit(5s), std::optional<int>(1));
    EXPECT_EQ(errors(), theOneLine);
}

// Each moment comes with both signals: SIGTERM lets the server shut down by its own code, while
// SIGKILL leaves the kernel to close its sockets.
INSTANTIATE_TEST_SUITE_P(Server, ServerDeathTest,
                         testing::Values(ServerDeath{"TermOverTheTitleScreen", SIGTERM, Shown::TitleScreen},
                                         ServerDeath{"KillOverTheTitleScreen", SIGKILL, Shown::TitleScreen},
                                         ServerDeath{"TermDuringPlay", SIGTERM, Shown::GameWindow},
                                         ServerDeath{"KillDuringPlay", SIGKILL, Shown::GameWindow},
                                         ServerDeath{"TermOverTheBox", SIGTERM, Shown::ResultBox},
                                         ServerDeath{"KillOverTheBox", SIGKILL, Shown::ResultBox}),
                         [](const testing::TestParamInfo<ServerDeath>& info) { return std::string(info.param.name); });
