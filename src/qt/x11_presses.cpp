#include "qt/x11_presses.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace qt {

namespace {
constexpr const char* xinputName = "XInputExtension";
// XInput 2's event type of a press (XI2.h), and where its device events
// carry their window: after the generic event's header, the device, the
// time, the button and the root window.
constexpr std::uint16_t xiButtonPress = 4;
constexpr std::size_t xiEventWindowOffset = 24;
} // namespace

ButtonPresses::ButtonPresses(xcb_connection_t* connection)
{
    if (!connection)
        return;
    const auto cookie = xcb_query_extension(connection, std::uint16_t(std::strlen(xinputName)), xinputName);
    const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(connection, cookie, nullptr), &std::free);
    if (reply && reply->present)
        xinput_ = reply->major_opcode;
}

std::optional<xcb_window_t> ButtonPresses::windowOf(const xcb_generic_event_t& event) const
{
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS)
        return reinterpret_cast<const xcb_button_press_event_t&>(event).event;
    if (type != XCB_GE_GENERIC || xinput_ == 0)
        return std::nullopt;
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    if (generic.extension != xinput_ || generic.event_type != xiButtonPress)
        return std::nullopt;
    xcb_window_t window = 0;
    std::memcpy(&window, reinterpret_cast<const char*>(&event) + xiEventWindowOffset, sizeof window);
    return window;
}

} // namespace qt
