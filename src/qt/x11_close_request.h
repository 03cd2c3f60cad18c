#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

class QWindow;

namespace qt {

// Hears the window manager ask a window to close (WM_DELETE_WINDOW, which its
// close button sends) while a modal box blocks the window.  Qt drops such a
// request; this hands it to onBlockedClose instead.  A request for a window
// that nothing blocks goes on to Qt as usual.  Does nothing on platforms
// other than X11.
class BlockedCloseWatch : public QAbstractNativeEventFilter {
public:
    BlockedCloseWatch(const QWindow& window, std::function<void()> onBlockedClose);
    ~BlockedCloseWatch() override;
    BlockedCloseWatch(const BlockedCloseWatch&) = delete;
    BlockedCloseWatch& operator=(const BlockedCloseWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool blocked() const;

    const QWindow& window_;
    std::function<void()> onBlockedClose_;
    std::uint32_t protocols_ = 0;    // WM_PROTOCOLS
    std::uint32_t deleteWindow_ = 0; // WM_DELETE_WINDOW
};

} // namespace qt
