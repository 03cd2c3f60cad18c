#include "app/display_probes.h"

#include <QLibraryInfo>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <ranges>
#include <string_view>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace app {

namespace {
using Clock = std::chrono::steady_clock;
using Answer = DisplayAnswer;

// A socket of the probe's own, closed when it goes.
class Socket {
public:
    explicit Socket(int domain) : fd_(socket(domain, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Waits until the socket is ready for `events`; false once the deadline passes.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd ready{fd, events, 0};
        const int result = poll(&ready, 1, int(std::min<long long>(left, INT_MAX)));
        if (result > 0 || (result < 0 && errno != EINTR))
            return true; // what the socket has to say, the next call reads
    }
}

// Connects without blocking: a server that never takes the connection
// leaves the deadline to pass instead of the program waiting for good.
Answer connectBy(const Socket& socket, const sockaddr* address, socklen_t size, Clock::time_point deadline)
{
    if (socket.fd() < 0)
        return Answer::Absent;
    for (;;) {
        if (connect(socket.fd(), address, size) == 0)
            return Answer::Answers;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN) {
            // A local server whose queue of new connections is full: try again.
            if (Clock::now() >= deadline)
                return Answer::Silent;
            poll(nullptr, 0, 20);
            continue;
        }
        if (errno != EINPROGRESS)
            return Answer::Absent;
        if (!waitFor(socket.fd(), POLLOUT, deadline))
            return Answer::Silent;
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length);
        return error == 0 ? Answer::Answers : Answer::Absent;
    }
}

// What the other end did with a first request.
enum class Reply { Replied, Closed, Silent };

// Sends a first request and waits for the first byte of whatever comes back.
Reply roundTrip(const Socket& socket, const void* request, size_t size, Clock::time_point deadline)
{
    if (send(socket.fd(), request, size, MSG_NOSIGNAL) != ssize_t(size))
        return Reply::Closed;
    if (!waitFor(socket.fd(), POLLIN, deadline))
        return Reply::Silent;
    char first = 0;
    return recv(socket.fd(), &first, 1, 0) == 1 ? Reply::Replied : Reply::Closed;
}

// A local socket, by path or, with a leading '\0', in the abstract namespace.
std::unique_ptr<Socket> localSocket(const std::string& path, Clock::time_point deadline, Answer& answer)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        answer = Answer::Absent;
        return nullptr;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    auto socket = std::make_unique<Socket>(AF_UNIX);
    answer = connectBy(*socket, reinterpret_cast<const sockaddr*>(&address),
                       socklen_t(offsetof(sockaddr_un, sun_path) + path.size()), deadline);
    return answer == Answer::Answers ? std::move(socket) : nullptr;
}

std::unique_ptr<Socket> tcpSocket(std::string host, int port, Clock::time_point deadline, Answer& answer)
{
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    answer = Answer::Absent;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return nullptr;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
    for (const addrinfo* address = found; address; address = address->ai_next) {
        auto socket = std::make_unique<Socket>(address->ai_family);
        answer = connectBy(*socket, address->ai_addr, address->ai_addrlen, deadline);
        if (answer != Answer::Absent)
            return answer == Answer::Answers ? std::move(socket) : nullptr;
    }
    return nullptr;
}

// The X server's socket, found where Xlib and xcb look: a local display in
// the abstract namespace, then in /tmp/.X11-unix, then over TCP.
std::unique_ptr<Socket> xSocket(const std::string& host, int number, Clock::time_point deadline, Answer& answer)
{
    constexpr int xTcpPort = 6000;
    const bool local = host.empty() || host == "unix";
    if (local) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        for (const std::string& name : {std::string(1, '\0') + path, path})
            if (auto socket = localSocket(name, deadline, answer); socket || answer == Answer::Silent)
                return socket;
        if (host == "unix")
            return nullptr;
    }
    return tcpSocket(local ? "localhost" : host, xTcpPort + number, deadline, answer);
}

// A connection request with no authorisation: a server answers it, if only
// to refuse it, and a forwarder (ssh's) that checks the authorisation itself
// closes the connection; both are alive, and the connection Qt will make
// tells next whether the game may draw there.
Answer xServerAnswers(const std::string& display, Clock::time_point deadline)
{
    char* host = nullptr;
    int number = 0;
    if (display.empty() || !xcb_parse_display(display.c_str(), &host, &number, nullptr))
        return Answer::Absent;
    const std::string hostName = host;
    std::free(host);
    Answer answer = Answer::Absent;
    const std::unique_ptr<Socket> socket = xSocket(hostName, number, deadline, answer);
    if (!socket)
        return answer;
    constexpr std::uint16_t protocolMajor = 11;
    const std::array<std::uint8_t, 12> setup{'l', 0, protocolMajor, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return roundTrip(*socket, setup.data(), setup.size(), deadline) == Reply::Silent ? Answer::Silent : Answer::Answers;
}

// The depth of the screen the display names; nothing when it has no such screen.
std::optional<int> screenDepth(xcb_connection_t* connection, int screenNumber)
{
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; screen.rem > 0 && i < screenNumber; ++i)
        xcb_screen_next(&screen);
    return screen.rem > 0 ? std::optional<int>(screen.data->root_depth) : std::nullopt;
}
} // namespace

XServerAnswer probeXServer(const std::string& display, std::chrono::milliseconds limit)
{
    const Answer answer = xServerAnswers(display, Clock::now() + limit);
    if (answer != Answer::Answers)
        return {answer};
    // It answers: now the connection Qt will make, with the authorisation
    // the session holds, tells whether the game may draw there, and on what.
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    const std::optional<int> depth = xcb_connection_has_error(connection) == 0 ? screenDepth(connection, screenNumber)
                                                                               : std::nullopt;
    xcb_disconnect(connection);
    return depth ? XServerAnswer{Answer::Answers, *depth} : XServerAnswer{Answer::Absent};
}

DisplayAnswer probeCompositor(const std::string& socket, std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    Answer answer = Answer::Absent;
    const std::unique_ptr<Socket> connection = localSocket(socket, deadline, answer);
    if (!connection)
        return answer;
    // wl_display.sync (object 1, request 0, 12 bytes) with the new callback
    // object 2: a compositor answers it with the callback's done event.
    constexpr std::uint32_t displayObject = 1, syncRequest = 0, size = 12, callbackObject = 2;
    const std::array<std::uint32_t, 3> sync{displayObject, size << 16 | syncRequest, callbackObject};
    switch (roundTrip(*connection, sync.data(), sizeof sync, deadline)) {
    case Reply::Replied: return Answer::Answers;
    case Reply::Closed: return Answer::Absent;
    case Reply::Silent: break;
    }
    return Answer::Silent;
}

std::vector<std::string> platformPluginDirs()
{
    std::vector<std::string> dirs;
    if (const char* own = std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"); own && *own)
        dirs.emplace_back(own);
    if (const char* paths = std::getenv("QT_PLUGIN_PATH")) {
        for (const auto dir : std::views::split(std::string_view(paths), ':'))
            if (!dir.empty())
                dirs.push_back(std::string(dir.begin(), dir.end()) + "/platforms");
    }
    dirs.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms");
    return dirs;
}

bool waylandPluginIn(const std::vector<std::string>& dirs)
{
    for (const std::string& dir : dirs) {
        std::error_code error;
        for (std::filesystem::directory_iterator entry(dir, error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            if (name.starts_with("libqwayland") && name.ends_with(".so"))
                return true;
        }
    }
    return false;
}

} // namespace app
