/*
 * Keeps a QTimer in step with a toolkit timer: each timeout fires the element, and a change of its
 * interval restarts or stops the clock through apply().
 */
#include "qt/timer_view.h"

namespace qt {

TimerView::TimerView(toolkit::Timer& timer) : timer_(timer)
{
    clock_.setTimerType(Qt::PreciseTimer);
    connect(&clock_, &QTimer::timeout, this, [this] { timer_.fire(); });
    timer_.attach(this);
    apply();
}

TimerView::~TimerView() { timer_.attach(nullptr); }

void TimerView::changed(toolkit::Property what)
{
    if (what == toolkit::Property::Interval)
        apply();
}

void TimerView::halt()
{
    // Never lowered again, so a later interval change cannot restart the clock.
    halted_ = true;
    clock_.stop();
}

void TimerView::apply()
{
    if (halted_ || !timer_.enabled()) {
        clock_.stop();
        return;
    }
    // A new interval starts counting afresh.
    clock_.start(timer_.interval());
}

} // namespace qt
