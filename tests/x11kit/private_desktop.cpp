// Bringing up Xvfb and a window manager, or weston with XWayland, for a
// private desktop, and making sure both serve before anyone is told the
// display.
#include "x11kit/private_desktop.h"

#include <array>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace x11kit {

using namespace std::chrono_literals;

namespace {
struct ManagerInfo {
    WindowManager manager;
    const char* name;
    std::vector<std::string> tools;
};

const std::array<ManagerInfo, 15>& managers()
{
    static const std::array<ManagerInfo, 15> all{{
        {WindowManager::None, "none", {"Xvfb"}},
        {WindowManager::Openbox, "openbox", {"Xvfb", "openbox"}},
        {WindowManager::Xfwm4, "xfwm4", {"Xvfb", "xfwm4", "dbus-daemon"}},
        {WindowManager::Icewm, "icewm", {"Xvfb", "icewm"}},
        {WindowManager::Fluxbox, "fluxbox", {"Xvfb", "fluxbox"}},
        {WindowManager::Metacity, "metacity", {"Xvfb", "metacity"}},
        {WindowManager::Fvwm, "fvwm", {"Xvfb", "fvwm"}},
        {WindowManager::Mutter, "mutter", {"Xvfb", "mutter", "dbus-daemon"}},
        {WindowManager::KwinX11, "kwin_x11", {"Xvfb", "kwin_x11", "dbus-daemon"}},
        {WindowManager::Muffin, "muffin", {"Xvfb", "muffin", "dbus-daemon"}},
        {WindowManager::I3, "i3", {"Xvfb", "i3"}},
        {WindowManager::Weston, "weston", {"weston", "Xwayland"}},
        {WindowManager::MutterWayland, "mutter_wayland", {"mutter", "Xwayland", "dbus-daemon", "xhost"}},
        {WindowManager::KwinWayland, "kwin_wayland", {"kwin_wayland", "Xwayland", "dbus-daemon"}},
        {WindowManager::Sway, "sway", {"sway", "swaymsg", "Xwayland", "setpriv", "xhost"}},
    }};
    return all;
}

const ManagerInfo& infoOf(WindowManager manager)
{
    for (const ManagerInfo& info : managers())
        if (info.manager == manager)
            return info;
    throw std::logic_error("unknown window manager");
}

} // namespace

std::string configFile(const char* name) { return std::string(X11KIT_CONFIG_DIR) + "/" + name; }

namespace {

// Xvfb picks a free display itself and writes its number to the descriptor.
std::string readDisplayNumber(int fd)
{
    std::string number;
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    return number;
}

std::unique_ptr<XConnection> tryConnect(const std::string& display)
{
    try {
        return std::make_unique<XConnection>(display);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}
} // namespace

std::string nameOf(WindowManager manager) { return infoOf(manager).name; }

std::optional<WindowManager> windowManagerNamed(const std::string& name)
{
    for (const ManagerInfo& info : managers())
        if (name == info.name)
            return info.manager;
    return std::nullopt;
}

const std::vector<WindowManager>& everyWindowManager()
{
    static const std::vector<WindowManager> every = [] {
        std::vector<WindowManager> list;
        for (const ManagerInfo& info : managers())
            if (info.manager != WindowManager::None)
                list.push_back(info.manager);
        return list;
    }();
    return every;
}

bool isCompositor(WindowManager manager) { return manager == WindowManager::Weston || needsPrivateDisplays(manager); }

bool needsPrivateDisplays(WindowManager manager)
{
    return manager == WindowManager::MutterWayland || manager == WindowManager::KwinWayland ||
           manager == WindowManager::Sway;
}

namespace {
// Before the first scratch directory (home_), which the new /tmp would hide.
bool enteredIfNeeded(WindowManager manager)
{
    if (!needsPrivateDisplays(manager))
        return false;
    enterPrivateDisplays();
    return true;
}
} // namespace

PrivateDesktop::PrivateDesktop(DesktopOptions options)
    : options_(std::move(options)), privateDisplays_(enteredIfNeeded(options_.windowManager))
{
    if (options_.logDir.empty())
        options_.logDir = home_.path();
    // Many tests set up displays at the same time, and now and then a new
    // display cannot be reached: it is set up afresh, up to three times.
    std::string failures;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        try {
            setUp();
            return;
        } catch (const std::runtime_error& error) {
            failures += "\n  attempt " + std::to_string(attempt) + ": " + error.what();
            windowManager_.reset();
            sessionBus_.reset();
            x_.reset();
            server_.reset();
            display_.clear();
            hostDisplay_.clear();
            waylandDisplay_.clear();
        }
    }
    throw std::runtime_error("no private X display could be set up:" + failures);
}

