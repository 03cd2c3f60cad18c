#pragma once

#include "x11kit/x_connection.h"

#include <xcb/xcb.h>

#include <string>
#include <vector>

namespace e2e {

// The order in which the X server saw the title screen go (unmapped, by the
// server or as the program announced it, or destroyed) and the game window
// come (mapped, or taken into a frame), heard on a connection of its own
// from the moment it is made. On a display without a window manager that
// is the order of the program's own requests.
class MapOrder {
public:
    MapOrder(const std::string& display, x11kit::WindowId titleScreen);
    ~MapOrder();
    MapOrder(const MapOrder&) = delete;
    MapOrder& operator=(const MapOrder&) = delete;

    // Whether the title screen had gone by the time the game window came.
    bool titleGoneFirst(x11kit::WindowId gameWindow);
    // What was heard of the two, in order, for a failure's message.
    std::string told(x11kit::WindowId gameWindow);

private:
    struct Heard {
        enum Kind { TitleGone, Mapped, Reparented } kind;
        x11kit::WindowId window;
    };
    void drain();

    xcb_connection_t* connection_ = nullptr;
    x11kit::WindowId title_ = 0;
    std::vector<Heard> heard_;
};

} // namespace e2e
