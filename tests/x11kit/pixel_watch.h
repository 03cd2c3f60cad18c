// When a window's pixels change on the X server (the DAMAGE extension), and
// clicks whose moment the server itself stamps: what a click-to-pixels
// latency is measured with. It has a connection of its own, so that the
// press and its time stamp reach the server in one stream, in order.
#pragma once

#include "x11kit/clock.h"
#include "x11kit/image.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace x11kit {

// A change of pixels the server reported: its server time in milliseconds,
// when this side heard of it, and where in the window it lies.
struct Damage {
    std::uint32_t serverMs = 0;
    Clock::time_point heardAt;
    Rect area;
};

// A press as the server took it in: the server time of a stamp made just
// before it in the same stream, and when this side sent it.
struct Press {
    std::uint32_t serverMs = 0;
    Clock::time_point sentAt;
};

class PixelWatch {
public:
    // Throws std::runtime_error when the server lacks DAMAGE or XTest.
    explicit PixelWatch(const std::string& display);
    ~PixelWatch();
    PixelWatch(const PixelWatch&) = delete;
    PixelWatch& operator=(const PixelWatch&) = delete;

    // From now on every change of this window's pixels is heard of; earlier
    // watches end.
    void watch(xcb_window_t window);
    // A left click at a point of the screen, as XConnection::click makes it;
    // returns once the server has stamped the press, or nothing if it did not
    // answer before the deadline. The changes heard before the press are
    // dropped: nextDamage() then brings only those that followed it.
    std::optional<Press> click(int x, int y, Clock::time_point deadline);
    // The next change of the watched window's pixels before the deadline.
    std::optional<Damage> nextDamage(Clock::time_point deadline);

private:
    void take(const xcb_generic_event_t& event);
    template <typename Done>
    bool pump(Done done, Clock::time_point deadline);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t stampWindow_ = 0; // carries the property whose change stamps a press
    xcb_atom_t stampAtom_ = 0;
    std::uint8_t damageEvent_ = 0;
    std::uint32_t damage_ = 0;
    std::deque<Damage> damages_;
    std::optional<std::uint32_t> stampMs_;
};

} // namespace x11kit
