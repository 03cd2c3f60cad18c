#pragma once

namespace toolkit {

// A twip is 1/1440 inch: 15 of them make one pixel at 96 dots per inch.
inline constexpr float twipsPerPixel = 15.0f;

constexpr float pixelsToTwips(float px) { return px * twipsPerPixel; }

} // namespace toolkit
