// The game window as the benchmarks drive it, on a desktop that does nothing.
#pragma once

#include "tests/support/game_on_desktop.h"
#include "toolkit/desktop.h"

#include <string>

// A clipboard and a result box that do nothing: the benchmarks time the
// game's own work, not the desktop's.
class NullClipboard : public toolkit::Clipboard {
public:
    void clear() override {}
    void setText(const std::string&) override {}
};

class NullMessageBox : public toolkit::MessageBox {
public:
    void open(const std::string&, const std::string&) override {}
    void close() override {}
};

// The random source reads the system clock, as in the game that ships: a
// jump's figure includes that reading.
struct BenchGame : GameOnDesktop<NullClipboard, NullMessageBox> {
    BenchGame() : GameOnDesktop(1, rules::RandomSource::systemClock) {}
};
