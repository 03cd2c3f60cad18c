#pragma once

#include "toolkit/element.h"

#include <functional>

namespace toolkit {

// A periodic timer.  The platform calls fire() every interval() ms while the
// timer is enabled; an interval of 0 stops it.
class Timer : public Element {
public:
    Timer(std::string name, int intervalMs) : Element(std::move(name)), interval_(intervalMs) {}

    std::function<void()> onTimer;

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return interval_ > 0; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string text) { tag_ = std::move(text); }

    // Runs the tick handler, unless the timer is stopped or its handler is
    // still running: a handler that waits in a modal box spins a nested event
    // loop, and no tick may start inside its own unfinished predecessor.
    void fire();
    bool running() const { return running_; }

private:
    int interval_;
    std::string tag_;
    bool running_ = false;
};

} // namespace toolkit
