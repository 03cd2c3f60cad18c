// Runs a command on a private desktop of its own, as xvfb-run does, for the
// packaging tests' scripts and the benchmark runs:
//
//   private_desktop [--wm[=NAME]] [--screen WIDTHxHEIGHT] [--dpi N] -- command [arguments]
//     --wm       openbox on the display, set up as on the e2e tests' desktops
//     --wm=NAME  that window manager instead: openbox, xfwm4, icewm, fluxbox,
//                metacity, fvwm, mutter, kwin_x11, muffin, i3, or a compositor
//                whose XWayland server is the display: weston, mutter_wayland,
//                kwin_wayland, sway (these three in a namespace of their own)
//     --nested   mutter_wayland, kwin_wayland or sway in a window over the
//                whole of a private Xvfb (HOST_DISPLAY), whose pointer and
//                keyboard are their seat; WAYLAND_DISPLAY is their socket
//     --screen   the screen's size in pixels (1024x768)
//     --dpi      the screen's density (Xvfb's own otherwise)
//
// The command runs with DISPLAY set (and WAYLAND_DISPLAY on a compositor's
// desktop) and this program's streams. Exits with
// the command's status (128 + the signal if one ended it), after stopping all
// it started; with 125 when the desktop could not be set up or the command
// not be run. A signal that would end this program goes to the command, so
// that both end in order.
#include "x11kit/command_line.h"
#include "x11kit/private_desktop.h"
#include "x11kit/scratch_dir.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using namespace x11kit;

constexpr int failedItself = 125;

struct Options {
    DesktopOptions desktop;
    std::vector<std::string> command;
};

volatile std::sig_atomic_t commandPid = 0;
volatile std::sig_atomic_t endingSignal = 0;

void passOn(int signal)
{
    endingSignal = signal;
    if (commandPid > 0)
        kill(pid_t(commandPid), signal);
}

// Restarted calls: a signal leaves every wait of this program waiting on.
void passSignalsOn()
{
    struct sigaction action {};
    action.sa_handler = passOn;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void readScreen(const std::string& text, DesktopOptions& desktop)
{
    if (std::sscanf(text.c_str(), "%dx%d", &desktop.width, &desktop.height) != 2 || desktop.width <= 0 ||
        desktop.height <= 0)
        throw std::runtime_error("--screen wants WIDTHxHEIGHT, not " + text);
}

WindowManager manager(const std::string& name)
{
    const auto chosen = windowManagerNamed(name);
    if (!chosen || *chosen == WindowManager::None)
        throw std::runtime_error("--wm knows no window manager " + name);
    return *chosen;
}

Options parse(int argc, char** argv)
{
    Options options;
    CommandLine line(argc, argv);
    while (const auto option = line.nextOption()) {
        if (option == "--wm")
            options.desktop.windowManager = WindowManager::Openbox;
        else if (option->starts_with("--wm="))
            options.desktop.windowManager = manager(option->substr(5));
        else if (option == "--nested")
            options.desktop.nestedOnXvfb = true;
        else if (option == "--screen")
            readScreen(line.value(), options.desktop);
        else if (option == "--dpi")
            options.desktop.dpi = std::stoi(line.value());
        else
            throw std::runtime_error("unknown option " + *option);
    }
    options.command = line.command();
    return options;
}

int run(const std::vector<std::string>& command, const PrivateDesktop& desktop)
{
    Launch launch;
    launch.argv = command;
    launch.environment.set = {{"DISPLAY", desktop.display()}};
    if (!desktop.waylandDisplay().empty())
        launch.environment.set["WAYLAND_DISPLAY"] = desktop.waylandDisplay();
    if (!desktop.hostDisplay().empty())
        launch.environment.set["HOST_DISPLAY"] = desktop.hostDisplay();
    launch.input = launch.output = launch.errors = "";
    ChildProcess child(launch);
    commandPid = child.pid();
    if (endingSignal) // it came while the command started
        kill(child.pid(), endingSignal);
    const auto status = child.waitForExit();
    commandPid = 0;
    return status.value_or(failedItself);
}

int runOnDesktop(Options options)
{
    if (needsPrivateDisplays(options.desktop.windowManager))
        enterPrivateDisplays(); // before the logs' folder, which it would hide
    const ScratchDir logs("private-desktop");
    options.desktop.logDir = logs.path();
    PrivateDesktop desktop(options.desktop);
    if (endingSignal)
        return 128 + endingSignal;
    return run(options.command, desktop);
}
} // namespace

int main(int argc, char** argv)
{
    passSignalsOn();
    try {
        return runOnDesktop(parse(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "private_desktop: %s\n", error.what());
        return failedItself;
    }
}