std::vector<std::string> PrivateDesktop::missingTools(WindowManager manager)
{
    std::vector<std::string> missing;
    for (const std::string& tool : infoOf(manager).tools)
        if (!onPath(tool))
            missing.push_back(tool);
    return missing;
}

void PrivateDesktop::setUp()
{
    if (options_.windowManager == WindowManager::Weston) {
        if (options_.westonOnXvfb) {
            startServer();
            hostDisplay_ = display_; // weston's window goes there
        }
        startWeston();
        connect("weston.log");
        waitUntilManaged("weston.log");
        return;
    }
    if (isCompositor(options_.windowManager)) {
        startCompositor();
        return;
    }
    startServer();
    connect("xvfb.log");
    if (options_.windowManager != WindowManager::None)
        startWindowManager();
}

Environment PrivateDesktop::managerEnvironment() const
{
    const std::filesystem::path home = home_.path();
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    Environment env;
    env.set = {{"HOME", home},
               {"XDG_CONFIG_HOME", home / "config"},
               {"XDG_CACHE_HOME", home / "cache"},
               {"XDG_DATA_HOME", home / "data"},
               {"XDG_RUNTIME_DIR", home / "runtime"},
               // GNOME's settings without a session bus or dconf: the defaults.
               {"GSETTINGS_BACKEND", "memory"},
               {"NO_AT_BRIDGE", "1"}};
    if (!display_.empty())
        env.set["DISPLAY"] = display_;
    env.unset = {"WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER", "XDG_SESSION_TYPE"};
    return env;
}

void PrivateDesktop::startServer()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    const std::string size = std::to_string(options_.width) + "x" + std::to_string(options_.height);
    Launch launch;
    const std::string depth = std::to_string(options_.depth);
    launch.argv = {"Xvfb",      "-displayfd", std::to_string(fds[1]), "-screen", "0", size + "x" + depth,
                   "-nolisten", "tcp"};
    // No VNC port and no password: the server is only the test's screen.
    if (options_.resizableScreen)
        launch.argv = {resizableServer, "-displayfd", std::to_string(fds[1]), "-geometry", size,        "-depth", depth,
                       "-rfbport",      "-1",         "-SecurityTypes",       "None",      "-nolisten", "tcp"};
    if (options_.dpi > 0)
        launch.argv.insert(launch.argv.end(), {"-dpi", std::to_string(options_.dpi)});
    launch.errors = options_.logDir / "xvfb.log";
    launch.inheritedFd = fds[1];
    try {
        server_ = std::make_unique<ChildProcess>(launch);
    } catch (const std::runtime_error&) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    close(fds[1]);
    const std::string number = readDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start: " + log("xvfb.log"));
    display_ = ":" + number;
}

void PrivateDesktop::startWeston()
{
    // weston picks a free display for its X server itself and names it in its
    // log as soon as it listens there; XWayland starts on the first client.
    std::filesystem::remove(options_.logDir / "weston.log");
    Launch launch;
    launch.argv = {"weston",
                   options_.westonOnXvfb ? "--backend=x11-backend.so" : "--backend=headless-backend.so",
                   "--xwayland",
                   "--idle-time=0",
                   "--width=" + std::to_string(options_.width),
                   "--height=" + std::to_string(options_.height),
                   "--socket=x11kit-wayland",
                   "--config=" + configFile("weston.ini"),
                   "--log=" + (options_.logDir / "weston.log").string()};
    launch.environment = managerEnvironment(); // with the Xvfb's DISPLAY, when weston goes there
    display_.clear();
    launch.errors = options_.logDir / "weston-errors.log";
    windowManager_ = std::make_unique<ChildProcess>(launch);
    const std::regex listening("xserver listening on display (:[0-9]+)");
    std::smatch found;
    waitUntil(
        [&] {
            const std::string text = log("weston.log");
            if (std::regex_search(text, found, listening)) {
                display_ = found[1];
                return true;
            }
            return !windowManager_->running();
        },
        15s, 20ms);
    if (display_.empty())
        throw std::runtime_error("weston gave no X display: " + log("weston.log") + log("weston-errors.log"));
}

