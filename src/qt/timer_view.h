#pragma once

#include "toolkit/element.h"
#include "toolkit/timer.h"

#include <QObject>
#include <QTimer>

namespace qt {

// Drives a timer element from a precise QTimer, from the moment the view is
// made: that is the window's creation.  Re-entry is the element's concern:
// a tick that waits in a modal box lets this QTimer fire on, and the element
// drops those ticks.
class TimerView : public QObject, public toolkit::ElementObserver {
    Q_OBJECT
public:
    explicit TimerView(toolkit::Timer& timer);
    ~TimerView() override;

    void changed(toolkit::Property what) override;
    // The window is gone: no tick may reach it any more.
    void halt();

    const QTimer& clock() const { return clock_; }

private:
    void apply();

    toolkit::Timer& timer_;
    QTimer clock_;
    bool halted_ = false;
};

} // namespace qt
