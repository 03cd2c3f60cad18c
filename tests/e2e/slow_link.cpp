/*
 * Relays X connections between a display number of its own and the real server, holding every
 * chunk of bytes back for a fixed time in each direction. The constructor binds and listens before
 * it starts the one thread, so clients can connect as soon as it returns. That thread alone owns
 * the connections and their queues, which therefore need no lock; the destructor reaches it only
 * through the stop pipe. Each turn of its loop sleeps until a socket has something or the earliest
 * chunk falls due, then accepts, reads into the queues and writes what is due.
 */
#include "tests/e2e/slow_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace e2e {

namespace {
using Clock = std::chrono::steady_clock;

// Where libxcb looks for display N first: Linux's abstract socket namespace.
sockaddr_un addressOf(int number, socklen_t& length)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    std::memcpy(address.sun_path + 1, path.data(), path.size());
    // An abstract name starts with a zero byte, left by the zeroed struct, and has no terminator:
    // its length alone ends it. For display 1005 the path has 20 characters, so the length is the
    // offset of sun_path plus 21; counting the whole array would make a different name.
    length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    return address;
}

int displayNumber(const std::string& display)
{
    const auto colon = display.find(':');
    if (colon == std::string::npos)
        throw std::runtime_error("not a local display: " + display);
    // The conversion stops at the first character that is no digit, so ":5.0" gives 5 and the
    // screen is dropped.
    return std::stoi(display.substr(colon + 1));
}

// Bytes read from one end, each chunk due at the other end at its time.
struct Direction {
    int from = -1;
    int to = -1;
    std::deque<std::pair<Clock::time_point, std::string>> queue;
    bool closed = false;
};

// One client's connection to the server, both ways.
struct Pair {
    Direction up;   // client to server
    Direction down; // server to client
    // The two directions share the same two sockets, swapped, so closing those of `up` closes
    // everything; closing those of `down` as well would close them twice.
    ~Pair()
    {
        ::close(up.from);
        ::close(up.to);
    }
};

// The delay is the same for every chunk and the clock never runs backwards, so the queue stays
// sorted by due time and its front is the next one due. End of file only marks the direction
// closed; what is queued still has to go out.
void readInto(Direction& direction, std::chrono::milliseconds delay)
{
    char buffer[65536];
    const ssize_t got = ::read(direction.from, buffer, sizeof buffer);
    if (got > 0)
        direction.queue.emplace_back(Clock::now() + delay, std::string(buffer, std::size_t(got)));
    else if (got == 0 || (errno != EAGAIN && errno != EINTR))
        direction.closed = true;
}

// Writes what is due; false once the far end has gone.
bool writeDue(Direction& direction)
{
    while (!direction.queue.empty() && direction.queue.front().first <= Clock::now()) {
        std::string& chunk = direction.queue.front().second;
        // MSG_NOSIGNAL turns a vanished reader into an error return, where SIGPIPE would end the
        // whole test program.
        const ssize_t put = ::send(direction.to, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put < 0)
            return errno == EAGAIN || errno == EINTR;
        // A send may take only part: of 65536 bytes with 40000 taken, 25536 stay at the front and
        // go before any later chunk.
        chunk.erase(0, std::size_t(put));
        if (chunk.empty())
            direction.queue.pop_front();
    }
    return true;
}

int connectToServer(int number)
{
    socklen_t length = 0;
    const sockaddr_un address = addressOf(number, length);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}
} // namespace

SlowLink::SlowLink(const std::string& display, std::chrono::milliseconds delayEachWay)
    : serverNumber_(displayNumber(display)), delay_(delayEachWay)
{
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A number in use makes bind fail, and the same socket tries the next: beside server :5 the
    // search runs from 1005 to 2004 and stops once display_ is set.
    for (int number = serverNumber_ + 1000; number < serverNumber_ + 2000 && display_.empty(); ++number) {
        socklen_t length = 0;
        const sockaddr_un address = addressOf(number, length);
        if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), length) == 0)
            display_ = ":" + std::to_string(number);
    }
    if (display_.empty() || ::listen(listener_, 16) != 0 || ::pipe2(stop_, O_CLOEXEC) != 0)
        throw std::runtime_error("the slow link found no display number to listen on");
    // Started last, since run() uses the listener and the stop pipe from its first turn.
    thread_ = std::thread([this] { run(); });
}

SlowLink::~SlowLink()
{
    // The byte wakes a poll that may be waiting without limit. The descriptors are closed only
    // after the join, so the thread never polls a number that has been closed or reused.
    [[maybe_unused]] const ssize_t put = ::write(stop_[1], "x", 1);
    thread_.join();
    ::close(listener_);
    ::close(stop_[0]);
    ::close(stop_[1]);
}

void SlowLink::run()
{
    std::list<std::unique_ptr<Pair>> pairs;
    for (;;) {
        std::vector<pollfd> fds{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        auto next = Clock::time_point::max();
        for (const auto& pair : pairs)
            for (const Direction* d : {&pair->up, &pair->down}) {
                fds.push_back({d->from, short(d->closed ? 0 : POLLIN), 0});
                if (!d->queue.empty())
                    next = std::min(next, d->queue.front().first);
            }
        // Poll takes -1 as no limit, right only when nothing is queued, so an overdue chunk is
        // clamped to 0. Rounding up turns 19.4 ms into 20; rounding down would wake the loop
        // before the chunk is due.
        const auto wait =
            next == Clock::time_point::max()
                ? -1
                : int(std::max<long>(0, std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count()));
        ::poll(fds.data(), fds.size(), wait);
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            const int server = client >= 0 ? connectToServer(serverNumber_) : -1;
            if (server >= 0) {
                auto pair = std::make_unique<Pair>();
                pair->up.from = pair->down.to = client;
                pair->up.to = pair->down.from = server;
                pairs.push_back(std::move(pair));
            } else if (client >= 0) {
                ::close(client);
            }
        }
        std::size_t i = 2;
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& pair = **it;
            for (Direction* d : {&pair.up, &pair.down})
                if (fds[i++].revents & (POLLIN | POLLHUP | POLLERR))
                    readInto(*d, delay_);
            const bool open = writeDue(pair.up) && writeDue(pair.down);
            const bool drained = pair.up.queue.empty() && pair.down.queue.empty();
            // A closed end does not drop the connection at once: bytes sent just before the close
            // still travel their full delay, and the pair goes when both queues are empty. A
            // failed write ends it immediately.
            if (!open || ((pair.up.closed || pair.down.closed) && drained))
                it = pairs.erase(it);
            else
                ++it;
        }
    }
}

} // namespace e2e
