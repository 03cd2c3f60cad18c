#pragma once

#include <chrono>

namespace app {

// How long the result box takes no press and no key after it appears: long
// enough for a player to see it and stop a run of clicks (a reaction takes a
// quarter of a second, stopping a hand in mid-run as long again), short
// enough to go unnoticed by one who reads the box before pressing OK.
inline constexpr std::chrono::milliseconds resultBoxSettleTime{500};

} // namespace app
