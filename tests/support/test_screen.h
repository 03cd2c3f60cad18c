// The one screen size that every test and benchmark centres its windows on.
#pragma once

#include "toolkit/screen.h"
#include "toolkit/units.h"

// In pixels: a common desktop's.  The widget tests give Qt's offscreen
// platform a screen of this size as well (see widgets_main.cpp).
struct ScreenPixels {
    int width, height;
};
inline constexpr ScreenPixels testScreenPixels{1920, 1080};

inline toolkit::Screen testScreen()
{
    return {toolkit::pixelsToTwips(testScreenPixels.width), toolkit::pixelsToTwips(testScreenPixels.height)};
}
