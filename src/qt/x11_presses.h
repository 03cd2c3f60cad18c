#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace qt {

// The X events of a mouse button going down, as Qt's xcb platform receives
// them: core events, or XInput 2 ones where the server has that extension
// (Qt then asks for those instead).
class ButtonPresses {
public:
    // Asks the server for the XInput extension's code, once: a round trip.
    explicit ButtonPresses(xcb_connection_t* connection);

    // The window a button press is aimed at; nothing for any other event.
    std::optional<xcb_window_t> windowOf(const xcb_generic_event_t& event) const;

private:
    std::uint8_t xinput_ = 0; // 0: the server has no XInput extension
};

} // namespace qt
