// Started where no platform can show its windows, the game says why in one
// line and exits with status 1, in good time, without a core file and
// without leaving anything on the disk; started on a live display, also with
// no runtime folder, it shows its title screen, makes no folder and passes
// on what Qt said while it started.
#include "tests/e2e/desktop.h"
#include "tests/e2e/game.h"
#include "tests/e2e/trace_log.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
// The display check waits 10 s for a silent display; this leaves room for a
// loaded machine and the tracer, and still tells a wait without end.
constexpr auto exitLimit = 15s;

std::string contents(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool isEmptyDir(const std::filesystem::path& dir) { return std::filesystem::is_empty(dir); }

// A local socket that takes connections into its queue and never answers, as
// a hung server does; in the abstract namespace when the name starts with '\0'.
class SilentListener {
public:
    explicit SilentListener(const std::string& name) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.data(), name.size());
        const auto size = socklen_t(offsetof(sockaddr_un, sun_path) + name.size());
        if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), size) != 0 || listen(fd_, 4) != 0)
            throw std::runtime_error(std::string("cannot listen: ") + std::strerror(errno));
    }
    ~SilentListener() { close(fd_); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

private:
    int fd_;
};

// An X display number that nothing answers on, and a silent socket where an
// X server of that number would listen. A server there, or another test's
// silent socket, holds the name already, and binding to it fails.
std::pair<std::string, std::unique_ptr<SilentListener>> silentXDisplay()
{
    for (int number = 300; number < 400; ++number) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        if (std::filesystem::exists(path))
            continue;
        try {
            return {":" + std::to_string(number), std::make_unique<SilentListener>(std::string(1, '\0') + path)};
        } catch (const std::runtime_error&) {
            // Taken: the next one.
        }
    }
    throw std::runtime_error("no free X display number from :300 to :399");
}

// Where the case puts the game's X display.
enum class X { None, Live, EightBit, Stopped, Silent, MissingScreen };
// What listens at WAYLAND_DISPLAY, when the case sets it.
enum class Wayland { None, Missing, Silent };

struct StartupCase {
    const char* name;
    X x;
    Wayland wayland;
    std::string waylandDisplay; // WAYLAND_DISPLAY, or empty for unset
    std::string qpaPlatform;    // QT_QPA_PLATFORM, or empty for unset
    bool runtimeDir;            // whether XDG_RUNTIME_DIR names a private folder
    std::string line;           // the one line, "$DISPLAY" standing for the X display
};

void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

// Runs the program as a player's shell would, allowed to leave a core file in
// an empty folder of its own, and under strace for every call on a file.
std::vector<std::string> tracedShell(const std::filesystem::path& cwd, const std::filesystem::path& trace)
{
    return {"/bin/sh",     "-c",     "ulimit -c \"$(ulimit -H -c)\"; cd \"$0\" && exec \"$@\"",
            cwd,           "strace", "-f",
            "-ff",         "-qq",    "-e",
            "signal=none", "-e",     "trace=%file",
            "-o",          trace};
}

// The folders of one start: its working folder and TMPDIR, both empty, and a
// runtime folder as a session has.
struct StartFolders {
    ScratchDir scratch{"poronetta-start"};
    std::filesystem::path cwd = scratch.path() / "cwd";
    std::filesystem::path tmp = scratch.path() / "tmp";
    std::filesystem::path runtime = scratch.path() / "runtime";

    StartFolders()
    {
        for (const auto& dir : {cwd, tmp, runtime})
            std::filesystem::create_directory(dir);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    }
};

std::string listed(const std::vector<std::string>& calls)
{
    std::string list;
    for (const std::string& call : calls)
        list += "\n  " + call;
    return list;
}

std::string replaced(std::string text, const std::string& what, const std::string& by)
{
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}
} // namespace

class StartupTest : public testing::TestWithParam<StartupCase> {
protected:
    void SetUp() override
    {
        for (const char* tool : {"strace", "Xvfb"})
            if (!onPath(tool))
                GTEST_SKIP() << tool << " is not installed";
    }

