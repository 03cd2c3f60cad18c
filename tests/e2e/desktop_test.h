#pragma once

#include "tests/e2e/desktop.h"
#include "tests/e2e/game.h"
#include "tests/e2e/game_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Time spans as the timing checks read them, in seconds.
using Seconds = std::chrono::duration<double>;

// A fresh desktop with the game started on it, for one test. Skips only when
// a program that drives the desktop is not installed.
class DesktopTest : public testing::Test {
protected:
    void SetUp() override;
    // What runs in front of the game (a tracer); nothing by default.
    virtual std::vector<std::string> wrapper() const { return {}; }
    virtual std::vector<std::string> extraTools() const { return {}; }
    // The desktop the game runs on; openbox unless a test asks for another.
    virtual x11kit::WindowManager windowManager() const { return x11kit::WindowManager::Openbox; }
    // The rest of the desktop: its screen and its server (a resizable screen
    // for Desktop::resizeScreen, say); the kit's defaults unless a test asks.
    virtual x11kit::DesktopOptions desktopOptions() const { return {}; }

    // Keeps a screenshot beside the test's results when a check about it fails.
    void keepShot(const x11kit::Image& shot, const std::string& what) const;
    // The face after its first jump, or nothing if it did not jump in time:
    // its first sighting away from where the window's first frame showed it
    // (or from nowhere, the first placement may lie off the window).
    // `at` gets the moment the jump was seen.
    std::optional<x11kit::Face> waitForFirstJump(x11kit::WindowId window, x11kit::Clock::time_point* at = nullptr);
    // The face after its next jump away from `from`, or nothing if it did not
    // jump in time; `at` gets the moment the jump was seen.
    std::optional<x11kit::Face> waitForJump(x11kit::WindowId window, const std::optional<x11kit::Face>& from,
                                            x11kit::Clock::time_point* at = nullptr,
                                            std::chrono::milliseconds timeout = std::chrono::milliseconds(2500));
    // Moves the result box off the game window so that the window can be read.
    void moveAside(x11kit::WindowId box, x11kit::WindowId window);

    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<Game> game;
};

// A desktop test that has already pressed Start.
class GameWindowTest : public DesktopTest {
protected:
    void SetUp() override;

    x11kit::WindowId titleScreen = 0;
    x11kit::WindowId window = 0;
};

bool contains(const std::vector<std::string>& names, const std::string& name);

} // namespace e2e
