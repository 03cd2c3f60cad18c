#pragma once

#include "qt/box_dialog.h"
#include "qt/box_settle.h"
#include "toolkit/desktop.h"

#include <QPointer>
#include <QString>

#include <chrono>

class QWidget;

namespace qt {

// A modal box with a title, the text and one OK button, no icon.  open()
// waits in a nested event loop until the box is closed.  The box stands over
// its owner's window (as the window manager's transient of it) and, for a
// moment after it appears, takes no press and no key.
class QtMessageBox : public toolkit::MessageBox {
public:
    explicit QtMessageBox(std::chrono::milliseconds settleTime = boxSettleTime);

    void open(const std::string& text, const std::string& title) override;
    // Closes an open box as OK does, at once: the program asks, not the
    // player, so the settle time does not apply.  Nothing happens with no box.
    void close() override;

    // Whether a box is open now.
    bool isOpen() const { return !shown_.isNull(); }

    // The game writes CR LF between lines; Qt breaks at LF.
    static QString shownText(const std::string& text);

private:
    QWidget* ownerWidget() const;

    std::chrono::milliseconds settleTime_;
    QPointer<BoxDialog> shown_;
};

} // namespace qt
