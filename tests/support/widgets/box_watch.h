// The widget tests' player at the result box: it waits for the box, looks at
// it and presses OK.
#pragma once

#include "qt/box_dialog.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace widgettest {

// The result box open now, or null.
inline qt::BoxDialog* openBox()
{
    auto* box = qobject_cast<qt::BoxDialog*>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

// A player's click on the box's OK button.
inline void clickOk(qt::BoxDialog& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, box.okRect().center()); }

// Waits in the event loop for a modal box to open, lets the caller look at
// it while it is open, then closes it as OK does.
class BoxWatch {
public:
    explicit BoxWatch(std::function<void(qt::BoxDialog&)> whileOpen) : whileOpen_(std::move(whileOpen))
    {
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start();
    }

    int opened = 0;

private:
    void look()
    {
        qt::BoxDialog* box = openBox();
        if (!box)
            return;
        poll_.stop();
        ++opened;
        whileOpen_(*box);
        box->accept();
    }

    QTimer poll_;
    std::function<void(qt::BoxDialog&)> whileOpen_;
};

} // namespace widgettest
