// A slow link to the X server, as X forwarding over a network gives one: a
// display of its own whose every byte reaches the real server, and every
// answer the client, a fixed time late.  The game alone goes through it; the
// test still drives and reads the real display at once.
#pragma once

#include <chrono>
#include <string>
#include <thread>

namespace e2e {

class SlowLink {
public:
    // Listens on a free display number next to `display`'s server; throws
    // std::runtime_error when it cannot.
    SlowLink(const std::string& display, std::chrono::milliseconds delayEachWay);
    ~SlowLink();
    SlowLink(const SlowLink&) = delete;
    SlowLink& operator=(const SlowLink&) = delete;

    // The display for the client to use, ":N".
    const std::string& display() const { return display_; }

private:
    void run();

    int serverNumber_ = 0;
    std::chrono::milliseconds delay_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    std::string display_;
    std::thread thread_;
};

} // namespace e2e
