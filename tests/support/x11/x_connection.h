// The kit's client of the X server: what tests and benchmarks read from it
// directly, as xprop and xwininfo would show it.
#pragma once

#include "tests/support/x11/image.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

using Display = struct _XDisplay;

namespace x11kit {

using WindowId = unsigned long;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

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

// What the test reads from the X server directly, as xprop and xwininfo
// would show it. Errors about windows that have gone are not fatal here: a
// window that is gone simply answers nothing.
class XConnection {
public:
    explicit XConnection(const std::string& display);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    static bool canConnect(const std::string& display);

    Rect screen() const;
    std::vector<WindowId> managedWindows();       // _NET_CLIENT_LIST of the window manager
    // Whether a window manager takes windows in: a window of the test's own,
    // mapped, gets WM_STATE from it in time.
    bool windowManagerManages(std::chrono::milliseconds timeout);
    bool exists(WindowId window);
    bool viewable(WindowId window);
    std::string name(WindowId window);            // _NET_WM_NAME, UTF-8
    std::optional<pid_t> pid(WindowId window);    // _NET_WM_PID
    std::vector<std::string> atoms(WindowId window, const char* property);
    std::vector<long> cardinals(WindowId window, const char* property);
    std::optional<FrameExtents> frameExtents(WindowId window);
    std::optional<SizeLimits> sizeLimits(WindowId window);
    std::optional<Rect> clientArea(WindowId window); // position on the screen and size
    std::optional<Image> capture(WindowId window);
    // Asks the window manager to close the window, as its close button does;
    // the manager passes WM_DELETE_WINDOW on to the client.
    void requestClose(WindowId window);
    // Pings the client (_NET_WM_PING) and returns when its answer came back.
    // A client answers in the order of its events, so by then it has handled
    // every click that reached the server before the ping.
    std::optional<std::chrono::steady_clock::time_point> ping(WindowId window, std::chrono::milliseconds timeout);

private:
    unsigned long atom(const char* name);
    std::vector<unsigned char> property(WindowId window, const char* name, int* format, unsigned long* count);

    Display* display_ = nullptr;
    long pings_ = 0;
};

} // namespace x11kit
