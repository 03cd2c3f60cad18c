// Screenshots as the kit takes them off the X server: plain RGB pixels that
// tests compare and keep beside their results; and places on them.
#pragma once

#include <cstdint>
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

} // namespace x11kit
