#pragma once

#include "toolkit/desktop.h"

#include <QObject>
#include <QString>

#include <chrono>

namespace qt {

// The desktop clipboard, as plain text.  A clear that a set follows at once,
// within the same event, reaches the desktop together with that set as one
// change of the clipboard's owner: an owner that lets go and takes the
// clipboard again a moment later has brought down a compositor's X11 bridge.
// A clear that no set follows empties the clipboard on its own, once the
// event is over.
class QtClipboard : public toolkit::Clipboard {
public:
    QtClipboard() = default;
    virtual ~QtClipboard() = default;
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    void clear() override;
    void setText(const std::string& utf8) override;

protected:
    // What reaches the desktop: each one change of owner.
    virtual void empty();
    virtual void put(const QString& text);

private:
    void emptyIfStillPending();

    bool clearPending_ = false;
    QObject events_; // the pending clear's check goes with the clipboard
};

// Before the program ends: offers the clipboard's text to a clipboard
// manager (ICCCM's SAVE_TARGETS to the CLIPBOARD_MANAGER selection's owner)
// and waits at most `limit` for its answer, while the event loop hands it the
// text.  Qt makes the same offer as it ends, but waits 5 s for the answer,
// which some managers never give (xfce4-clipman keeps a copy of its own): so
// a manager that has not answered in time is left the clipboard, let go of.
// Nothing happens when the program does not own the clipboard, no manager
// runs, or the platform is not X11.
void handOverToAClipboardManager(std::chrono::milliseconds limit);

} // namespace qt
