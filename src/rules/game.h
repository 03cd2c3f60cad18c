#pragma once

#include "rules/game_elements.h"

namespace rules {

// The Hit bar, Shape1, grows by this many twips per Hit, from a width of 1 at Hit 0.
inline constexpr double hitBarTwipsPerHit = 200;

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
    // On each jump of Timer1: the target jumps (its numbers in rules/jump.h).
    void timer1Timer();
    // On each tick of Timer2: the clock ticks, ending the game when the time
    // is up (its numbers in rules/clock.h).
    void timer2Timer();

    // Puts the target anywhere in the first placement's square (rules/jump.h):
    // at load and game end.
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
