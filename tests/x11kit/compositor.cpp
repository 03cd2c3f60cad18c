// The Wayland compositors of the big desktops, each with its XWayland as the
// private desktop's display: GNOME's mutter headless, KDE's kwin_wayland on
// its virtual back end, and sway headless. They run in a namespace of their
// own, where display :0 is free, since they try only a few numbers.
#include "x11kit/private_desktop.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace x11kit {

using namespace std::chrono_literals;

namespace {
constexpr const char* socketDir = "/tmp/.X11-unix";
constexpr const char* waylandSocket = "x11kit-wayland";
// sway will not run as root: it runs as this user, and opens its X server to ours.
constexpr const char* swayUser = "nobody";

void fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

std::filesystem::path programPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    throw std::runtime_error(program + " is not on the PATH");
}

// The X servers' sockets, lowest display first, as ":N".
std::vector<std::string> xSockets()
{
    std::vector<int> numbers;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(socketDir, ignored)) {
        const std::string name = entry.path().filename();
        if (name.size() > 1 && name[0] == 'X')
            numbers.push_back(std::atoi(name.c_str() + 1));
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::string> displays;
    for (const int number : numbers)
        displays.push_back(":" + std::to_string(number));
    return displays;
}

// The kit's set-up for sway with the screen's size on its one output.
std::string swayConfig(const std::filesystem::path& home, const char* output, const std::string& size)
{
    const std::filesystem::path config = home / "sway-config";
    std::filesystem::copy_file(configFile("sway-config"), config, std::filesystem::copy_options::overwrite_existing);
    std::ofstream(config, std::ios::app) << "output " << output << " resolution " << size << " position 0 0\n";
    return config;
}

// sway's window on the Xvfb is its user's client there.
void letSwayUserOn(const std::string& display)
{
    Environment env;
    env.set["DISPLAY"] = display;
    int status = -1;
    runAndRead({"xhost", std::string("+si:localuser:") + swayUser}, env, 5s, &status);
    if (status != 0)
        throw std::runtime_error("xhost could not open " + display + " to sway's user");
}

std::string thisUser()
{
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_name : "root";
}

std::vector<std::string> asSwayUser(std::vector<std::string> argv)
{
    // The change of user clears the kit's parent-death signal: it is set again.
    argv.insert(argv.begin(), {"setpriv", std::string("--reuid=") + swayUser, "--regid=nogroup", "--clear-groups",
                               "--pdeathsig=SIGKILL", "--"});
    return argv;
}
// sway's launch as its user, with a runtime directory of its own (the way
// there open to it); returns its Wayland socket.
std::string setUpSway(Launch& launch, const std::filesystem::path& home, const DesktopOptions& options,
                      const std::string& hostDisplay)
{
    const std::filesystem::path runtime = home / "sway-runtime";
    std::filesystem::create_directories(runtime);
    const passwd* user = getpwnam(swayUser);
    if (!user || chown(runtime.c_str(), user->pw_uid, user->pw_gid) != 0 || chmod(home.c_str(), 0711) != 0)
        fail("no runtime directory for sway's user");
    launch.environment.set["XDG_RUNTIME_DIR"] = runtime;
    launch.environment.set["HOME"] = runtime;
    launch.environment.set["WLR_BACKENDS"] = options.nestedOnXvfb ? "x11" : "headless";
    launch.environment.set["WLR_LIBINPUT_NO_DEVICES"] = "1";
    launch.environment.set["WLR_RENDERER"] = "pixman";
    if (options.nestedOnXvfb)
        letSwayUserOn(hostDisplay);
    const char* output = options.nestedOnXvfb ? "X11-1" : "HEADLESS-1";
    const std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);
    launch.argv = asSwayUser({"sway", "-c", swayConfig(home, output, size)});
    return (runtime / "wayland-1").string();
}
} // namespace

namespace {
// The X servers' sockets and lock files, which the private /tmp leaves out.
bool belongsToTheHostsDisplays(const std::string& name)
{
    return name.starts_with(".X") || name == ".ICE-unix" || name == ".font-unix";
}

// Everything else of the host's /tmp (a checkout or build there, the tests'
// scratch folders) is bound back into the private one, found through a
// descriptor of the old folder that the new mount hides.
void bindBackTheHostsTmp(int hostTmp)
{
    const std::filesystem::path host = "/proc/self/fd/" + std::to_string(hostTmp);
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(host, ignored)) {
        const std::string name = entry.path().filename();
        if (belongsToTheHostsDisplays(name))
            continue;
        const std::filesystem::path target = std::filesystem::path("/tmp") / name;
        if (entry.is_symlink(ignored)) {
            std::filesystem::create_symlink(std::filesystem::read_symlink(entry.path(), ignored), target, ignored);
            continue;
        }
        if (entry.is_directory(ignored))
            std::filesystem::create_directory(target, ignored);
        else
            std::ofstream{target};
        if (mount(entry.path().c_str(), target.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0)
            continue;
        // Another test's scratch folder may have gone since it was listed.
        if (errno != ENOENT)
            fail("cannot bind " + name + " into the private /tmp");
        std::filesystem::remove(target, ignored);
    }
}
} // namespace

