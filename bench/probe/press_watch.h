// Presses of the mouse as a player makes them, held down for a while, and
// the changes of a window's pixels that follow: a program that answers at
// the release shows it only once the button comes up, and a zero-length
// click would hide that. The server stamps the press and the release in the
// same stream as the XTest events, so both times are its own.
#pragma once

#include "x11kit/clock.h"
#include "x11kit/image.h"
#include "x11kit/pixel_watch.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

class PressWatch {
public:
    // Throws std::runtime_error when the server lacks DAMAGE or XTest.
    explicit PressWatch(const std::string& display);
    ~PressWatch();
    PressWatch(const PressWatch&) = delete;
    PressWatch& operator=(const PressWatch&) = delete;

    // From now on every change of this window's pixels is heard of.
    void watch(xcb_window_t window);
    // A left press at a point of the screen that the server releases `hold`
    // later (XTest's own delay; none makes a zero-length click); returns once
    // the server has stamped the press, or nothing if it did not before the
    // deadline. Changes heard before the press are dropped.
    std::optional<x11kit::Press> press(int x, int y, std::chrono::milliseconds hold,
                                       x11kit::Clock::time_point deadline);
    // The server time of the last press's release, once it came.
    std::optional<std::uint32_t> release(x11kit::Clock::time_point deadline);
    // The next change of the watched window's pixels before the deadline.
    std::optional<x11kit::Damage> nextDamage(x11kit::Clock::time_point deadline);
    // The pixels of a part of a window, in the window's own coordinates.
    std::optional<x11kit::Image> patch(xcb_window_t window, x11kit::Rect area);

private:
    void take(const xcb_generic_event_t& event);
    void stamp();
    template <typename Done>
    bool pump(Done done, x11kit::Clock::time_point deadline);

    xcb_connection_t* connection_ = nullptr;
    const xcb_screen_t* screen_ = nullptr;
    xcb_window_t stampWindow_ = 0;
    xcb_atom_t stampAtom_ = 0;
    std::uint8_t damageEvent_ = 0;
    std::uint32_t damage_ = 0;
    std::deque<x11kit::Damage> damages_;
    std::optional<std::uint32_t> pressMs_;
    std::optional<std::uint32_t> releaseMs_;
    bool held_ = false;
};
