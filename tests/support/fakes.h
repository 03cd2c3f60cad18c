// Stand-ins for the desktop in the tests on bare elements: a clipboard that
// records, a result box the test closes, and the game window on them.
#pragma once

#include "tests/support/game_on_desktop.h"
#include "toolkit/desktop.h"

#include <functional>
#include <string>
#include <vector>

// A clipboard that remembers what it was given.
class FakeClipboard : public toolkit::Clipboard {
public:
    std::vector<std::string> calls; // "clear" or the text set
    std::string text;

    void clear() override
    {
        calls.push_back("clear");
        text.clear();
    }
    void setText(const std::string& utf8) override
    {
        calls.push_back(utf8);
        text = utf8;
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
    int closed = 0; // close() calls, open or not

    void open(const std::string& text, const std::string& title) override
    {
        shown.push_back({text, title});
        if (whileOpen)
            whileOpen();
    }
    void close() override { ++closed; }
};

// The game window on bare elements, with the fakes above for its clipboard
// and result box.
using GameSetup = GameOnDesktop<FakeClipboard, ScriptedMessageBox>;
