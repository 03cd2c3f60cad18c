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
} // namespace

Desktop::Desktop(DesktopOptions options) : desktop_(loggingTo(std::move(options), scratch_.path()))
{
    std::filesystem::create_directory(dir() / "runtime");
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

void Desktop::xdotool(const std::vector<std::string>& actions)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), actions.begin(), actions.end());
    int status = -1;
    runAndRead(argv, environment(), 30s, &status);
    if (status != 0)
        throw std::runtime_error("xdotool failed: " + actions.front());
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
