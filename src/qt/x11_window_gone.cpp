/*
 * Works in two phases, parted by gone_. At first it looks for a destroy event that names the
 * stored id while Qt still holds its platform window, and reports it; after that it only drops
 * errors about that id.
 */
#include "qt/x11_window_gone.h"

#include "qt/x11_connection.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

namespace qt {

WindowGoneWatch::WindowGoneWatch(QWindow& window, std::function<void()> onGone)
    : window_(&window), onGone_(std::move(onGone))
{
    if (!x11Connection())
        return;
    id_ = std::uint32_t(window.winId());
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowGoneWatch::~WindowGoneWatch()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool WindowGoneWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Response type 0 is an error rather than an event. Before the window is gone, its errors
    // still reach Qt.
    if (event->response_type == 0)
        return gone_ && static_cast<const xcb_generic_error_t*>(message)->resource_id == id_;
    if (gone_ || !destroyedFromOutside(message))
        return false;
    // Set before the callback, so that events handled inside it cannot report the window a second
    // time.
    gone_ = true;
    onGone_();
    return true;
}

bool WindowGoneWatch::destroyedFromOutside(const void* message) const
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // Qt lets go of its platform window before it destroys the X window.
    return destroyed->window == id_ && window_ && window_->handle();
}

} // namespace qt
