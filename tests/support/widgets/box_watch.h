// The widget tests' player at the result box: it waits for the box, looks at
// it and presses OK.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace widgettest {

// The box's OK button: its only button, reading "OK" and accepting the box;
// null where the box has any other buttons.
inline QAbstractButton* okButton(const QMessageBox& box)
{
    const QList<QAbstractButton*> buttons = box.buttons();
    if (buttons.size() != 1 || buttons.front()->text() != QStringLiteral("OK") ||
        box.buttonRole(buttons.front()) != QMessageBox::AcceptRole)
        return nullptr;
    return buttons.front();
}

// Waits in the event loop for a modal box to open, lets the caller look at
// it while it is open, then presses its OK button as a player would.
class BoxWatch {
public:
    explicit BoxWatch(std::function<void(QMessageBox&)> whileOpen) : whileOpen_(std::move(whileOpen))
    {
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start();
    }

    int opened = 0;

private:
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll_.stop();
        ++opened;
        whileOpen_(*box);
        okButton(*box)->click();
    }

    QTimer poll_;
    std::function<void(QMessageBox&)> whileOpen_;
};

} // namespace widgettest
