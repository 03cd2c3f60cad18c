// Hearing the root window's children come, go and move.
#include "tests/e2e/frame_events.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace e2e {

using namespace x11kit;

namespace {
// Asks the server for the atom's number and waits for the reply, so each call costs a round trip.
// The 0 is only_if_exists: a name the server does not know yet is created. Without a reply the
// result is XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
} // namespace

// Only Created and Configured events carry an area, so the other two kinds print the window alone.
std::string describe(const FrameEvent& event)
{
    const auto area = [&] {
        return " " + std::to_string(event.area.width) + "x" + std::to_string(event.area.height) + " at " +
               std::to_string(event.area.x) + "," + std::to_string(event.area.y);
    };
    const std::string window = " 0x" + [&] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", event.window);
        return std::string(hex);
    }();
    switch (event.kind) {
    case FrameEvent::Created: return "create" + window + area();
    case FrameEvent::Mapped: return "map" + window;
    case FrameEvent::Reparented: return "reparent" + window;
    case FrameEvent::Configured: return "configure" + window + area();
    }
    return {};
}

// One pass over the events, with `last` holding the frame's latest known area. Created at 0,0,
// mapped, configured to 0,0 again and then to 10,20 with the size unchanged gives atMap 0,0 and a
// single entry in `after`, 10,20.
FrameHistory historyOf(const std::vector<FrameEvent>& events, WindowId frame)
{
    FrameHistory history;
    std::optional<Rect> last;
    for (const FrameEvent& event : events) {
        if (event.window != frame)
            continue;
        history.told += "  " + describe(event) + "\n";
        // A map event has no area of its own, so the one from the latest create or configure
        // stands in; atMap stays empty if none was heard before.
        if (event.kind == FrameEvent::Mapped && !history.atMap)
            history.atMap = last;
        if (event.kind == FrameEvent::Created || event.kind == FrameEvent::Configured) {
            // Changes before the map only update `last`, and a configure that repeats the same
            // area is no change.
            if (history.atMap && last && event.area != *last)
                history.after.push_back(event.area);
            last = event.area;
        }
    }
    return history;
}

// The caller owns the returned connection and ends it with xcb_disconnect.
xcb_connection_t* listenToTheRoot(const std::string& display, WindowId& root)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns an object even when it fails, and that too has to be released.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        throw std::runtime_error("cannot reach " + display);
    }
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    // The reply's content is unused: the server handles requests in order, so once it arrives the
    // event mask is in force.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return connection;
}

FrameEvents::FrameEvents(const std::string& display) { connection_ = listenToTheRoot(display, root_); }

FrameEvents::~FrameEvents() { xcb_disconnect(connection_); }

// The reference is to the growing member: a later call may append to it and invalidate iterators.
const std::vector<FrameEvent>& FrameEvents::heard()
{
    // Events the server sent before this reply arrive ahead of it, so the poll below finds them
    // queued.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The time the event is taken off the queue, not when it happened; events drained in one
        // call get nearly equal times.
        const auto at = Clock::now();
        // The top bit only marks events sent by another client.
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* made = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (made->parent == root_)
                heard_.push_back(
                    {FrameEvent::Created, made->window, {made->x, made->y, made->width, made->height}, at});
            break;
        }
        case XCB_MAP_NOTIFY:
            heard_.push_back({FrameEvent::Mapped, reinterpret_cast<xcb_map_notify_event_t*>(event)->window, {}, at});
            break;
        case XCB_REPARENT_NOTIFY:
            heard_.push_back(
                {FrameEvent::Reparented, reinterpret_cast<xcb_reparent_notify_event_t*>(event)->window, {}, at});
            break;
        case XCB_CONFIGURE_NOTIFY: {
            const auto* moved = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            heard_.push_back({FrameEvent::Configured,
                              moved->window,
                              {moved->x - moved->border_width, moved->y - moved->border_width,
                               moved->width + 2 * moved->border_width, moved->height + 2 * moved->border_width},
                              at});
            break;
        }
        default: break;
        }
        std::free(event);
    }
    return heard_;
}

void FrameEvents::poseAsSilentManager()
{
    const WindowId check = xcb_generate_id(connection_);
    // The window is never mapped and lasts as long as this connection. Being a child of the root,
    // it also turns up in heard() as Created.
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, check, root_, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t supported[] = {internAtom(connection_, "_NET_REQUEST_FRAME_EXTENTS"),
                                    internAtom(connection_, "_NET_FRAME_EXTENTS")};
    // The root names the check window and the check window names itself, which is how clients tell
    // a live manager from a stale property.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, internAtom(connection_, "_NET_SUPPORTING_WM_CHECK"),
                        XCB_ATOM_WINDOW, 32, 1, &check);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, check, internAtom(connection_, "_NET_SUPPORTING_WM_CHECK"),
                        XCB_ATOM_WINDOW, 32, 1, &check);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, internAtom(connection_, "_NET_SUPPORTED"),
                        XCB_ATOM_ATOM, 32, 2, supported);
    // Waits until the server has handled the requests above, so other clients see the pose once
    // this returns.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

} // namespace e2e
