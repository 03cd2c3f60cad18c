// Bringing up Xvfb and openbox for a private desktop, and making sure both
// serve before anyone is told the display.
#include "tests/support/x11/private_desktop.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace x11kit {

using namespace std::chrono_literals;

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

PrivateDesktop::PrivateDesktop(DesktopOptions options) : options_(std::move(options))
{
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
            x_.reset();
            server_.reset();
        }
    }
    throw std::runtime_error("no private X display could be set up:" + failures);
}

std::vector<std::string> PrivateDesktop::missingTools(bool windowManager)
{
    std::vector<std::string> tools{"Xvfb"};
    if (windowManager)
        tools.emplace_back("openbox");
    std::vector<std::string> missing;
    for (const std::string& tool : tools)
        if (!onPath(tool))
            missing.push_back(tool);
    return missing;
}

void PrivateDesktop::setUp()
{
    startServer();
    connect();
    if (options_.windowManager)
        startWindowManager();
}

void PrivateDesktop::startServer()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    const std::string size = std::to_string(options_.width) + "x" + std::to_string(options_.height);
    Launch launch;
    launch.argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", size + "x24", "-nolisten", "tcp"};
    // No VNC port and no password: the server is only the test's screen.
    if (options_.resizableScreen)
        launch.argv = {resizableServer, "-displayfd", std::to_string(fds[1]), "-geometry", size,        "-depth", "24",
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

void PrivateDesktop::connect()
{
    // The server names its display once it listens, and answers then; the
    // first connection that works is kept, since the server resets whenever
    // its last client leaves, and refuses others while it does.
    waitUntil([this] { return (x_ = tryConnect(display_)) != nullptr; }, 10s, 100ms);
    if (!x_)
        throw std::runtime_error("display " + display_ + " does not answer: " + log("xvfb.log"));
}

void PrivateDesktop::startWindowManager()
{
    Launch launch;
    launch.argv = {"openbox", "--sm-disable", "--config-file", X11KIT_OPENBOX_CONFIG};
    launch.environment.set = {{"DISPLAY", display_}};
    launch.errors = options_.logDir / "openbox.log";
    windowManager_ = std::make_unique<ChildProcess>(launch);
    // openbox announces itself before it takes windows in; a window mapped in
    // between would stay unmapped for good.
    bool manages = false;
    waitUntil([&] { return !windowManager_->running() || (manages = x_->windowManagerManages(500ms)); }, 15s, 0ms);
    if (!manages)
        throw std::runtime_error("openbox did not take over " + display_ + ": " + log("openbox.log") +
                                 "; Xvfb: " + log("xvfb.log"));
}

std::string PrivateDesktop::log(const char* name) const
{
    std::ifstream in(options_.logDir / name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace x11kit
