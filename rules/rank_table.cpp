/*
 * Turns a streak into a caption, size and colour by table lookup and shows them on a label.
 */
#include "rules/rank_table.h"

#include <array>

namespace rules {

namespace {
struct Row {
    std::int32_t above;
    Rank rank;
};
using toolkit::RGB;
// Must stay in descending order, as the first match wins. Bounds are exclusive: 21 takes the first
// row, 20 the second, 1 none.
const std::array rows{
    Row{20, {"神震", 48, RGB(255, 0, 0)}},   Row{15, {"龍震", 36, RGB(255, 255, 0)}},
    Row{10, {"鬼震", 28, RGB(255, 255, 255)}}, Row{8, {"達震", 24, RGB(255, 0, 255)}},
    Row{5, {"激連打", 20, RGB(0, 255, 255)}},  Row{3, {"連打", 16, RGB(0, 255, 0)}},
    Row{1, {"単打", 11, RGB(0, 0, 255)}},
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
        // Font size and colour keep their last values.
        kome.setCaption("");
    }
}

} // namespace rules
