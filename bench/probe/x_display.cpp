/*
 * Keeps one xcb connection, has the server report maps of the root's children on it, and answers
 * questions about windows over it. nextMap empties the event queue before it sleeps in
 * waitReadable, and repeats that until a map arrives or the deadline passes. The other reads send
 * a request and block for its reply; when the reply fails they give an empty result.
 */
#include "x_display.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb hands over replies and events as malloc'd blocks that the caller must free; a null reply
// stays null and tests false.
template <typename Reply>
Owned<Reply> own(Reply* reply)
{
    return {reply, &std::free};
}
} // namespace

XDisplay::XDisplay() : connection_(xcb_connect(nullptr, nullptr))
{
    // xcb_connect returns an object even on failure, and the destructor does not run when a
    // constructor throws, so it is released here.
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot open the display");
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // Structure notifications of the root's children: every top-level map.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Waits for the server's answer, so the selection has been handled before the constructor
    // returns and before any program launched afterwards can map a window.
    xcb_request_check(connection_, xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask));
}

XDisplay::~XDisplay() { xcb_disconnect(connection_); }

std::optional<XDisplay::Mapped> XDisplay::nextMap(Clock::time_point deadline)
{
    for (;;) {
        while (auto event = own(xcb_poll_for_event(connection_))) {
            // The top bit marks an event sent by another client; masked off, 0x93 and 0x13 both
            // count as a map.
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (map->event == root_)
                return Mapped{map->window, Clock::now()};
        }
        if (!waitReadable(deadline))
            return std::nullopt;
    }
}

bool XDisplay::waitReadable(Clock::time_point deadline) const
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || xcb_connection_has_error(connection_))
        return false;
    pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
    // Rounded up: waking a millisecond early would only poll again.
    return poll(&fd, 1, int(left) + 1) >= 0;
}

xcb_atom_t XDisplay::atom(const char* name) const
{
    auto reply = own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string XDisplay::property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const
{
    auto reply = own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, name, type, 0, 1024), nullptr));
    if (!reply)
        return {};
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(text, std::size_t(xcb_get_property_value_length(reply.get())));
}

std::string XDisplay::name(xcb_window_t window) const
{
    const std::string wide = property(window, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    return wide.empty() ? property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : wide;
}

std::optional<XDisplay::Rect> XDisplay::rect(xcb_window_t window) const
{
    auto geometry = own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    // Geometry gives a position relative to the parent, which may be a window manager's frame, so
    // the window's own corner is translated to the root instead.
    auto origin = own(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    return Rect{origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

std::vector<std::uint32_t> XDisplay::pixels(xcb_window_t window, int width, int height) const
{
    auto image = own(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, std::uint16_t(width),
                      std::uint16_t(height), ~0u),
        nullptr));
    const auto count = std::size_t(width) * std::size_t(height);
    // A 24-bit screen keeps a pixel in 32 bits.
    if (!image || std::size_t(xcb_get_image_data_length(image.get())) < count * 4)
        return {};
    std::vector<std::uint32_t> out(count);
    std::memcpy(out.data(), xcb_get_image_data(image.get()), count * 4);
    for (std::uint32_t& pixel : out)
        pixel &= 0xffffffu;
    return out;
}
