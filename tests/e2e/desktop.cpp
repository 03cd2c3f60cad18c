/*
 * Sets up a private desktop for one test and runs the command-line tools that act on it.
 * Construction enters private displays where the window manager needs them, then makes the scratch
 * folder, then starts the desktop that logs into it. The helpers for xdotool, swaymsg, xclip and
 * xrandr pass an argument list to runAndRead with the same environment(), so their programs get
 * this display and not the one the tests were started from.
 */
#include "tests/e2e/desktop.h"

#include <stdexcept>

namespace e2e {

using namespace std::chrono_literals;
using namespace x11kit;

namespace {
DesktopOptions loggingTo(DesktopOptions options, const std::filesystem::path& dir)
{
    options.logDir = dir;
    return options;
}

bool enteredIfNeeded(WindowManager manager)
{
    if (!needsPrivateDisplays(manager))
        return false;
    enterPrivateDisplays();
    return true;
}
} // namespace

// Members are initialised in the order the header declares them: privateDisplays_, scratch_ by its
// default initialiser, then desktop_. So scratch_.path() is ready here, and reordering the
// declarations would break that.
Desktop::Desktop(DesktopOptions options)
    : privateDisplays_(enteredIfNeeded(options.windowManager)), desktop_(loggingTo(std::move(options), scratch_.path()))
{
    std::filesystem::create_directory(dir() / "runtime");
    // The XDG rules want a runtime directory that is open to its owner alone.
    std::filesystem::permissions(dir() / "runtime", std::filesystem::perms::owner_all);
}

std::vector<std::string> Desktop::missingTools(WindowManager manager)
{
    std::vector<std::string> missing = PrivateDesktop::missingTools(manager);
    for (const char* tool : {"xdotool", "xclip"})
        if (!onPath(tool))
            missing.emplace_back(tool);
    return missing;
}

Environment Desktop::environment() const
{
    Environment env;
    env.set = {{"DISPLAY", display()}, {"XDG_RUNTIME_DIR", dir() / "runtime"}};
    env.unset = {"WAYLAND_DISPLAY",           "QT_QPA_PLATFORM",
                 "DBUS_SESSION_BUS_ADDRESS",  "QT_SCALE_FACTOR",
                 "QT_SCREEN_SCALE_FACTORS",   "QT_AUTO_SCREEN_SCALE_FACTOR",
                 "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"};
    return env;
}

// The failure message quotes the first action, so the list must not be empty.
void Desktop::xdotool(const std::vector<std::string>& actions)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), actions.begin(), actions.end());
    int status = -1;
    runAndRead(argv, environment(), 30s, &status);
    if (status != 0)
        throw std::runtime_error("xdotool failed: " + actions.front());
}

std::string Desktop::swaymsg(const std::vector<std::string>& arguments)
{
    // sway names its socket after its user and process in its runtime
    // directory, where its Wayland socket lies.
    std::filesystem::path socket;
    // With an error code, a directory that cannot be opened gives an empty loop instead of an
    // exception, and the check below reports it by path.
    std::error_code ignored;
    const std::filesystem::path runtime = std::filesystem::path(waylandDisplay()).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(runtime, ignored))
        if (entry.path().filename().string().starts_with("sway-ipc."))
            socket = entry.path();
    if (socket.empty())
        throw std::runtime_error("sway's socket is not in " + runtime.string());
    std::vector<std::string> argv{"swaymsg", "-s", socket.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runAndRead(argv, environment(), 10s);
}

std::string Desktop::clipboard()
{
    return runAndRead({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"}, environment(), 5s);
}

void Desktop::resizeScreen(int width, int height)
{
    // The server offers only the size it started with: the new one becomes a
    // mode of its one output first.
    const std::string mode = std::to_string(width) + "x" + std::to_string(height);
    const std::string w = std::to_string(width), h = std::to_string(height);
    // Each step needs the one before: define the mode, attach it to the output, switch to it. For
    // 800x600 the mode line is "800x600 0 800 0 0 0 600 0 0 0", with only the visible sizes filled
    // in.
    for (const std::vector<std::string>& argv :
         {std::vector<std::string>{"xrandr", "--newmode", mode, "0", w, "0", "0", "0", h, "0", "0", "0"},
          {"xrandr", "--addmode", "VNC-0", mode},
          {"xrandr", "--output", "VNC-0", "--mode", mode, "--fb", mode}}) {
        int status = -1;
        runAndRead(argv, environment(), 10s, &status);
        if (status != 0)
            throw std::runtime_error("xrandr could not resize the screen to " + mode + ": " + argv[1]);
    }
}

} // namespace e2e
