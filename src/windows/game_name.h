#pragma once

namespace windows {

// The game's name: both windows' captions and the title screen's title.
inline constexpr const char* gameName = "ポロネッタ";

} // namespace windows
