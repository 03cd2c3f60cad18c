/*
 * Joins a window's widget to its timers: each timer gets a view, and the widget's unloaded signal
 * halts them all.
 */
#include "qt/form_view.h"

namespace qt {

FormView::FormView(toolkit::Window& window, const toolkit::Screen& screen, const Look& look,
                   std::initializer_list<toolkit::Timer*> timers)
    : window_(window, screen, look)
{
    for (toolkit::Timer* timer : timers)
        timers_.push_back(std::make_unique<TimerView>(*timer));
    QObject::connect(&window_, &WindowView::unloaded, [this] {
        for (auto& timer : timers_)
            timer->halt();
        // The callback is optional, and calling an empty std::function would throw.
        if (onUnloaded)
            onUnloaded();
    });
}

} // namespace qt
