/*
 * Clicks through XTest, learns from property changes on a hidden window when the server handled
 * each press and release, and queues the damage rectangles of one watched window. Input, stamps
 * and damage share one connection, since the order of requests and events on it is what ties a
 * change to a click. press, release and nextDamage each wait in pump, which passes events to take;
 * take files them in pressMs_, releaseMs_ or damages_. Call watch before expecting damage, and
 * read a click's damage before the next press, whose stamp empties the queue.
 */
#include "bench/probe/press_watch.h"

#include "x11kit/event_pump.h"
#include "x11kit/x_connection.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

using x11kit::Clock;

namespace {
// xcb hands out replies allocated with malloc, so they are released with free. A null reply is
// fine, as unique_ptr then never calls its deleter.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> own(Reply* reply)
{
    return {reply, &std::free};
}

constexpr char stampName[] = "BENCH_PRESS_STAMP";

const xcb_visualtype_t* rootVisual(const xcb_screen_t& screen)
{
    for (auto depth = xcb_screen_allowed_depths_iterator(&screen); depth.rem; xcb_depth_next(&depth))
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
            if (visual.data->visual_id == screen.root_visual)
                return visual.data;
    return nullptr;
}

// Scales one colour field of a pixel to 0..255. With mask 0xf800 and pixel 0x8000 the shift is 11,
// the field 16 and its maximum 31, so the result is 16 * 255 / 31 = 131.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    // Without this the loop below would look for a set bit in an empty mask and never end.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    return std::uint8_t(((pixel & mask) >> shift) * 255 / (mask >> shift));
}
} // namespace

PressWatch::PressWatch(const std::string& display)
{
    connection_ = x11kit::connectTo(display, screen_);
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!damage || !damage->present || !test || !test->present) {
        // The destructor does not run when a constructor throws, so the connection has to be
        // closed here.
        xcb_disconnect(connection_);
        throw std::runtime_error("the X server lacks the DAMAGE or the XTEST extension");
    }
    // The server assigns each extension's event numbers at run time, so take compares against this
    // sum and not a constant.
    damageEvent_ = std::uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
    // DAMAGE expects a client to negotiate the version before its other requests. The answer
    // itself is not needed.
    own(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const auto atom = own(
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, sizeof stampName - 1, stampName), nullptr));
    stampAtom_ = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    stampWindow_ = xcb_generate_id(connection_);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // The window is never mapped; it exists to carry the stamp property. The event mask makes the
    // server report each change of that property, with its time, to this connection.
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, stampWindow_, screen_->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

// Closing the connection also makes the server drop the stamp window and the damage object.
PressWatch::~PressWatch() { xcb_disconnect(connection_); }

void PressWatch::watch(xcb_window_t window)
{
    if (damage_)
        xcb_damage_destroy(connection_, damage_);
    damage_ = xcb_generate_id(connection_);
    // Raw rectangles are reported for each drawing operation, so the damage never has to be
    // subtracted to hear of the next one.
    xcb_damage_create(connection_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(connection_);
    // Changes still queued belong to the window watched before.
    damages_.clear();
}

// Rewriting the same byte still raises a PropertyNotify, and the server time in that event is all
// that is wanted from it.
void PressWatch::stamp()
{
    const std::uint8_t nothing = 0;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, stampWindow_, stampAtom_, XCB_ATOM_INTEGER, 8, 1, &nothing);
}

std::optional<x11kit::Press> PressWatch::press(int x, int y, std::chrono::milliseconds hold, Clock::time_point deadline)
{
    // The last press's release must come first, or its stamp would pass for this press's.
    if (held_ && !release(deadline))
        return std::nullopt;
    const xcb_window_t root = screen_->root;
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, std::int16_t(x), std::int16_t(y), 0);
    // The stamp goes in right before the press: the server handles one
    // client's requests in order, so its time is the press's time.
    stamp();
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    // A delayed fake event puts this client to sleep on the server until it
    // is due; the events meant for it still come meanwhile.
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, std::uint32_t(hold.count()), root, 0, 0, 0);
    // With no hold, press and release fall together and one stamp serves for both. With a hold of
    // 80 a second stamp follows the delayed release, so a press at 5000 gets a release stamp at
    // about 5080.
    held_ = hold.count() > 0;
    if (held_)
        stamp();
    const Clock::time_point sentAt = Clock::now();
    xcb_flush(connection_);
    // Clearing after the flush loses nothing, because events reach take only inside pump. An empty
    // pressMs_ is what marks the next stamp as the press.
    pressMs_.reset();
    releaseMs_.reset();
    if (!pump([this] { return pressMs_.has_value(); }, deadline))
        return std::nullopt;
    if (!held_)
        releaseMs_ = pressMs_;
    return x11kit::Press{*pressMs_, sentAt};
}

// Damage that arrives during this wait is queued, so nextDamage can still return it afterwards.
// After a press without hold it returns at once with the press's own time.
std::optional<std::uint32_t> PressWatch::release(Clock::time_point deadline)
{
    if (!pump([this] { return releaseMs_.has_value(); }, deadline))
        return std::nullopt;
    return releaseMs_;
}

std::optional<x11kit::Damage> PressWatch::nextDamage(Clock::time_point deadline)
{
    if (!pump([this] { return !damages_.empty(); }, deadline))
        return std::nullopt;
    const x11kit::Damage next = damages_.front();
    damages_.pop_front();
    return next;
}

std::optional<x11kit::Image> PressWatch::patch(xcb_window_t window, x11kit::Rect area)
{
    const auto shot = own(xcb_get_image_reply(connection_,
                                              xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                            std::int16_t(area.x), std::int16_t(area.y),
                                                            std::uint16_t(area.width), std::uint16_t(area.height), ~0u),
                                              nullptr));
    // Pixels are decoded with the root visual's masks, so the window must use the same colour
    // layout as the root.
    const xcb_visualtype_t* visual = rootVisual(*screen_);
    const std::size_t pixels = std::size_t(area.width) * std::size_t(area.height);
    // Only four bytes a pixel are accepted: a 10 by 5 area must give 200 bytes. This also keeps
    // the copy loop within the reply.
    if (!shot || !visual || std::size_t(xcb_get_image_data_length(shot.get())) != 4 * pixels)
        return std::nullopt;
    const std::uint8_t* data = xcb_get_image_data(shot.get());
    x11kit::Image image(area.width, area.height);
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, data + 4 * i, 4);
        // Pixels come row by row: at width 10, index 23 is column 3 of row 2.
        image.set(
            int(i % std::size_t(area.width)), int(i / std::size_t(area.width)),
            {channel(pixel, visual->red_mask), channel(pixel, visual->green_mask), channel(pixel, visual->blue_mask)});
    }
    return image;
}

void PressWatch::take(const xcb_generic_event_t& event)
{
    // The top bit only marks events sent by another client, so it is masked off before comparing
    // types.
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == damageEvent_) {
        const auto& notify = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
        damages_.push_back(
            {notify.timestamp, Clock::now(), {notify.area.x, notify.area.y, notify.area.width, notify.area.height}});
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (notify.window != stampWindow_ || notify.atom != stampAtom_)
            return;
        if (!pressMs_) {
            // What changed before the press is no answer to it.
            damages_.clear();
            // From here on a further stamp counts as the release, and only if the press was held.
            pressMs_ = notify.time;
        } else if (held_) {
            releaseMs_ = notify.time;
        }
    }
}

template <typename Done>
bool PressWatch::pump(Done done, Clock::time_point deadline)
{
    return x11kit::pumpEvents(
        connection_, [this](const xcb_generic_event_t& event) { take(event); }, done, deadline);
}
