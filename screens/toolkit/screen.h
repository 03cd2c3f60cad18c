#pragma once

namespace toolkit {

// The screen the windows are placed on; its size in twips.
class Screen {
public:
    Screen() = default;
    Screen(float width, float height) : width_(width), height_(height) {}

    float width() const { return width_; }
    float height() const { return height_; }

private:
    float width_ = 0;
    float height_ = 0;
};

} // namespace toolkit
