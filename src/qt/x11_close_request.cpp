/*
 * Steps in ahead of Qt's own event handling and swallows a close request for the watched window
 * while another window is modal. The constructor looks up the two atoms and installs the filter
 * only if both exist, so the filter never compares against an empty atom. Whatever fails one of
 * its tests goes on to Qt.
 */
#include "qt/x11_close_request.h"

#include "qt/x11_connection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>

namespace qt {

namespace {
// The top bit marks an event sent by another client, as close requests are: 0xA1 becomes 0x21,
// which is XCB_CLIENT_MESSAGE.
constexpr std::uint8_t eventCode(std::uint8_t responseType) { return responseType & 0x7f; }
} // namespace

BlockedCloseWatch::BlockedCloseWatch(const QWindow& window, std::function<void()> onBlockedClose)
    : window_(window), onBlockedClose_(std::move(onBlockedClose))
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const auto [protocols, deleteWindow] = internAtoms(connection, std::array{"WM_PROTOCOLS", "WM_DELETE_WINDOW"});
    protocols_ = protocols;
    deleteWindow_ = deleteWindow;
    if (protocols_ != XCB_ATOM_NONE && deleteWindow_ != XCB_ATOM_NONE)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedCloseWatch::~BlockedCloseWatch()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool BlockedCloseWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (eventCode(event->response_type) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    if (request->format != 32 || request->type != protocols_ || request->data.data32[0] != deleteWindow_ ||
        request->window != xcb_window_t(window_.winId()) || !blocked())
        return false;
    onBlockedClose_();
    return true;
}

bool BlockedCloseWatch::blocked() const
{
    const QWindow* modal = QGuiApplication::modalWindow();
    // A window that is itself the modal one counts as free, so Qt closes it as usual.
    return modal && modal != &window_;
}

} // namespace qt
