// The widget tests' player at the result box: it waits for the box, looks at
// it and presses OK.
#pragma once

#include "app/result_box_settle.h"
#include "qt/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace widgettest {

// The result box as the game makes it, with the game's settle time.
class GameBox : public qt::MessageBox {
public:
    GameBox() : qt::MessageBox(app::resultBoxSettleTime) {}
};

// The box open now, or null.
inline QMessageBox* openBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

// The box's OK button: the standard OK as its only button; null where the
// box has any other buttons.
inline QAbstractButton* okButton(const QMessageBox& box)
{
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    return box.buttons().size() == 1 ? ok : nullptr;
}

// Waits in the event loop for a modal box to open, then runs `whileOpen` on
// it once; the box stays as `whileOpen` leaves it.
class WhenBoxOpens {
public:
    explicit WhenBoxOpens(std::function<void(QMessageBox&)> whileOpen) : whileOpen_(std::move(whileOpen))
    {
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QMessageBox* box = openBox();
            if (!box)
                return;
            poll_.stop();
            whileOpen_(*box);
        });
        poll_.start();
    }

private:
    QTimer poll_;
    std::function<void(QMessageBox&)> whileOpen_;
};

// Waits in the event loop for a modal box to open, lets the caller look at
// it while it is open, then presses its OK button.
class BoxWatch {
public:
    explicit BoxWatch(std::function<void(QMessageBox&)> whileOpen)
        : whenOpen_([this, whileOpen = std::move(whileOpen)](QMessageBox& shown) {
              const QPointer<QMessageBox> box = &shown;
              ++opened;
              whileOpen(shown);
              // Pressed by the program, so the settle time does not hold it back.
              if (!box)
                  return;
              if (QAbstractButton* ok = okButton(*box))
                  ok->click();
              else
                  box->done(QMessageBox::Ok);
          })
    {
    }

    int opened = 0;

private:
    WhenBoxOpens whenOpen_;
};

} // namespace widgettest
