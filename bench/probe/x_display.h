#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The probe's own connection to the X server: it hears every top-level
// window that maps, and reads a window's name, place and pixels.
class XDisplay {
public:
    using Clock = std::chrono::steady_clock;

    struct Mapped {
        xcb_window_t window;
        Clock::time_point at; // when the probe heard of it
    };
    struct Rect {
        int x, y, width, height; // on the root window
    };

    // Throws std::runtime_error when there is no display.
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

    // The next top-level window to map before the deadline, if one does.
    std::optional<Mapped> nextMap(Clock::time_point deadline);
    std::string name(xcb_window_t window) const;
    std::optional<Rect> rect(xcb_window_t window) const;
    // The window's pixels as 0xRRGGBB, row by row; empty when unreadable.
    std::vector<std::uint32_t> pixels(xcb_window_t window, int width, int height) const;

private:
    bool waitReadable(Clock::time_point deadline) const;
    xcb_atom_t atom(const char* name) const;
    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const;

    xcb_connection_t* connection_;
    xcb_window_t root_;
};
