#pragma once

#include "toolkit/color.h"
#include "toolkit/controls.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rules {

// A rank word for the Hit gained on one spot of the target.
struct Rank {
    std::string_view caption;
    float fontSize; // points
    toolkit::Color color;
};

// The rank for a streak, or none for a streak of 1 or less.
std::optional<Rank> rankFor(std::int32_t streak);

// Shows the rank word in kome: size, colour, then caption; with no rank only
// the caption is cleared and the label keeps the look of the last word.
void showRank(toolkit::Label& kome, std::int32_t streak);

} // namespace rules
