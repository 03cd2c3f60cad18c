/*
 * Turns the server's in-order handling of requests into a callback: await sends one keyboard
 * query, a repeating timer polls for its reply, and lookForTheAnswer stops the timer and runs the
 * callback. waiting_ tells whether request_ still has a reply to collect, which a second await or
 * the destructor must discard.
 */
#include "qt/x11_round_trip.h"

#include "qt/x11_connection.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <utility>

namespace qt {

namespace {
// Often enough to miss no frame of a 60 Hz screen by much, seldom enough to
// cost nothing.
constexpr int pollIntervalMs = 4;
} // namespace

ServerAcknowledgement::ServerAcknowledgement()
{
    poll_.setInterval(pollIntervalMs);
    poll_.setTimerType(Qt::PreciseTimer);
    connect(&poll_, &QTimer::timeout, this, [this] { lookForTheAnswer(); });
}

ServerAcknowledgement::~ServerAcknowledgement()
{
    // An answer nobody collects would stay in xcb's queue for good.
    if (waiting_)
        if (xcb_connection_t* connection = x11Connection())
            xcb_discard_reply(connection, request_);
}

void ServerAcknowledgement::await(std::function<void(const KeysDown&)> done)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        // Queued so that the callback runs after await has returned, as it does on X11.
        QMetaObject::invokeMethod(
            this, [done = std::move(done)] { done(KeysDown()); }, Qt::QueuedConnection);
        return;
    }
    if (waiting_)
        xcb_discard_reply(connection, request_);
    done_ = std::move(done);
    request_ = xcb_query_keymap(connection).sequence;
    xcb_flush(connection);
    waiting_ = true;
    poll_.start();
}

void ServerAcknowledgement::lookForTheAnswer()
{
    xcb_connection_t* connection = x11Connection();
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // Zero means no answer yet. A failed request ends the wait too, with a null reply, so the
    // callback then gets no keys down.
    if (connection && !xcb_poll_for_reply(connection, request_, &reply, &error))
        return;
    KeysDown keys;
    // One bit per key code, lowest first: code 38 is bit 6 of byte 4.
    if (const auto* keymap = static_cast<const xcb_query_keymap_reply_t*>(reply))
        for (std::size_t code = 0; code < keys.size(); ++code)
            keys[code] = (keymap->keys[code / 8] >> (code % 8)) & 1;
    std::free(reply);
    std::free(error);
    waiting_ = false;
    poll_.stop();
    // done_ is emptied before the call, so the callback may call await again without losing the
    // new one.
    if (const auto done = std::exchange(done_, nullptr))
        done(keys);
}

} // namespace qt
