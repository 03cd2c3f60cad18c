#pragma once

#include "toolkit/controls.h"

// The fonts the windows ask for by name; the platform maps them onto the
// proportional Japanese fonts that are installed.
namespace windows::fonts {
inline constexpr const char* gothic = "ＭＳ Ｐゴシック";
inline constexpr const char* mincho = "ＭＳ Ｐ明朝";

inline toolkit::Font font(const char* name, float points, bool bold = false, bool italic = false)
{
    return {name, points, bold, italic};
}
// No font of its own: the label takes the toolkit's default (a 9-point Gothic).
inline toolkit::Font windowDefault() { return {"", 9, false, false}; }
} // namespace windows::fonts
