// The game window on a desktop of the test's choosing, on the test screen: the
// one fixture of the unit tests, the widget tests and the benchmarks.
#pragma once

#include "tests/support/test_screen.h"

#include "rules/random_source.h"
#include "windows/game_window.h"

#include <cstdint>
#include <utility>

// A clock the test moves by hand.
struct VirtualClock {
    std::uint64_t now = 1'000'000;
    rules::RandomSource::Clock reader()
    {
        return [this] { return now; };
    }
};

// The game window with the clipboard and the result box given as types, on
// the test screen.  Its random source reads the virtual clock unless given
// another clock; the window is made, not yet shown.
template <class ClipboardType, class MessageBoxType>
class GameOnDesktop {
public:
    explicit GameOnDesktop(std::uint64_t seed = 1, rules::RandomSource::Clock randomClock = {})
        : random(seed, randomClock ? std::move(randomClock) : clock.reader()),
          window(program, {screen, clipboard, box, random})
    {
    }

    toolkit::Program program;
    toolkit::Screen screen = testScreen();
    ClipboardType clipboard;
    MessageBoxType box;
    VirtualClock clock;
    rules::RandomSource random;
    windows::GameWindow window;

    rules::Game& game() { return window.game(); }
    rules::GameState& state() { return window.game().state(); }
};
