/*
 * Finds the moment a program's first window shows text, by listening on an X connection of its
 * own. Events change the state in one place, take(), which puts a damage on each new top-level
 * window, picks the first to map and notes when its pixels change. wait() then takes turns between
 * looking at a shot of that window and waiting for its next change.
 */
#include "bench/probe/first_text.h"

#include "bench/probe/glyph_ink.h"

#include "x11kit/event_pump.h"
#include "x11kit/x_connection.h"

#include <xcb/damage.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

using x11kit::Clock;

namespace {
// Replies from xcb are allocated with malloc and are the caller's to free. A null reply is fine,
// as unique_ptr calls no deleter for it.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> own(Reply* reply)
{
    return {reply, &std::free};
}

// The kit's screens are 24 bits deep, kept in 32-bit pixels; the channel
// masks do not matter to contrast, so the bytes are taken as they lie.
x11kit::Image decode(const xcb_get_image_reply_t& shot, int width, int height)
{
    const std::uint8_t* data = xcb_get_image_data(&shot);
    x11kit::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows of 32-bit pixels have no padding: in a window 189 wide, pixel (2, 1) starts at
            // byte 4 * (189 + 2) = 764. The caller has checked that the data is this long.
            const std::uint8_t* pixel = data + 4 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
            image.set(x, y, {pixel[2], pixel[1], pixel[0]});
        }
    return image;
}
} // namespace

FirstText::FirstText(const std::string& display)
{
    connection_ = x11kit::connectTo(display, screen_);
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!damage || !damage->present) {
        // The destructor does not run for a constructor that throws, so the connection is closed
        // here.
        xcb_disconnect(connection_);
        throw std::runtime_error("the X server lacks the DAMAGE extension");
    }
    // The server assigns an extension's event numbers at run time, so the type cannot be a
    // constant.
    damageEvent_ = std::uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
    // DAMAGE wants its version agreed before its other requests; the answer itself is not used.
    own(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    // On the root this mask reports its direct children only, which are the top-level windows.
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked: the program must not start before the server listens.
    own(xcb_request_check(
        connection_, xcb_change_window_attributes_checked(connection_, screen_->root, XCB_CW_EVENT_MASK, &events)));
}

FirstText::~FirstText() { xcb_disconnect(connection_); }

void FirstText::take(const xcb_generic_event_t& event)
{
    // The top bit only marks events sent by another client. Errors have type 0 and match no branch
    // below.
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
        // An input-only window refuses a damage; the error goes with the
        // events nobody waits for.
        const std::uint32_t damage = xcb_generate_id(connection_);
        // Raw rectangles report every change; the other levels fall silent until the damage is
        // subtracted, which is never done here.
        xcb_damage_create(connection_, damage, created.window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
        damages_[created.window] = damage;
    } else if (type == XCB_MAP_NOTIFY) {
        const auto& mapped = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        // The first match stays for good. Menus and the like, which bypass the window manager, are
        // passed over, and so are windows whose creation was not seen.
        if (!first_ && !mapped.override_redirect && damages_.count(mapped.window))
            first_ = mapped.window;
    } else if (type == damageEvent_) {
        const auto& notify = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
        if (first_ && notify.drawable == first_) {
            // The time is when this side handles the event, not the server's own.
            changedAt_ = Clock::now();
            changed_ = true;
        }
    }
}

// False also covers a window that is gone or cannot be read, and one resized between the two
// requests: 189 by 210 must give exactly 158760 bytes.
bool FirstText::inkShown()
{
    const auto geometry = own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, first_), nullptr));
    if (!geometry)
        return false;
    const auto shot = own(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, first_, 0, 0, geometry->width, geometry->height, ~0u),
        nullptr));
    const std::size_t size = 4 * std::size_t(geometry->width) * std::size_t(geometry->height);
    if (!shot || std::size_t(xcb_get_image_data_length(shot.get())) != size)
        return false;
    return showsGlyphInk(decode(*shot, geometry->width, geometry->height));
}

std::optional<Clock::time_point> FirstText::wait(Clock::time_point deadline)
{
    const auto take = [this](const xcb_generic_event_t& event) { this->take(event); };
    if (!x11kit::pumpEvents(
            connection_, take, [this] { return first_ != 0; }, deadline))
        return std::nullopt;
    for (;;) {
        // Cleared before the shot, so that a change heard while looking is kept and leads to
        // another look without waiting.
        changed_ = false;
        const bool ink = inkShown();
        // The changes that came before the shot's reply are in the shot.
        while (const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{
            xcb_poll_for_queued_event(connection_), &std::free})
            this->take(*event);
        if (ink && !changedAt_)
            throw std::runtime_error("the first window showed text before any change of its pixels was heard");
        // If several changes came before this shot, the time is that of the last one handled.
        if (ink)
            return changedAt_;
        if (!changed_ && !x11kit::pumpEvents(
                             connection_, take, [this] { return changed_; }, deadline))
            return std::nullopt;
    }
}
