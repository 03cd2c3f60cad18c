// Hearing the title screen go and the game window come, in the server's order.
#include "tests/e2e/desktop_map_order.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace e2e {

using namespace x11kit;

MapOrder::MapOrder(const std::string& display, WindowId titleScreen) : title_(titleScreen)
{
    connection_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) {
        // A failed xcb connection must still be released, and the destructor does not run when the
        // constructor throws.
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot reach " + display);
    }
    const WindowId root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // The root reports changes to its direct children only.
    const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &rootEvents);
    // Asked of the title window itself, so its going is still heard when a window manager has put
    // it inside a frame.
    const std::uint32_t titleEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, title_, XCB_CW_EVENT_MASK, &titleEvents);
    // Listening from here on: the server has taken both requests.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

MapOrder::~MapOrder() { xcb_disconnect(connection_); }

// Takes what has already arrived, without waiting, and appends it to heard_, so later calls keep
// the earlier history.
void MapOrder::drain()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        // The top bit marks an event sent by a program; masking it off makes an announced unmap
        // count like the server's own.
        switch (event->response_type & 0x7f) {
        case XCB_UNMAP_NOTIFY: {
            const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            // One unmap can be heard through both the root and the window; the repeat does no
            // harm, as the first entry decides the order.
            if (unmap->window == title_)
                heard_.push_back({Heard::TitleGone, unmap->window});
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (destroy->window == title_)
                heard_.push_back({Heard::TitleGone, destroy->window});
            break;
        }
        // Every window's mapping is kept, because the game window's id is not known until a caller
        // asks.
        case XCB_MAP_NOTIFY:
            heard_.push_back({Heard::Mapped, reinterpret_cast<const xcb_map_notify_event_t*>(event)->window});
            break;
        case XCB_REPARENT_NOTIFY:
            heard_.push_back({Heard::Reparented, reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window});
            break;
        default: break;
        }
    }
}

// The first entry that concerns either window decides. With Mapped 7, TitleGone, Mapped 9 heard,
// the answer is true for window 9 and false for window 7.
bool MapOrder::titleGoneFirst(WindowId gameWindow)
{
    drain();
    for (const Heard& heard : heard_) {
        if (heard.kind == Heard::TitleGone)
            return true;
        if (heard.window == gameWindow)
            return false;
    }
    return false; // the title screen never went
}

std::string MapOrder::told(WindowId gameWindow)
{
    drain();
    std::string story;
    for (const Heard& heard : heard_) {
        if (heard.kind == Heard::TitleGone)
            story += "  the title screen went\n";
        else if (heard.window == gameWindow)
            story += heard.kind == Heard::Mapped ? "  the game window mapped\n" : "  the game window was framed\n";
    }
    return story.empty() ? "  neither\n" : story;
}

} // namespace e2e
