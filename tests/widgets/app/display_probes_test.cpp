// The probes behind the display check: a server that takes a connection and
// never answers is reported as silent once the limit passes, a place where
// nothing listens as absent, a compositor that answers the first round trip
// as there; and Qt's Wayland platform is found among plugin folders.
#include "app/display_probes.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Answer = app::DisplayAnswer;

// Long enough for a reply from this machine, short enough to wait out.
constexpr std::chrono::milliseconds limit = 300ms;

// A listening socket of the test's own that takes connections into its queue
// and never answers them.
class Listener {
public:
    Listener(int domain, const sockaddr* address, socklen_t size) : fd_(socket(domain, SOCK_STREAM, 0))
    {
        if (bind(fd_, address, size) != 0 || listen(fd_, 4) != 0)
            throw std::runtime_error(std::string("cannot listen: ") + std::strerror(errno));
    }
    ~Listener() { close(fd_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

sockaddr_un unixAddress(const std::string& path, socklen_t& size)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    size = socklen_t(offsetof(sockaddr_un, sun_path) + path.size());
    return address;
}

std::unique_ptr<Listener> listenOn(const std::string& path)
{
    socklen_t size = 0;
    const sockaddr_un address = unixAddress(path, size);
    return std::make_unique<Listener>(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), size);
}

// A TCP listener on a port of the system's choosing, and the X display that
// port stands for.
std::pair<std::unique_ptr<Listener>, std::string> tcpXServer()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto listener = std::make_unique<Listener>(AF_INET, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(listener->fd(), reinterpret_cast<sockaddr*>(&address), &size);
    return {std::move(listener), "127.0.0.1:" + std::to_string(ntohs(address.sin_port) - 6000)};
}

// An X display number with nothing behind it, local or over TCP. The cases
// run side by side, so each kind looks in a range of its own.
int freeDisplayNumber(int from)
{
    for (int number = from; number < from + 100; ++number)
        if (app::probeXServer(":" + std::to_string(number), limit).answer == Answer::Absent)
            return number;
    throw std::runtime_error("every display from :" + std::to_string(from) + " on is there");
}

// A TCP server that hangs up on every connection at once, as a forwarder
// does on a connection without the right authorisation.
class HangingUpServer {
public:
    HangingUpServer() : thread_([this] { hangUpOnAll(); }) {}
    ~HangingUpServer()
    {
        shutdown(server_.first->fd(), SHUT_RDWR);
        thread_.join();
    }
    HangingUpServer(const HangingUpServer&) = delete;
    HangingUpServer& operator=(const HangingUpServer&) = delete;
    const std::string& display() const { return server_.second; }

private:
    void hangUpOnAll()
    {
        for (int client; (client = accept(server_.first->fd(), nullptr, nullptr)) >= 0;)
            close(client);
    }

    std::pair<std::unique_ptr<Listener>, std::string> server_ = tcpXServer();
    std::thread thread_;
};

struct XCase {
    const char* name;
    enum class Server { SilentLocal, SilentTcp, HangingUpTcp, NoneLocal, NoneTcp, Nonsense } server;
    Answer answer;
};

void PrintTo(const XCase& c, std::ostream* os) { *os << c.name; }

class XServerProbe : public ::testing::TestWithParam<XCase> {};

TEST_P(XServerProbe, TellsASilentServerFromAMissingOne)
{
    std::unique_ptr<Listener> listener;
    std::unique_ptr<HangingUpServer> hangingUp;
    std::string display;
    switch (GetParam().server) {
    case XCase::Server::SilentLocal: {
        const int number = freeDisplayNumber(600);
        // In the abstract namespace, as X servers on Linux listen: no file.
        listener = listenOn(std::string(1, '\0') + "/tmp/.X11-unix/X" + std::to_string(number));
        display = ":" + std::to_string(number);
        break;
    }
    case XCase::Server::SilentTcp: std::tie(listener, display) = tcpXServer(); break;
    case XCase::Server::HangingUpTcp:
        hangingUp = std::make_unique<HangingUpServer>();
        display = hangingUp->display();
        break;
    case XCase::Server::NoneLocal: display = ":" + std::to_string(freeDisplayNumber(700)); break;
    case XCase::Server::NoneTcp: std::tie(std::ignore, display) = tcpXServer(); break; // closed again at once
    case XCase::Server::Nonsense: display = "no display here"; break;
    }
    EXPECT_EQ(app::probeXServer(display, limit).answer, GetParam().answer) << display;
}

INSTANTIATE_TEST_SUITE_P(Servers, XServerProbe,
                         ::testing::Values(XCase{"SilentLocal", XCase::Server::SilentLocal, Answer::Silent},
                                           XCase{"SilentTcp", XCase::Server::SilentTcp, Answer::Silent},
                                           XCase{"HangingUpTcp", XCase::Server::HangingUpTcp, Answer::Absent},
                                           XCase{"NoneLocal", XCase::Server::NoneLocal, Answer::Absent},
                                           XCase{"NoneTcp", XCase::Server::NoneTcp, Answer::Absent},
                                           XCase{"Nonsense", XCase::Server::Nonsense, Answer::Absent}),
                         case_names::byName);

// A compositor that takes one client and answers its first request once it
// reads as wl_display.sync, or hangs up on it at once; what it read is kept
// for the test to see.
class Compositor {
public:
    explicit Compositor(const std::string& path, bool hangsUp = false)
        : listener_(listenOn(path)), hangsUp_(hangsUp), thread_([this] { serveOne(); })
    {
    }
    ~Compositor()
    {
        shutdown(listener_->fd(), SHUT_RDWR);
        thread_.join();
    }
    const std::array<std::uint32_t, 3>& request() const { return request_; }

private:
    void serveOne()
    {
        const int client = accept(listener_->fd(), nullptr, nullptr);
        if (client < 0)
            return;
        if (!hangsUp_ && read(client, request_.data(), sizeof request_) == ssize_t(sizeof request_) &&
            request_[0] == 1) {
            const std::array<std::uint32_t, 3> done{request_[2], 12u << 16, 0};
            (void)!write(client, done.data(), sizeof done);
        }
        close(client);
    }

