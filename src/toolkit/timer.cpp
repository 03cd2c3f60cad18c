/*
 * Changes a timer's interval and runs its tick handler; a local object's destructor clears
 * running_ even when onTimer throws.
 */
#include "toolkit/timer.h"

namespace toolkit {

void Timer::setInterval(int ms)
{
    if (ms < 0)
        ms = 0;
    if (ms == interval_)
        return;
    interval_ = ms;
    notify(Property::Interval);
}

void Timer::fire()
{
    if (!enabled() || running_ || !onTimer)
        return;
    running_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};
    onTimer();
}

} // namespace toolkit
