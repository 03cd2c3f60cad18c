/*
 * Turns a streak into a rank word through a table of thresholds and puts that word on a label.
 */
#include "rules/rank_table.h"

#include <array>

namespace rules {

namespace {
struct Row {
    std::int32_t above;
    Rank rank;
};
using namespace toolkit::colors;
// Highest threshold first, because rankFor takes the first row exceeded: a streak of 9 fails 20,
// 15 and 10 and stops at 8, 達震.
const std::array rows{
    Row{20, {"神震", 48, red}},    Row{15, {"龍震", 36, yellow}}, Row{10, {"鬼震", 28, white}},
    Row{8, {"達震", 24, magenta}}, Row{5, {"激連打", 20, cyan}},  Row{3, {"連打", 16, green}},
    Row{1, {"単打", 11, blue}},
};
} // namespace

std::optional<Rank> rankFor(std::int32_t streak)
{
    for (const Row& row : rows)
        if (streak > row.above)
            return row.rank;
    return std::nullopt;
}

void showRank(toolkit::Label& kome, std::int32_t streak)
{
    if (const auto rank = rankFor(streak)) {
        kome.setFontSize(rank->fontSize);
        kome.setForeColor(rank->color);
        kome.setCaption(std::string(rank->caption));
    } else {
        kome.setCaption("");
    }
}

} // namespace rules