void enterPrivateDisplays()
{
    static bool entered = false;
    if (entered)
        return;
    if (unshare(CLONE_NEWNS | CLONE_NEWNET) != 0)
        fail("no mount and network namespace of its own (it takes root)");
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        fail("the mounts cannot be made private");
    const int hostTmp = open("/tmp", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (hostTmp < 0)
        fail("cannot open /tmp");
    if (mount("x11kit-tmp", "/tmp", "tmpfs", 0, "mode=1777") != 0)
        fail("no private /tmp");
    bindBackTheHostsTmp(hostTmp);
    close(hostTmp);
    // The compositors insist on a sticky socket directory open to all.
    if (mkdir(socketDir, 01777) != 0 || chmod(socketDir, 01777) != 0)
        fail(std::string("cannot make ") + socketDir);
    entered = true;
}

Launch PrivateDesktop::compositorLaunch()
{
    const std::filesystem::path home = home_.path();
    Launch launch;
    launch.environment = managerEnvironment();
    const std::string width = std::to_string(options_.width), height = std::to_string(options_.height);
    waylandDisplay_ = (home / "runtime" / waylandSocket).string();
    switch (options_.windowManager) {
    case WindowManager::MutterWayland:
        launch.argv = {"mutter", "--wayland", "--headless", "--virtual-monitor", width + "x" + height};
        if (options_.nestedOnXvfb) {
            launch.argv = {"mutter", "--nested"};
            launch.environment.set["MUTTER_DEBUG_DUMMY_MODE_SPECS"] = width + "x" + height;
        }
        launch.argv.insert(launch.argv.end(), {"--wayland-display", waylandSocket, "--sm-disable"});
        break;
    case WindowManager::KwinWayland: {
        // Its file capability keeps a sandbox without it from running the
        // installed program; a copy has none.
        const std::filesystem::path copy = home / "kwin_wayland";
        std::filesystem::copy_file(programPath("kwin_wayland"), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        launch.argv = {copy.string(), "--virtual"};
        if (options_.nestedOnXvfb)
            launch.argv = {copy.string(), "--x11-display", hostDisplay_};
        launch.argv.insert(launch.argv.end(), {"--xwayland", "--width", width, "--height", height, "--socket",
                                               waylandSocket, "--no-lockscreen", "--no-global-shortcuts"});
        break;
    }
    case WindowManager::Sway: waylandDisplay_ = setUpSway(launch, home, options_, hostDisplay_); break;
    default: throw std::logic_error(nameOf(options_.windowManager) + " is no compositor");
    }
    if (sessionBus_)
        launch.environment.set["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + (home / "bus").string();
    return launch;
}

void PrivateDesktop::startCompositor()
{
    const std::string name = nameOf(options_.windowManager);
    if (options_.nestedOnXvfb) {
        startServer();
        hostDisplay_ = display_; // the compositor's window goes there
    }
    if (options_.windowManager != WindowManager::Sway)
        startSessionBus();
    Launch launch = compositorLaunch();
    launch.errors = options_.logDir / (name + ".log");
    windowManager_ = std::make_unique<ChildProcess>(launch);
    display_.clear();
    findXWaylandDisplay();
    openXWaylandToThisUser();
    connect(name + ".log");
    waitUntilManaged(name + ".log");
}

void PrivateDesktop::findXWaylandDisplay()
{
    // Alone in its namespace, the compositor's XWayland is the only X server
    // but the Xvfb it may lie on.
    const std::string name = nameOf(options_.windowManager);
    waitUntil(
        [&] {
            for (const std::string& socket : xSockets())
                if (socket != hostDisplay_ && display_.empty())
                    display_ = socket;
            return !display_.empty() || !windowManager_->running();
        },
        20s, 50ms);
    if (display_.empty())
        throw std::runtime_error(name + " started no XWayland: " + log(name + ".log"));
}

void PrivateDesktop::openXWaylandToThisUser()
{
    // mutter's XWayland takes only the cookie it wrote, sway's only its own
    // user: both let this user in, and then every client here connects.
    std::vector<std::string> argv{"xhost", "+si:localuser:" + thisUser()};
    if (options_.windowManager == WindowManager::Sway)
        argv = asSwayUser(argv);
    else if (options_.windowManager != WindowManager::MutterWayland)
        return;
    const auto withCookie = [this] {
        Environment env = managerEnvironment();
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(home_.path() / "runtime", ignored))
            if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth"))
                env.set["XAUTHORITY"] = entry.path();
        return env;
    };
    int status = -1;
    waitUntil([&] { return runAndRead(argv, withCookie(), 5s, &status), status == 0 || !windowManager_->running(); },
              20s, 200ms);
    if (status != 0)
        throw std::runtime_error("xhost could not open " + display_ +
                                 " to this user: " + log(nameOf(options_.windowManager) + ".log"));
}

} // namespace x11kit
