// The kit's one client of the X server: what tests and benchmarks read from
// it directly, as xprop and xwininfo would show it, the top-level windows it
// hears map, and clicks as a mouse makes them.
#pragma once

#include "x11kit/clock.h"
#include "x11kit/image.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace x11kit {

using WindowId = xcb_window_t;

// Frame widths that the window manager put around a client (_NET_FRAME_EXTENTS).
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

struct SizeLimits {
    bool hasMin = false;
    bool hasMax = false;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};

// A top-level window that mapped, and when this connection heard of it.
struct Mapped {
    WindowId window = 0;
    Clock::time_point at;
};

// A connection to the display, and the screen that the display's name picks;
// throws std::runtime_error when it cannot be opened.
xcb_connection_t* connectTo(const std::string& display, const xcb_screen_t*& screen);

// The connection speaks xcb, as the game itself does: a request about a
// window that has gone simply gets no answer, and its error is dropped with
// the events nobody waits for, so windows may come and go while it looks.
class XConnection {
public:
    explicit XConnection(const std::string& display);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    static bool canConnect(const std::string& display);

    Rect screen() const;
    WindowId root() const { return screen_->root; }
    // _NET_CLIENT_LIST of the window manager; where none keeps that list (no
    // manager, or weston's), the named windows at the top of the tree.
    std::vector<WindowId> managedWindows();
    // The window at the top of the tree that holds this one: the frame that
    // the manager put round it, or the window itself when it has none.
    std::optional<WindowId> topLevelOf(WindowId window);
    // A window's outer rectangle on the screen, its border included.
    std::optional<Rect> outerArea(WindowId window);
    // Whether a window manager takes windows in: a window of the connection's
    // own, mapped, gets WM_STATE from it in time.
    bool windowManagerManages(std::chrono::milliseconds timeout);
    bool exists(WindowId window);
    bool viewable(WindowId window);
    std::string name(WindowId window); // _NET_WM_NAME, UTF-8
    // A text property as it is stored ("" when the window has none), such as
    // the name a manager shows (_NET_WM_VISIBLE_NAME).
    std::string text(WindowId window, const char* property);
    std::optional<pid_t> pid(WindowId window); // _NET_WM_PID
    std::vector<std::string> atoms(WindowId window, const char* property);
    std::vector<long> cardinals(WindowId window, const char* property);
    std::optional<FrameExtents> frameExtents(WindowId window);
    std::optional<SizeLimits> sizeLimits(WindowId window);
    std::optional<Rect> clientArea(WindowId window); // position on the screen and size
    std::optional<Image> capture(WindowId window);
    // The window cleared to its background by the server, as a first frame
    // shows it before its owner paints, and taken before anyone draws again.
    std::optional<Image> clearedShot(WindowId window);
    // Asks the window manager to close the window, as its close button does;
    // the manager passes WM_DELETE_WINDOW on to the client.
    void requestClose(WindowId window);
    // Tells the client that its window is to close (WM_DELETE_WINDOW), as a
    // window manager does for its close button; for desktops that take no
    // _NET_CLOSE_WINDOW.
    void sendDelete(WindowId window);
    // Asks the window manager to add or remove states of a managed window
    // (_NET_WM_STATE), as its menus and key bindings do.
    void requestState(WindowId window, bool add, const char* state, const char* other = nullptr);
    // Asks for a new size of a window, as a program moving or sizing it would.
    void requestSize(WindowId window, int width, int height);
    // Pings the client (_NET_WM_PING) and returns when its answer came back.
    // A client answers in the order of its events, so by then it has handled
    // every click that reached the server before the ping.
    std::optional<Clock::time_point> ping(WindowId window, std::chrono::milliseconds timeout);

    // From now on every top-level window that maps is heard of; returns once
    // the server listens, so that nothing started afterwards goes unheard.
    void watchMaps();
    // The next top-level window to map before the deadline, if one does.
    std::optional<Mapped> nextMap(Clock::time_point deadline);
    // A left click at a point of the screen through the XTest extension: the
    // server sees real motion and button events, as from a player's mouse.
    void click(int x, int y);

private:
    xcb_atom_t atom(const char* name);
    // A window's inside on the screen, and the width of its border.
    std::optional<Rect> placeOf(WindowId window, int* border);
    void listenOnRoot(std::uint32_t events);
    void sendClientMessage(WindowId to, WindowId about, xcb_atom_t type, std::uint32_t eventMask,
                           const std::vector<std::uint32_t>& data);
    void sync();
    // Handles the events that have come, waiting for more until `done` holds
    // or the deadline passes; returns whether it held.
    template <typename Done>
    bool pump(Done done, Clock::time_point deadline);
    void take(const xcb_generic_event_t& event);

    xcb_connection_t* connection_ = nullptr;
    const xcb_screen_t* screen_ = nullptr;
    std::map<std::string, xcb_atom_t> atoms_;
    std::uint32_t rootEvents_ = XCB_EVENT_MASK_NO_EVENT;
    bool watchingMaps_ = false;
    std::deque<Mapped> maps_;
    std::uint32_t pings_ = 0;
    std::uint32_t lastPong_ = 0;
    Clock::time_point pongAt_;
};

} // namespace x11kit
