#pragma once

#include "rules/random_source.h"
#include "toolkit/controls.h"
#include "toolkit/desktop.h"
#include "toolkit/timer.h"
#include "toolkit/window.h"

namespace rules {

// What the rules need of the game window: its elements by their design
// names, and the desktop services and the random source.  The game window
// builds the real one; tests build one from bare elements and fakes.
struct GameElements {
    toolkit::Window& form1;        // its Tag holds the score
    toolkit::PictureBox& picture1; // the target; its Tag holds the Hit
    toolkit::PictureBox& picture2; // hidden holders of the faces
    toolkit::PictureBox& picture3;
    toolkit::PictureBox& picture4;
    toolkit::PictureBox& picture5;
    toolkit::Label& label2; // Hit counter
    toolkit::Label& label4; // score text
    toolkit::Label& label5; // small Hit text that follows the target
    toolkit::Label& label6; // gain of the last click
    toolkit::Label& kome;   // rank word
    toolkit::Label& lk;     // "LuckyMove"
    toolkit::Shape& shape1; // Hit bar
    toolkit::Shape& shape2; // time bar
    toolkit::Timer& timer1; // jump; its Tag keeps the last result text
    toolkit::Timer& timer2; // game clock
    toolkit::Clipboard& clipboard;
    toolkit::MessageBox& messageBox;
    RandomSource& random;
};

// The game's variables; the score and the Hit live in Tags.
struct GameState {
    std::int32_t clickCount = 0;
    std::int32_t bestHit = 0;
    std::int32_t hitAtJump = 0;
    std::int32_t peakHitSinceJump = 0;
    std::int32_t prevJumpLeft = 0; // twips
    std::int32_t prevJumpTop = 0;

    // The Hit gained on the target's current spot.
    std::int32_t streak() const { return peakHitSinceJump - hitAtJump; }
};

} // namespace rules