    // Brings up the X display the case asks for; returns what DISPLAY becomes.
    std::string setUpX(const StartupCase& c, const std::filesystem::path& logs)
    {
        switch (c.x) {
        case X::None: return {};
        case X::Live:
        case X::EightBit:
        case X::Stopped:
        case X::MissingScreen:
            desktop = std::make_unique<PrivateDesktop>(
                DesktopOptions{.depth = c.x == X::EightBit ? 8 : 24, .logDir = logs});
            if (c.x == X::Stopped) {
                kill(desktop->serverPid(), SIGSTOP);
                stopped = desktop->serverPid();
            }
            // Xvfb has one screen, 0.
            return desktop->display() + (c.x == X::MissingScreen ? ".5" : "");
        case X::Silent: {
            auto [display, listener] = silentXDisplay();
            silentX = std::move(listener);
            return display;
        }
        }
        return {};
    }

    void TearDown() override
    {
        // A stopped server takes no signal to end until it runs again.
        if (stopped)
            kill(*stopped, SIGCONT);
    }

    std::unique_ptr<PrivateDesktop> desktop;
    std::unique_ptr<SilentListener> silentX;
    std::unique_ptr<SilentListener> silentCompositor;
    std::optional<pid_t> stopped;
};

TEST_P(StartupTest, SaysWhyInOneLineAndExitsWithStatusOne)
{
    const StartupCase& c = GetParam();
    StartFolders folders;
    const std::string display = setUpX(c, folders.scratch.path());
    if (c.wayland == Wayland::Silent)
        silentCompositor = std::make_unique<SilentListener>(folders.runtime / c.waylandDisplay);

    Launch launch;
    launch.argv = tracedShell(folders.cwd, folders.scratch.path() / "trace");
    launch.argv.push_back(Game::binary());
    launch.environment.unset = {"DISPLAY",          "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"};
    launch.environment.set["TMPDIR"] = folders.tmp;
    if (!display.empty())
        launch.environment.set["DISPLAY"] = display;
    if (!c.waylandDisplay.empty())
        launch.environment.set["WAYLAND_DISPLAY"] = c.waylandDisplay;
    if (!c.qpaPlatform.empty())
        launch.environment.set["QT_QPA_PLATFORM"] = c.qpaPlatform;
    if (c.runtimeDir)
        launch.environment.set["XDG_RUNTIME_DIR"] = folders.runtime;
    launch.output = folders.scratch.path() / "out";
    launch.errors = folders.scratch.path() / "err";

    const Clock::time_point started = Clock::now();
    ChildProcess program(launch);
    const std::optional<int> status = program.waitForExit(exitLimit);
    const auto took = std::chrono::duration<double>(Clock::now() - started).count();
    ASSERT_TRUE(status) << "still running after " << exitLimit.count() << " s";
    RecordProperty("seconds", std::to_string(took));

    EXPECT_EQ(*status, 1) << "a status above 128 is a signal: " << contents(folders.scratch.path() / "err");
    EXPECT_EQ(contents(folders.scratch.path() / "err"), replaced(c.line, "$DISPLAY", display) + "\n");
    EXPECT_EQ(contents(folders.scratch.path() / "out"), "");
    EXPECT_TRUE(isEmptyDir(folders.cwd)) << "a core file, or another, in the working folder";
    EXPECT_TRUE(isEmptyDir(folders.tmp)) << "a file in TMPDIR";
    const TraceLog trace(folders.scratch.path(), "trace");
    ASSERT_GT(trace.calls(), 0u) << "strace recorded nothing";
    EXPECT_TRUE(trace.diskWrites().empty()) << "the disk changed:" << listed(trace.diskWrites());
}

const std::string notSet = "poronetta: cannot open the X display (DISPLAY is not set)";
const std::string graphical = "; run it inside a graphical session";
const std::string waylandAsked =
    "poronetta: cannot open the Wayland display \"wayland-0\"; QT_QPA_PLATFORM asks for \"wayland\"";
const std::string silentX = "poronetta: the X display \"$DISPLAY\" did not answer within 10 s" + graphical;

