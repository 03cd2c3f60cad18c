/*
 * Speaks to the window manager and the X server through xcb, mostly by reading and writing window
 * properties named by atoms. Each public function gives up when there is no connection, and
 * flushes what it sends, since xcb otherwise keeps requests in its buffer. Only askFrameExtents
 * sleeps between reads, blocking its caller until an answer comes or the time is up.
 */
#include "qt/x11_window_state.h"

#include "qt/x11_connection.h"

#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace qt {

namespace {
// xcb allocates replies with malloc and leaves it to the caller to free them.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Reads a property as 32-bit values, in one round trip. The result is empty when the request
// fails, the property is missing or its format is not 32. The limit of 1024 counts 4-byte units,
// so anything past 4096 bytes is cut off.
std::vector<std::uint32_t> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name)
{
    const auto cookie = xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length comes in bytes: 16 bytes make 4 values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t rootOf(xcb_connection_t* connection)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Whether a window manager runs that lists this EWMH word in _NET_SUPPORTED.
bool managerSupports(xcb_connection_t* connection, const char* word)
{
    const xcb_window_t root = rootOf(connection);
    const auto [check, list, wanted] = internAtoms(connection,
                                                   std::array{"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", word});
    // A running EWMH manager keeps this property on the root window; without it the list of
    // supported words is not consulted.
    if (property32(connection, root, check).empty())
        return false;
    const std::vector<std::uint32_t> supported = property32(connection, root, list);
    return std::find(supported.begin(), supported.end(), wanted) != supported.end();
}
} // namespace

void skipTaskbar(QWindow& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window.winId());
    const auto [state, skip] = internAtoms(connection, std::array{"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"});
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    // Appends, so that states already on the window stay.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(connection);
}

std::optional<QMarginsF> askFrameExtents(QWindow& window, std::chrono::milliseconds patience)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !managerSupports(connection, "_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    const auto [extents, ask] = internAtoms(connection, std::array{"_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS"});
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = ask;
    // Goes to the root window with the masks a window manager listens under; the window it is
    // about is named inside the message.
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    // The answer is a property on the window; reading it is a round trip,
    // which the manager has usually answered before the second one.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The property is read at least once, even with no patience at all.
    do {
        const std::vector<std::uint32_t> frame = property32(connection, id, extents);
        if (frame.size() == 4) {
            const qreal ratio = window.devicePixelRatio();
            // The property lists left, right, top, bottom, while QMarginsF takes left, top, right,
            // bottom. At a ratio of 2, the values 4, 4, 48, 4 become a top margin of 24 and 2 on
            // the other sides.
            return QMarginsF(frame[0] / ratio, frame[2] / ratio, frame[1] / ratio, frame[3] / ratio);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

void setNativeBackground(QWindow& window, QColor colour)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // A 24-bit TrueColor visual, as Qt picks for its windows on X11.
    const std::uint32_t pixel = std::uint32_t(colour.rgb()) & 0xFFFFFFu;
    // The mask above has dropped the alpha byte: opaque red, 0xFFFF0000, goes out as 0xFF0000. The
    // new background does not repaint what the window already shows.
    xcb_change_window_attributes(connection, xcb_window_t(window.winId()), XCB_CW_BACK_PIXEL, &pixel);
    xcb_flush(connection);
}

void forbidResizing(QWindow& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t motif = internAtoms(connection, std::array{"_MOTIF_WM_HINTS"})[0];
    std::vector<std::uint32_t> hints = property32(connection, id, motif);
    // The words at 0, 1 and 2 are used below, so a window with no hints or a shorter list is left
    // as it is.
    if (hints.size() < 5)
        return;
    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
    constexpr std::uint32_t functionsGiven = 1, decorationsGiven = 2;
    constexpr std::uint32_t functionAll = 1, functionResize = 2, functionMaximize = 16;
    constexpr std::uint32_t decorAll = 1, decorResizeHandle = 4, decorMaximize = 64;
    // With the "all" bit the list names what is left out; Qt lists what is in.
    if ((hints[0] & functionsGiven) && !(hints[1] & functionAll))
        hints[1] &= ~(functionResize | functionMaximize);
    // A list of 126 becomes 58, losing 4 and 64. With the "all" bit set, clearing those bits would
    // offer the two again, so such a list is left alone.
    if ((hints[0] & decorationsGiven) && !(hints[2] & decorAll))
        hints[2] &= ~(decorResizeHandle | decorMaximize);
    // Writes the whole list back, so the words not changed here return as they were read.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, std::uint32_t(hints.size()),
                        hints.data());
    xcb_flush(connection);
}

} // namespace qt
