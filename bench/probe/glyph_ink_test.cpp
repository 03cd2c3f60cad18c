// The benchmark probe sees text in a window's shot, and only text: neither a
// background of one colour, nor the title screen's gradient, nor a few stray
// pixels pass for the first painted text.
#include "bench/probe/glyph_ink.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {
using x11kit::Image;
using x11kit::Rgb;

constexpr int width = 189, height = 210;
constexpr Rgb grey{239, 239, 239}, black{0, 0, 0}, white{255, 255, 255};

Image filled(Rgb colour)
{
    Image shot(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shot.set(x, y, colour);
    return shot;
}

// Black at the top to full blue at the bottom, as the title screen draws it.
Image gradient()
{
    Image shot(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shot.set(x, y, {0, 0, std::uint8_t(y * 255 / (height - 1))});
    return shot;
}

// Upright strokes two pixels wide and a line high, with an antialiased
// half-tone at each side, as a short word of a small font leaves them.
Image withStrokes(Image shot, Rgb ink, int strokes)
{
    for (int s = 0; s < strokes; ++s)
        for (int y = 180; y < 192; ++y) {
            const int x = 10 + 6 * s;
            const Rgb under = shot.at(x, y);
            const Rgb half{std::uint8_t((under.r + ink.r) / 2), std::uint8_t((under.g + ink.g) / 2),
                           std::uint8_t((under.b + ink.b) / 2)};
            shot.set(x, y, half);
            shot.set(x + 1, y, ink);
            shot.set(x + 2, y, ink);
            shot.set(x + 3, y, half);
        }
    return shot;
}

Image withStrays(Image shot, Rgb ink, int strays)
{
    for (int s = 0; s < strays; ++s)
        shot.set(20 + 15 * s, 40 + 7 * s, ink);
    return shot;
}

struct Shot {
    std::string name;
    std::function<Image()> make;
    bool ink;
};

void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }

class GlyphInk : public testing::TestWithParam<Shot> {};

TEST_P(GlyphInk, IsSeenInTextAlone) { EXPECT_EQ(showsGlyphInk(GetParam().make()), GetParam().ink); }

INSTANTIATE_TEST_SUITE_P(
    Shots, GlyphInk,
    testing::Values(Shot{"blank_grey", [] { return filled(grey); }, false},
                    Shot{"title_gradient", [] { return gradient(); }, false},
                    Shot{"white_text_on_the_gradient", [] { return withStrokes(gradient(), white, 3); }, true},
                    Shot{"black_text_on_grey", [] { return withStrokes(filled(grey), black, 3); }, true},
                    // Five lone pixels make ten edges, short of a glyph's.
                    Shot{"stray_pixels_on_grey", [] { return withStrays(filled(grey), black, 5); }, false}),
    [](const testing::TestParamInfo<Shot>& info) { return info.param.name; });
} // namespace