void PrivateDesktop::connect(const std::string& serverLog)
{
    // The server names its display once it listens, and answers then; the
    // first connection that works is kept, since the server resets whenever
    // its last client leaves, and refuses others while it does.
    waitUntil([this] { return (x_ = tryConnect(display_)) != nullptr; }, 10s, 100ms);
    if (!x_)
        throw std::runtime_error("display " + display_ + " does not answer: " + log(serverLog));
}

void PrivateDesktop::startWindowManager()
{
    Launch launch;
    switch (options_.windowManager) {
    case WindowManager::Openbox:
        launch.argv = {"openbox", "--sm-disable", "--config-file", configFile("openbox-rc.xml")};
        break;
    case WindowManager::Xfwm4:
        // xfwm4 reads its settings through xfconf, which it reaches over a session bus.
        startSessionBus();
        launch.argv = {"xfwm4", "--compositor=off", "--sm-client-disable"};
        break;
    case WindowManager::Icewm: launch.argv = {"icewm", "--config=" + configFile("icewm-preferences")}; break;
    case WindowManager::Fluxbox:
        // fluxbox sets up the rest of its stock files in the private HOME,
        // beside the set-up and the style overlay it finds there.
        std::filesystem::create_directories(home_.path() / ".fluxbox");
        for (const char* file : {"init", "overlay"})
            std::filesystem::copy_file(configFile(("fluxbox-" + std::string(file)).c_str()),
                                       home_.path() / ".fluxbox" / file,
                                       std::filesystem::copy_options::overwrite_existing);
        launch.argv = {"fluxbox"};
        break;
    case WindowManager::Metacity: launch.argv = {"metacity", "--sm-disable", "--no-composite"}; break;
    case WindowManager::Fvwm: launch.argv = {"fvwm", "-f", configFile("fvwm-config")}; break;
    // GNOME's, KDE's and Cinnamon's managers keep their settings and talk to
    // their shells over a session bus.
    case WindowManager::Mutter:
        startSessionBus();
        launch.argv = {"mutter", "--x11", "--replace", "--sm-disable"};
        break;
    case WindowManager::KwinX11:
        startSessionBus();
        launch.argv = {"kwin_x11", "--replace"};
        break;
    case WindowManager::Muffin:
        startSessionBus();
        launch.argv = {"muffin", "--replace", "--sm-disable"};
        break;
    case WindowManager::I3: launch.argv = {"i3", "-c", configFile("i3-config")}; break;
    default: return; // no X window manager: none, or a compositor
    }
    launch.environment = managerEnvironment();
    if (sessionBus_)
        launch.environment.set["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + (home_.path() / "bus").string();
    launch.errors = options_.logDir / (nameOf(options_.windowManager) + ".log");
    windowManager_ = std::make_unique<ChildProcess>(launch);
    waitUntilManaged("xvfb.log");
}

void PrivateDesktop::startSessionBus()
{
    const std::filesystem::path socket = home_.path() / "bus";
    std::filesystem::remove(socket);
    Launch launch;
    launch.argv = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + socket.string()};
    launch.environment = managerEnvironment();
    launch.errors = options_.logDir / "dbus.log";
    sessionBus_ = std::make_unique<ChildProcess>(launch);
    if (!waitUntil([&] { return std::filesystem::exists(socket) || !sessionBus_->running(); }, 10s) ||
        !sessionBus_->running())
        throw std::runtime_error("no session bus for the manager's settings: " + log("dbus.log"));
}

void PrivateDesktop::waitUntilManaged(const std::string& serverLog)
{
    // A window manager announces itself before it takes windows in; a window
    // mapped in between would stay unmapped for good.
    const std::string name = nameOf(options_.windowManager);
    bool manages = false;
    waitUntil([&] { return !windowManager_->running() || (manages = x_->windowManagerManages(500ms)); }, 15s, 0ms);
    if (!manages)
        throw std::runtime_error(name + " did not take over " + display_ + ": " + log(name + ".log") + "; " +
                                 serverLog + ": " + log(serverLog));
}

std::string PrivateDesktop::log(const std::string& name) const
{
    std::ifstream in(options_.logDir / name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace x11kit