INSTANTIATE_TEST_SUITE_P(
    Environments, StartupTest,
    testing::Values(
        StartupCase{"StaleWaylandAlone", X::None, Wayland::Missing, "wayland-99", "", true,
                    notSet + " nor the Wayland display \"wayland-99\"" + graphical},
        StartupCase{"SilentCompositor", X::None, Wayland::Silent, "wayland-1", "", true,
                    notSet + "; the Wayland display \"wayland-1\" did not answer within 10 s" + graphical},
        StartupCase{"WaylandAskedWithoutCompositor", X::None, Wayland::None, "", "wayland", true, waylandAsked},
        StartupCase{"WaylandAskedBesideLiveX", X::Live, Wayland::None, "", "wayland", true, waylandAsked},
        StartupCase{"SilentSocket", X::Silent, Wayland::None, "", "", true, silentX},
        StartupCase{"StoppedXServer", X::Stopped, Wayland::None, "", "", true, silentX},
        StartupCase{"EightBitScreen", X::EightBit, Wayland::None, "", "", true,
                    "poronetta: the X display \"$DISPLAY\" has a screen of 8 bits per pixel, and the game needs a "
                    "screen of 16 bits or more"},
        StartupCase{"MissingScreen", X::MissingScreen, Wayland::None, "", "", true,
                    "poronetta: cannot open the X display \"$DISPLAY\"" + graphical},
        StartupCase{"NoRuntimeFolderNorDisplay", X::None, Wayland::None, "", "", false, notSet + graphical},
        StartupCase{"UnknownPlatform", X::Live, Wayland::None, "", "nonesuch", true,
                    "poronetta: cannot show a window on Qt's platform \"nonesuch\""},
        StartupCase{"FramebufferNotThere", X::None, Wayland::None, "", "linuxfb:fb=/dev/nonexistent", true,
                    "poronetta: cannot show a window on Qt's platform \"linuxfb:fb=/dev/nonexistent\""},
        StartupCase{"UnknownPlatformWithoutRuntimeFolder", X::Live, Wayland::None, "", "nonesuch", false,
                    "poronetta: cannot show a window on Qt's platform \"nonesuch\""}),
    case_names::byName);

// Started on a live display, the game shows its title screen, writes nothing
// to the disk and makes no runtime folder, neither in TMPDIR nor anywhere,
// also without XDG_RUNTIME_DIR; what Qt says while it starts is held back
// only until it has started.
struct RunningCase {
    const char* name;
    std::vector<std::string> environment; // for env(1), in front of the tracer
    std::string says;                     // a line on stderr; none at all when empty
};

void PrintTo(const RunningCase& c, std::ostream* os) { *os << c.name; }

class RunningStartTest : public testing::TestWithParam<RunningCase> {};

TEST_P(RunningStartTest, ShowsTheTitleScreenAndWritesNothing)
{
    const std::vector<std::string> missing = Desktop::missingTools();
    if (!missing.empty() || !onPath("strace"))
        GTEST_SKIP() << "the desktop's tools or strace are not installed";
    Desktop desktop;
    StartFolders folders;
    // env takes its options before its assignments.
    std::vector<std::string> wrapper{"env"};
    wrapper.insert(wrapper.end(), GetParam().environment.begin(), GetParam().environment.end());
    wrapper.push_back("TMPDIR=" + folders.tmp.string());
    const std::vector<std::string> traced = tracedShell(folders.cwd, folders.scratch.path() / "trace");
    wrapper.insert(wrapper.end(), traced.begin(), traced.end());
    {
        Game game(desktop, wrapper);
        game.waitForTitleScreen();
        // The title slides in for 0.7 s, painting as it goes.
        std::this_thread::sleep_for(1s);
        const std::string errors = game.errors();
        if (GetParam().says.empty())
            EXPECT_EQ(errors, "");
        else
            EXPECT_NE(errors.find(GetParam().says + "\n"), std::string::npos) << errors;
    } // the game is ended here, by its process id

    EXPECT_TRUE(isEmptyDir(folders.cwd));
    EXPECT_TRUE(isEmptyDir(folders.tmp));
    const TraceLog trace(folders.scratch.path(), "trace");
    ASSERT_GT(trace.calls(), 0u) << "strace recorded nothing";
    EXPECT_TRUE(trace.diskWrites().empty()) << "the disk changed:" << listed(trace.diskWrites());
}

INSTANTIATE_TEST_SUITE_P(
    Environments, RunningStartTest,
    testing::Values(RunningCase{"WithoutRuntimeFolder", {"-u", "XDG_RUNTIME_DIR"}, ""},
                    RunningCase{"WithQtsPlatformLog",
                                {"QT_LOGGING_RULES=qt.qpa.plugin=true"},
                                "qt.qpa.plugin: init_platform called with pluginNamesWithArguments \"xcb\" "
                                "platformPluginPath \"\" platformThemeName \"\""}),
    case_names::byName);
