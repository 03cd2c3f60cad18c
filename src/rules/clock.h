#pragma once

// The design numbers of the game clock (Timer2) and its time bar, Shape2, in
// twips of the game window.
namespace rules {

// The time bar's width when a game starts.
inline constexpr float timeBarFullWidth = 2800.0f;
// Each tick of the clock takes this much off the bar.
inline constexpr float timeBarDrainPerTick = 10.0f;
// A game ends when the bar is this narrow or narrower.
inline constexpr float timeBarEndWidth = 10.0f;

// The ticks a game lasts: the one that brings the bar down to its end width ends it.
inline constexpr int ticksPerGame = int((timeBarFullWidth - timeBarEndWidth) / timeBarDrainPerTick);
static_assert(timeBarFullWidth - ticksPerGame * timeBarDrainPerTick == timeBarEndWidth,
              "the drain must reach the end width exactly, or a game lasts one tick more");

} // namespace rules
