#include "desktop.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace e2e {

using namespace std::chrono_literals;

ScratchDir::ScratchDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/poronetta-e2e-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch directory");
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

namespace {
std::string contents(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

std::unique_ptr<ChildProcess> startServer(const std::filesystem::path& dir, ScreenSize size,
                                          std::string& display)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    Launch launch;
    launch.argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                   std::to_string(size.width) + "x" + std::to_string(size.height) + "x24", "-nolisten", "tcp"};
    launch.errors = dir / "xvfb.log";
    launch.inheritedFd = fds[1];
    auto server = std::make_unique<ChildProcess>(launch);
    close(fds[1]);
    const std::string number = readDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start: " + contents(dir / "xvfb.log"));
    display = ":" + number;
    return server;
}
} // namespace

Desktop::Desktop(ScreenSize size)
{
    std::filesystem::create_directory(dir() / "runtime");
    std::filesystem::permissions(dir() / "runtime", std::filesystem::perms::owner_all);
    // Many tests set up displays at the same time, and now and then a new
    // display cannot be reached: it is set up afresh, up to three times.
    std::string failure;
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            setUp(size);
            return;
        } catch (const std::runtime_error& error) {
            failure = error.what();
            windowManager_.reset();
            x_.reset();
            server_.reset();
        }
    }
    throw std::runtime_error(failure);
}

void Desktop::setUp(ScreenSize size)
{
    server_ = startServer(dir(), size, display_);
    try {
        x_ = std::make_unique<XConnection>(display_);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(error.what() + (": " + contents(dir() / "xvfb.log")));
    }
    Launch launch{{"openbox", "--sm-disable", "--config-file", E2E_OPENBOX_CONFIG}, environment()};
    launch.errors = dir() / "openbox.log";
    windowManager_ = std::make_unique<ChildProcess>(launch);
    // openbox announces itself before it takes windows in; a window mapped in
    // between would stay unmapped for good.
    if (!waitUntil([this] { return x_->windowManagerManages(500ms); }, 15s, 0ms))
        throw std::runtime_error("openbox did not take over the display: " + contents(dir() / "openbox.log"));
}

std::vector<std::string> Desktop::missingTools()
{
    std::vector<std::string> missing;
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xclip"})
        if (!onPath(tool))
            missing.emplace_back(tool);
    return missing;
}

Environment Desktop::environment() const
{
    Environment env;
    env.set = {{"DISPLAY", display_}, {"XDG_RUNTIME_DIR", dir() / "runtime"}};
    env.unset = {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS", "QT_SCALE_FACTOR",
                 "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                 "QT_FONT_DPI"};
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

} // namespace e2e
