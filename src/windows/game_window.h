#pragma once

#include "rules/game.h"
#include "toolkit/controls.h"
#include "toolkit/program.h"
#include "toolkit/screen.h"
#include "toolkit/timer.h"
#include "toolkit/window.h"

namespace windows {

// Form1, the game window: every element with its design values, and its
// events bound to the rules.  Plain elements: a view shows them, if any.
class GameWindow {
public:
    struct Desktop {
        const toolkit::Screen& screen;
        toolkit::Clipboard& clipboard;
        toolkit::MessageBox& messageBox;
        rules::RandomSource& random;
    };

    // The target jumps this often (Timer1).
    static constexpr int jumpIntervalMs = 1500;
    // The game clock ticks this often (Timer2).
    static constexpr int clockIntervalMs = 100;

    GameWindow(toolkit::Program& program, Desktop desktop);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    toolkit::Window form1;
    // Bottom to top, as they are drawn; the picture boxes lie above them all.
    toolkit::Label label1;        // "Hit"
    toolkit::Shape shape1;        // Hit bar
    toolkit::Label label2;        // Hit counter
    toolkit::Shape shape2;        // time bar
    toolkit::Label label3;        // "Time"
    toolkit::Label label4;        // score text
    toolkit::Label label5;        // small Hit text beside the target
    toolkit::Label label6;        // gain of the last click
    toolkit::Label lk;            // "LuckyMove"
    toolkit::Label kome;          // rank word
    toolkit::PictureBox picture1; // the target
    toolkit::PictureBox picture2; // hidden holders of the faces
    toolkit::PictureBox picture3;
    toolkit::PictureBox picture4;
    toolkit::PictureBox picture5;
    toolkit::Timer timer1; // jump of the target
    toolkit::Timer timer2; // game clock

    rules::Game& game() { return game_; }

private:
    const toolkit::Screen& screen_;
    rules::Game game_;
};

} // namespace windows
