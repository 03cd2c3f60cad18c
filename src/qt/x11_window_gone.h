#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWindow>

#include <cstdint>
#include <functional>

namespace qt {

// Hears another client destroy a window of ours (xdotool windowclose, a
// panel that kills windows) and calls onGone once.  Qt goes on as if the
// window were there and sends requests about it, which the server answers
// with errors: once the window is gone, those errors are dropped.  A window
// that Qt destroys itself is none of its business.  Does nothing on platforms
// other than X11.
class WindowGoneWatch : public QAbstractNativeEventFilter {
public:
    WindowGoneWatch(QWindow& window, std::function<void()> onGone);
    ~WindowGoneWatch() override;
    WindowGoneWatch(const WindowGoneWatch&) = delete;
    WindowGoneWatch& operator=(const WindowGoneWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool destroyedFromOutside(const void* message) const;

    QPointer<QWindow> window_;
    std::uint32_t id_ = 0;
    bool gone_ = false;
    std::function<void()> onGone_;
};

} // namespace qt
