#pragma once

#include "rules/game_elements.h"

namespace rules {

// The rules of one game after another in the game window, one handler per
// event.  The handlers read and write the elements directly: the window's
// elements are the game's memory, as much as the variables in state().
class Game {
public:
    explicit Game(GameElements elements) : e_(elements) {}

    // Window load, after the window has been centred.
    void formLoad();
    // A click on the target.
    void picture1Click();
    // Every 1500 ms: the target jumps.
    void timer1Timer();
    // Every 100 ms: the clock ticks, ending the game when the time is up.
    void timer2Timer();

    // Puts the target anywhere in a 5800-twip square: at load and game end.
    void firstPlacement();
    // Reports the finished game and starts the next one.
    void gameEnd();

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }

private:
    double hit() const;
    void setHit(double value);
    double score() const;
    void setScore(double value);
    void showHit();

    GameElements e_;
    GameState state_;
};

} // namespace rules
