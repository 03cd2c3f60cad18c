// Screenshots as the kit takes them off the X server: plain RGB pixels that
// tests compare and keep beside their results; and places on them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace x11kit {

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A screenshot of one window's client area.
class Image {
public:
    Image(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width * height)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[std::size_t(y * width_ + x)]; }
    void set(int x, int y, Rgb colour) { pixels_[std::size_t(y * width_ + x)] = colour; }
    bool operator==(const Image&) const = default;

    // Binary PPM, kept next to a failed test for a look afterwards.
    void savePpm(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// The smallest rectangle that holds every pixel of the rows from top up to
// bottom that `matches`; nothing when none does.
template <typename Matches>
std::optional<Rect> boundsOf(const Image& shot, Matches matches, int top, int bottom)
{
    int left = shot.width(), right = -1, first = bottom, last = -1;
    for (int y = std::max(0, top); y < std::min(bottom, shot.height()); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (matches(shot.at(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                first = std::min(first, y);
                last = std::max(last, y);
            }
    if (right < 0)
        return std::nullopt;
    return Rect{left, first, right - left + 1, last - first + 1};
}

} // namespace x11kit
