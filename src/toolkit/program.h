#pragma once

#include <functional>

namespace toolkit {

// Counts the program's open windows: when the last one is destroyed, the
// program ends.  The platform decides what ending means (Qt leaves its event
// loop); tests just watch the callback.
class Program {
public:
    std::function<void()> onLastWindowGone;

    int openWindows() const { return open_; }

    void windowOpened() { ++open_; }
    void windowClosed()
    {
        if (open_ > 0 && --open_ == 0 && onLastWindowGone)
            onLastWindowGone();
    }
    // A window that goes away without being destroyed by the game.
    void windowForgotten()
    {
        if (open_ > 0)
            --open_;
    }

private:
    int open_ = 0;
};

} // namespace toolkit
