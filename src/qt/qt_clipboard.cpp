/*
 * Sets and clears the clipboard through Qt, and offers its text to a clipboard manager over xcb.
 * clear() only raises a flag and queues a check; setText() puts its text at once and lowers the
 * flag, so the check then finds nothing to do. The hand-over needs the application object alive: a
 * throwaway window asks, and a nested event loop runs until a native event filter sees the answer
 * or the limit passes.
 */
#include "qt/qt_clipboard.h"

#include "qt/x11_connection.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

namespace qt {

void QtClipboard::clear()
{
    // Clear, set, clear within one event queues two checks: the first empties the clipboard, the
    // second finds the flag down.
    if (clearPending_)
        return;
    clearPending_ = true;
    QMetaObject::invokeMethod(
        &events_, [this] { emptyIfStillPending(); }, Qt::QueuedConnection);
}

void QtClipboard::setText(const std::string& utf8)
{
    put(QString::fromStdString(utf8));
    // The text took the clipboard over: the clear before it is done with.
    clearPending_ = false;
}

void QtClipboard::emptyIfStillPending()
{
    if (std::exchange(clearPending_, false))
        empty();
}

void QtClipboard::empty() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::put(const QString& text) { QGuiApplication::clipboard()->setText(text); }

namespace {
// Ends `loop` when the manager's answer reaches the window that asked.
class ManagerAnswer : public QAbstractNativeEventFilter {
public:
    ManagerAnswer(xcb_window_t asker, QEventLoop& loop) : asker_(asker), loop_(loop)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ManagerAnswer() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    ManagerAnswer(const ManagerAnswer&) = delete;
    ManagerAnswer& operator=(const ManagerAnswer&) = delete;

    bool came() const { return came_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The type is tested first, as only an xcb event may be read as one. The mask drops the
        // bit that marks an event sent by another client: 0x9f becomes 0x1f, a selection notify.
        if (eventType != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_SELECTION_NOTIFY ||
            reinterpret_cast<const xcb_selection_notify_event_t*>(event)->requestor != asker_)
            return false;
        came_ = true;
        loop_.quit();
        return true;
    }

private:
    xcb_window_t asker_;
    QEventLoop& loop_;
    bool came_ = false;
};

// Asks the manager to save the clipboard and waits for its answer; whether it came.
bool offerToTheManager(xcb_connection_t* connection, std::chrono::milliseconds limit)
{
    const auto [manager, saveTargets] = internAtoms(connection, std::array{"CLIPBOARD_MANAGER", "SAVE_TARGETS"});
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, manager), nullptr), &std::free);
    // With no manager there is no answer to wait for, and true keeps the caller from clearing the
    // clipboard.
    if (!owner || owner->owner == XCB_NONE)
        return true;
    // A window of its own tells this answer from those to other selection requests.
    const xcb_window_t asker = xcb_generate_id(connection);
    xcb_create_window(connection, 0, asker, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 0, 0, 1, 1,
                      0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_convert_selection(connection, asker, manager, saveTargets, saveTargets, XCB_CURRENT_TIME);
    xcb_flush(connection);
    QEventLoop loop;
    // Declared after the loop, so the filter is removed before the loop it refers to is destroyed.
    const ManagerAnswer answer(asker, loop);
    // The loop is the timer's context: once it is gone, a late timeout does nothing.
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    xcb_destroy_window(connection, asker);
    xcb_flush(connection);
    return answer.came();
}
} // namespace

void handOverToAClipboardManager(std::chrono::milliseconds limit)
{
    xcb_connection_t* connection = x11Connection();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!connection || !clipboard->ownsClipboard())
        return;
    // Let go, and Qt has nothing to offer, and nothing to wait for.
    if (!offerToTheManager(connection, limit))
        clipboard->clear();
}

} // namespace qt
