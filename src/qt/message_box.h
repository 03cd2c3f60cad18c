#pragma once

#include "toolkit/desktop.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

namespace qt {

// A toolkit message box shown as Qt's own QMessageBox: the title, the text as
// plain text, one OK button, no icon, application-modal.  The box stands over
// its owner widget's window, as that window's transient, centred on it.  For
// the settle time after its pixels first reach the screen it takes no press
// and no key, and a held key's repeats never: someone still busy at the
// window when it opens must not close it unseen.
class MessageBox : public toolkit::MessageBox {
public:
    explicit MessageBox(std::chrono::milliseconds settleTime);
    MessageBox(const MessageBox&) = delete;
    MessageBox& operator=(const MessageBox&) = delete;

    // The widget whose window the box stands over; with none, the box stands
    // on its own.  A widget that goes takes an open box with it.
    void setOwnerWidget(QWidget* owner) { owner_ = owner; }

    // Shows the box and returns once it has closed, however that happens.
    void open(const std::string& text, const std::string& title) override;
    // Closes an open box as OK does, at once: the program asks, not the
    // player, so the settle time does not apply.  Nothing happens with no box.
    void close() override;

    // Whether a box shows now; it may close before its open() has returned.
    bool isOpen() const { return shown_ && shown_->isVisible(); }

    // Runs at the end of each open(), once its box has gone and before its
    // caller carries on.
    std::function<void()> onClosed;

    // Lines are written with CR LF between them; Qt breaks at LF.
    static QString shownText(const std::string& text);

private:
    std::chrono::milliseconds settleTime_;
    QPointer<QWidget> owner_;
    QPointer<QMessageBox> shown_;
};

} // namespace qt