    std::unique_ptr<Listener> listener_;
    bool hangsUp_;
    std::array<std::uint32_t, 3> request_{};
    std::thread thread_;
};

struct CompositorCase {
    const char* name;
    enum class Socket { Answering, HangingUp, Silent, Stale, Missing } socket;
    Answer answer;
};

void PrintTo(const CompositorCase& c, std::ostream* os) { *os << c.name; }

class CompositorProbe : public ::testing::TestWithParam<CompositorCase> {};

TEST_P(CompositorProbe, AsksForOneRoundTrip)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string socket = runtime.filePath("wayland-0").toStdString();
    std::unique_ptr<Listener> silent;
    std::unique_ptr<Compositor> compositor;
    switch (GetParam().socket) {
    case CompositorCase::Socket::Answering: compositor = std::make_unique<Compositor>(socket); break;
    case CompositorCase::Socket::HangingUp: compositor = std::make_unique<Compositor>(socket, true); break;
    case CompositorCase::Socket::Silent: silent = listenOn(socket); break;
    case CompositorCase::Socket::Stale: listenOn(socket); break; // its file stays behind
    case CompositorCase::Socket::Missing: break;
    }
    EXPECT_EQ(app::probeCompositor(socket, limit), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Sockets, CompositorProbe,
    ::testing::Values(CompositorCase{"Answering", CompositorCase::Socket::Answering, Answer::Answers},
                      CompositorCase{"HangingUp", CompositorCase::Socket::HangingUp, Answer::Absent},
                      CompositorCase{"Silent", CompositorCase::Socket::Silent, Answer::Silent},
                      CompositorCase{"Stale", CompositorCase::Socket::Stale, Answer::Absent},
                      CompositorCase{"Missing", CompositorCase::Socket::Missing, Answer::Absent}),
    case_names::byName);

TEST(CompositorProbe, SendsWlDisplaySync)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string socket = runtime.filePath("wayland-0").toStdString();
    std::array<std::uint32_t, 3> request{};
    {
        Compositor compositor(socket);
        ASSERT_EQ(app::probeCompositor(socket, limit), Answer::Answers);
        request = compositor.request();
    }
    // The display object, request 0 (sync) in 12 bytes, a new callback object.
    EXPECT_EQ(request, (std::array<std::uint32_t, 3>{1, 12u << 16, 2}));
}

TEST(WaylandPlugin, IsFoundInAnyPluginFolder)
{
    QTemporaryDir plugins;
    ASSERT_TRUE(plugins.isValid());
    const auto folderWith = [&](const char* name, const std::vector<const char*>& files) {
        const std::string dir = plugins.filePath(name).toStdString();
        std::filesystem::create_directory(dir);
        for (const char* file : files)
            std::ofstream(dir + "/" + file);
        return dir;
    };
    const std::string generic = folderWith("generic", {"libqxcb.so", "libqwayland-generic.so"});
    const std::string egl = folderWith("egl", {"libqwayland-egl.so"});
    const std::string xcbOnly = folderWith("xcb", {"libqxcb.so", "libqoffscreen.so"});
    const std::string missing = plugins.filePath("missing").toStdString();

    const struct {
        std::vector<std::string> dirs;
        bool found;
    } cases[] = {
        {{generic}, true}, {{egl}, true}, {{xcbOnly}, false}, {{missing}, false}, {{missing, xcbOnly, egl}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::waylandPluginIn(c.dirs), c.found) << c.dirs.back();
}

TEST(WaylandPlugin, IsLookedForWhereQtLooks)
{
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    qputenv("QT_QPA_PLATFORM_PLUGIN_PATH", own.path().toUtf8());
    const std::vector<std::string> dirs = app::platformPluginDirs();
    qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    ASSERT_FALSE(dirs.empty());
    EXPECT_EQ(dirs.front(), own.path().toStdString());
    EXPECT_TRUE(dirs.back().ends_with("/platforms")) << dirs.back();
}

TEST(WaylandPlugin, IsLookedForInEachFolderOfQtsPluginPath)
{
    const QByteArray before = qgetenv("QT_PLUGIN_PATH");
    const bool wasSet = qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
    qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    qputenv("QT_PLUGIN_PATH", ":/first::/second/plugins:");
    const std::vector<std::string> dirs = app::platformPluginDirs();
    if (wasSet)
        qputenv("QT_PLUGIN_PATH", before);
    else
        qunsetenv("QT_PLUGIN_PATH");
    ASSERT_EQ(dirs.size(), 3u);
    EXPECT_EQ(dirs[0], "/first/platforms");
    EXPECT_EQ(dirs[1], "/second/plugins/platforms");
    EXPECT_TRUE(dirs[2].ends_with("/platforms")) << dirs[2];
}

} // namespace
