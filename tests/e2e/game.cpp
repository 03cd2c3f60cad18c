#include "tests/e2e/game.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

using namespace std::chrono_literals;
using namespace x11kit;

std::string Game::binary()
{
    const char* path = std::getenv("GAME_BINARY");
    if (!path || !*path)
        throw std::runtime_error("GAME_BINARY does not name the game to test (ctest sets it)");
    return path;
}

Game::Game(Desktop& desktop, std::vector<std::string> wrapper) : desktop_(desktop)
{
    Launch launch;
    launch.argv = std::move(wrapper);
    launch.argv.push_back(binary());
    launch.environment = desktop.environment();
    launch.output = desktop.dir() / "game.out";
    launch.errors = desktop.dir() / "game.err";
    process_ = std::make_unique<ChildProcess>(launch);
}

Game::~Game()
{
    // Under a wrapper the game is the wrapper's child: end the game first.
    if (programPid_ && *programPid_ != process_->pid() && process_->running()) {
        kill(*programPid_, SIGTERM);
        process_->waitForExit(3s);
    }
}

std::optional<int> Game::waitForExit(std::chrono::milliseconds timeout) { return process_->waitForExit(timeout); }

std::string Game::errors() const
{
    std::ifstream file(desktop_.dir() / "game.err");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<WindowId> Game::windowsTitled(const std::string& title)
{
    XConnection& x = desktop_.x();
    std::vector<WindowId> found;
    for (const WindowId window : x.managedWindows())
        if (x.name(window) == title && x.viewable(window))
            found.push_back(window);
    return found;
}

std::optional<WindowId> Game::waitForWindow(const std::string& title, std::chrono::milliseconds timeout,
                                            const std::vector<WindowId>& besides)
{
    std::optional<WindowId> found;
    waitUntil(
        [&] {
            for (const WindowId window : windowsTitled(title))
                if (std::find(besides.begin(), besides.end(), window) == besides.end())
                    found = window;
            return found.has_value();
        },
        timeout, 2ms);
    return found;
}

WindowId Game::waitForTitleScreen()
{
    const auto title = waitForWindow(gameTitle, 15s);
    if (!title)
        throw std::runtime_error("the title screen did not appear");
    programPid_ = desktop_.x().pid(*title);
    return *title;
}

WindowId Game::start(WindowId titleScreen, Pointer pointer)
{
    // A click that reaches the title screen unloads it at once.  A window
    // manager busy bringing the title screen in (kwin under a full test run)
    // may let the first click pass it by: while the title screen is still
    // there and no game window came, click again.
    constexpr int attempts = 5;
    std::optional<WindowId> window;
    const auto titleThere = [&] {
        const std::vector<WindowId> shown = windowsTitled(gameTitle);
        return std::find(shown.begin(), shown.end(), titleScreen) != shown.end();
    };
    for (int attempt = 0; attempt < attempts && !window; ++attempt) {
        if (attempt == 0 || titleThere()) {
            clickedAt_ = Clock::now();
            // Bare at any time: the title's box covers the top corner early
            // in its slide, and the credit and contact lines lie further
            // right and higher.
            if (pointer == Pointer::Moved)
                click(titleScreen, {5, 200});
            else
                desktop_.xdotool({"click", "1"});
        }
        window = waitForWindow(gameTitle, 2s, {titleScreen});
    }
    if (!window)
        throw std::runtime_error("no game window after a click on the title screen");
    shownAt_ = Clock::now();
    return *window;
}

std::optional<WindowId> Game::waitForResultBox(std::chrono::milliseconds timeout)
{
    return waitForWindow(resultTitle, timeout);
}

void Game::pressReturn(WindowId box)
{
    // A real key press and release on the focused box: a key sent to the
    // window alone would leave Return held once the box has gone.  A box that
    // has only just opened ignores keys for a moment, so a player who sees
    // it still there presses again.
    for (int press = 0; press < 20 && desktop_.x().viewable(box); ++press) {
        desktop_.xdotool({"windowactivate", "--sync", std::to_string(box), "key", "Return"});
        if (waitUntil([&] { return !desktop_.x().viewable(box); }, 250ms, 2ms))
            return;
    }
}

Image Game::shot(WindowId window)
{
    auto image = desktop_.x().capture(window);
    if (!image)
        throw std::runtime_error("cannot take a screenshot of window " + std::to_string(window));
    return std::move(*image);
}

void Game::click(WindowId window, x11kit::Point at, int times, int delayMs)
{
    const auto area = desktop_.x().clientArea(window);
    if (!area)
        throw std::runtime_error("the window to click has gone");
    desktop_.xdotool({"mousemove", std::to_string(area->x + at.x), std::to_string(area->y + at.y), "click", "--repeat",
                      std::to_string(times), "--delay", std::to_string(delayMs), "1"});
}

} // namespace e2e
