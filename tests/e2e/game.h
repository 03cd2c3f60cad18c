#pragma once

#include "tests/e2e/desktop.h"
#include "tests/e2e/game_screen.h"

#include "rules/clock.h"
#include "rules/result_text.h"
#include "windows/game_name.h"
#include "windows/game_window.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The game's clocks as a player's watch sees them: the face jumps every
// jumpPeriod, and a game lasts gameLength (27.9 s) of clock ticks.
inline constexpr std::chrono::milliseconds jumpPeriod{windows::GameWindow::jumpIntervalMs};
inline constexpr std::chrono::milliseconds tickPeriod{windows::GameWindow::clockIntervalMs};
inline constexpr std::chrono::duration<double> gameLength = rules::ticksPerGame * tickPeriod;

// The titles the game's windows are found by.
inline const std::string gameTitle = windows::gameName;
inline const std::string resultTitle{rules::resultBoxTitle};

// The built game, running on a test desktop, and what a player does with it.
class Game {
public:
    // `wrapper` goes in front of the game's command line (a tracer, say).
    explicit Game(Desktop& desktop, std::vector<std::string> wrapper = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The binary under test, handed to the tests by the build.
    static std::string binary();

    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    std::string errors() const;

    // Viewable windows of the game with this title.
    std::vector<x11kit::WindowId> windowsTitled(const std::string& title);
    std::optional<x11kit::WindowId> waitForWindow(const std::string& title, std::chrono::milliseconds timeout,
                                                  const std::vector<x11kit::WindowId>& besides = {});
    x11kit::WindowId waitForTitleScreen();
    // Where the clicks on the title screen land: near its bottom-left
    // corner, or where the pointer rests, for an X server whose pointer a
    // test cannot move (weston's XWayland keeps it at the screen's centre,
    // on the bare title screen, and learns what lies under it only a moment
    // after the window maps).
    enum class Pointer { Moved, Resting };
    // Clicks the bare title screen and waits for the game window, noting
    // when the click was sent and when the window was mapped: the game's
    // clocks started between the two.
    x11kit::WindowId start(x11kit::WindowId titleScreen, Pointer pointer = Pointer::Moved);
    x11kit::Clock::time_point startClickedAt() const { return clickedAt_; }
    x11kit::Clock::time_point gameWindowShownAt() const { return shownAt_; }
    std::optional<x11kit::WindowId> waitForResultBox(std::chrono::milliseconds timeout);
    // Closes the result box with Return, as a player at the keyboard would,
    // pressing again while the box still stands.
    void pressReturn(x11kit::WindowId box);

    x11kit::Image shot(x11kit::WindowId window);
    // Moves the pointer to a point of the window's client area and clicks there.
    void click(x11kit::WindowId window, x11kit::Point at, int times = 1, int delayMs = 10);

private:
    Desktop& desktop_;
    std::unique_ptr<x11kit::ChildProcess> process_;
    std::optional<pid_t> programPid_; // the game's own process, which a wrapper starts
    x11kit::Clock::time_point clickedAt_{};
    x11kit::Clock::time_point shownAt_{};
};

} // namespace e2e
