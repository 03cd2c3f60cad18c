#pragma once

#include "qt/timer_view.h"
#include "qt/window_view.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace qt {

// Everything Qt that one window needs: its widget and its timers.  Made
// when the window is created, so the timers run from then on.
class FormView {
public:
    FormView(toolkit::Window& window, const toolkit::Screen& screen, const Look& look,
             std::initializer_list<toolkit::Timer*> timers);

    // Runs when the window has been unloaded; its timers have stopped then.
    std::function<void()> onUnloaded;

    WindowView& window() { return window_; }
    const std::vector<std::unique_ptr<TimerView>>& timers() const { return timers_; }

private:
    WindowView window_;
    std::vector<std::unique_ptr<TimerView>> timers_;
};

} // namespace qt
