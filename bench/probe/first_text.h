// When a program's first window first shows text on the screen: a window
// maps long before its first paint, and a program may lay out its text only
// then. Every top-level window is watched for changes of its pixels from its
// creation on, before anything can be drawn in it, and the first of them to
// map is looked at after each change until it shows glyph ink.
#pragma once

#include "x11kit/clock.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class FirstText {
public:
    // Listens from now on: construct it before the program starts. Throws
    // std::runtime_error when the server lacks DAMAGE.
    explicit FirstText(const std::string& display);
    ~FirstText();
    FirstText(const FirstText&) = delete;
    FirstText& operator=(const FirstText&) = delete;

    // When this side heard of the change of pixels after which the first
    // window to map showed ink; nothing if it did not before the deadline.
    // Throws std::runtime_error when it showed ink before any change was heard.
    std::optional<x11kit::Clock::time_point> wait(x11kit::Clock::time_point deadline);

private:
    void take(const xcb_generic_event_t& event);
    bool inkShown();

    xcb_connection_t* connection_ = nullptr;
    const xcb_screen_t* screen_ = nullptr;
    std::uint8_t damageEvent_ = 0;
    std::map<xcb_window_t, std::uint32_t> damages_; // window to its damage
    xcb_window_t first_ = 0;
    std::optional<x11kit::Clock::time_point> changedAt_; // the latest change of the first window not yet looked at
    bool changed_ = false;
};
