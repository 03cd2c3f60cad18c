#pragma once

#include "x_display.h"

// Clicks as a player's mouse would, through the XTest extension: the X
// server sees real motion and button events, not sent ones.
class Pointer {
public:
    explicit Pointer(const XDisplay& display);

    // A left click at a point of the root window.
    void click(int x, int y);

private:
    const XDisplay& display_;
};
