#pragma once

#include "screens/windows/game_window.h"
#include "rules/random_source.h"
#include "screens/toolkit/desktop.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A clipboard that remembers what it was given, or refuses like one that
// another program holds on to.
class FakeClipboard : public toolkit::Clipboard {
public:
    bool failing = false;
    std::vector<std::string> calls; // "clear" or the text set
    std::string text;

    void clear() override
    {
        refuseIfFailing();
        calls.push_back("clear");
        text.clear();
    }
    void setText(const std::string& utf8) override
    {
        refuseIfFailing();
        calls.push_back(utf8);
        text = utf8;
    }

private:
    void refuseIfFailing() const
    {
        if (failing)
            throw std::runtime_error("clipboard unavailable");
    }
};

// A message box that the test closes at once, optionally doing something
// while it is "open" (as a player or a timer would).
class ScriptedMessageBox : public toolkit::MessageBox {
public:
    struct Shown {
        std::string text, title;
    };
    std::vector<Shown> shown;
    std::function<void()> whileOpen;

    void open(const std::string& text, const std::string& title) override
    {
        shown.push_back({text, title});
        if (whileOpen)
            whileOpen();
    }
};

// A clock the test moves by hand.
struct VirtualClock {
    std::uint64_t now = 1'000'000;
    rules::RandomSource::Clock reader()
    {
        return [this] { return now; };
    }
};

// The game window on bare elements, with a 1920 x 1080 screen.
struct GameSetup {
    toolkit::Program program;
    toolkit::Screen screen{1920 * 15, 1080 * 15};
    FakeClipboard clipboard;
    ScriptedMessageBox box;
    VirtualClock clock;
    rules::RandomSource random;
    windows::GameWindow window;

    explicit GameSetup(std::uint64_t seed = 1)
        : random(seed, clock.reader()), window(program, {screen, clipboard, box, random})
    {
    }
    rules::Game& game() { return window.game(); }
    rules::GameState& state() { return window.game().state(); }
};
