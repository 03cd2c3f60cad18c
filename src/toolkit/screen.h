#pragma once

#include <functional>
#include <utility>

namespace toolkit {

// The screen the windows are placed on; its size in twips.  A live screen
// is measured at every read: the player may resize or swap screens while the
// program runs, and each window centres on the screen as it is when it loads.
class Screen {
public:
    struct Size {
        float width = 0;
        float height = 0;
    };
    using Measure = std::function<Size()>;

    Screen() = default;
    // A screen that keeps one size.
    Screen(float width, float height) : measure_([size = Size{width, height}] { return size; }) {}
    explicit Screen(Measure measure) : measure_(std::move(measure)) {}

    float width() const { return size().width; }
    float height() const { return size().height; }

private:
    Size size() const { return measure_ ? measure_() : Size{}; }

    Measure measure_;
};

} // namespace toolkit
