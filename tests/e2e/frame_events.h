#pragma once

#include "x11kit/clock.h"
#include "x11kit/image.h"
#include "x11kit/x_connection.h"

#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// What the root window tells of its children: each one made, mapped,
// reparented, moved or resized, in order, as a compositor or a pager hears it.
struct FrameEvent {
    enum Kind { Created, Mapped, Reparented, Configured } kind;
    x11kit::WindowId window = 0;
    x11kit::Rect area; // for Created and Configured
    x11kit::Clock::time_point at;
};

std::string describe(const FrameEvent& event);

// A frame's history from the root window's side: where it was when it
// mapped, and each change of place or size after that.
struct FrameHistory {
    std::optional<x11kit::Rect> atMap;
    std::vector<x11kit::Rect> after;
    std::string told; // every event of the frame, a line each
};

FrameHistory historyOf(const std::vector<FrameEvent>& events, x11kit::WindowId frame);

// A connection of its own to the display that hears the root's substructure
// from the moment it returns, with the root it listens to; throws where the
// display cannot be reached.
xcb_connection_t* listenToTheRoot(const std::string& display, x11kit::WindowId& root);

// A connection of its own that listens to the root's substructure from the
// moment it is made.
class FrameEvents {
public:
    explicit FrameEvents(const std::string& display);
    ~FrameEvents();
    FrameEvents(const FrameEvents&) = delete;
    FrameEvents& operator=(const FrameEvents&) = delete;

    // Everything heard so far, oldest first.
    const std::vector<FrameEvent>& heard();
    // Poses as a window manager that offers to tell frames beforehand
    // (_NET_REQUEST_FRAME_EXTENTS) and never answers, on a display that has none.
    void poseAsSilentManager();

private:
    xcb_connection_t* connection_ = nullptr;
    x11kit::WindowId root_ = 0;
    std::vector<FrameEvent> heard_;
};

} // namespace e2e
