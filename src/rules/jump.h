#pragma once

// The design numbers of the target's jump (Timer1) and of its first
// placement, in twips of the game window.
namespace rules {

// The target's left lands in [0, jumpSpanLeft).
inline constexpr double jumpSpanLeft = 2000;
// The target's top lands in [jumpMarginTop, jumpMarginTop + jumpSpanTop).
inline constexpr double jumpSpanTop = 1800;
// Keeps the target below the score text: it lands in [200, 2000) down, above the Hit bar.
inline constexpr double jumpMarginTop = 200;

// Label5, the small Hit text, follows the target at these offsets.
inline constexpr float hitTextOffsetLeft = 500;
inline constexpr float hitTextOffsetTop = -100;

// LK ("LuckyMove") stands this far from the target, both left and up.
inline constexpr float luckyMoveOffset = -240;
// Square twips: a jump shorter than about 632 twips shows LuckyMove.
inline constexpr double luckyMoveLimit = 400000;

// The first placement, at window load and game end, puts the target anywhere
// in a square this wide: off the client area too.
inline constexpr double firstPlacementSpan = 5800;

} // namespace rules
