// Reading an xcb connection's events until what a caller waits for has come,
// or its deadline has passed.
#pragma once

#include "x11kit/clock.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace x11kit {

// Waits until the connection has something to read or the deadline passes;
// false once it has passed or the connection has broken.
inline bool waitReadable(xcb_connection_t* connection, Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
    if (left <= 0 || xcb_connection_has_error(connection))
        return false;
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    // Rounded up: a wait of a fraction of a millisecond must not spin.
    return poll(&readable, 1, int((left + 999) / 1000)) >= 0;
}

// Hands every event that has come to `take`, waiting for more until `done`
// holds or the deadline passes; returns whether it held.
template <typename Take, typename Done>
bool pumpEvents(xcb_connection_t* connection, Take take, Done done, Clock::time_point deadline)
{
    for (;;) {
        while (const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{xcb_poll_for_event(connection),
                                                                                      &std::free})
            take(*event);
        if (done())
            return true;
        if (!waitReadable(connection, deadline))
            return false;
    }
}

} // namespace x11kit
