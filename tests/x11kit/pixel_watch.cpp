/*
 * Clicks through the X server and collects the drawing reports of one window, over a single xcb
 * connection. A caller picks the window with watch(), then calls click() and after it
 * nextDamage(). Both wait through pump(), which hands each event that arrives to take(); that
 * sorts them into the damages_ queue and stampMs_. So a change read while click() still waits, but
 * after the stamp, stays queued for nextDamage().
 */
#include "x11kit/pixel_watch.h"

#include "x11kit/event_pump.h"
#include "x11kit/x_connection.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <poll.h>

namespace x11kit {

namespace {
// xcb allocates replies with malloc, so free() must release them; a null reply is simply not
// freed.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> own(Reply* reply)
{
    return {reply, &std::free};
}

constexpr char stampName[] = "X11KIT_PRESS_STAMP";
} // namespace

PixelWatch::PixelWatch(const std::string& display)
{
    const xcb_screen_t* screen = nullptr;
    connection_ = connectTo(display, screen);
    root_ = screen->root;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
    // A constructor that throws gets no destructor call, so the connection is closed here by hand.
    if (!damage || !damage->present || !test || !test->present) {
        xcb_disconnect(connection_);
        throw std::runtime_error("the X server lacks the DAMAGE or the XTEST extension");
    }
    // The server assigns extension event codes at run time, so the code is an offset from
    // first_event.
    damageEvent_ = std::uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
    // The version must be asked before any other request of the extension.
    own(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));

    // The length leaves out the string's terminating zero.
    const auto atom = own(
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, sizeof stampName - 1, stampName), nullptr));
    stampAtom_ = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    stampWindow_ = xcb_generate_id(connection_);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Never mapped: it exists to hold the property, and without this event mask no PropertyNotify
    // would come back.
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, stampWindow_, root_, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

PixelWatch::~PixelWatch() { xcb_disconnect(connection_); }

void PixelWatch::watch(xcb_window_t window)
{
    if (damage_)
        xcb_damage_destroy(connection_, damage_);
    damage_ = xcb_generate_id(connection_);
    // Raw rectangles: every drawing is told, and nothing needs to be
    // subtracted again before the next one is.
    xcb_damage_create(connection_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(connection_);
    damages_.clear();
}

std::optional<Press> PixelWatch::click(int x, int y, Clock::time_point deadline)
{
    // The value is irrelevant: replacing a property with the same byte still raises
    // PropertyNotify, which carries the server's time.
    const std::uint8_t nothing = 0;
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, std::int16_t(x), std::int16_t(y),
                        0);
    // The stamp goes in right before the press: the server handles one
    // client's requests in order, so its time is the press's time.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, stampWindow_, stampAtom_, XCB_ATOM_INTEGER, 8, 1, &nothing);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
    const Press press{0, Clock::now()};
    xcb_flush(connection_);
    // A stamp left from an earlier click would end the wait at once with the wrong time.
    stampMs_.reset();
    if (!pump([this] { return stampMs_.has_value(); }, deadline))
        return std::nullopt;
    return Press{*stampMs_, press.sentAt};
}

std::optional<Damage> PixelWatch::nextDamage(Clock::time_point deadline)
{
    // The queue is tested before the deadline, so a change already read is returned even when time
    // is up.
    if (!pump([this] { return !damages_.empty(); }, deadline))
        return std::nullopt;
    const Damage next = damages_.front();
    damages_.pop_front();
    return next;
}

void PixelWatch::take(const xcb_generic_event_t& event)
{
    // The top bit marks events sent by another client: 0x9c becomes 0x1c, PropertyNotify.
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == damageEvent_) {
        const auto& notify = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
        damages_.push_back(
            {notify.timestamp, Clock::now(), {notify.area.x, notify.area.y, notify.area.width, notify.area.height}});
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (notify.window == stampWindow_ && notify.atom == stampAtom_) {
            // What changed before the press is no answer to it.
            damages_.clear();
            stampMs_ = notify.time;
        }
    }
}

// Defined here since only this file's lambdas instantiate it.
template <typename Done>
bool PixelWatch::pump(Done done, Clock::time_point deadline)
{
    return pumpEvents(
        connection_, [this](const xcb_generic_event_t& event) { take(event); }, done, deadline);
}

} // namespace x11kit
