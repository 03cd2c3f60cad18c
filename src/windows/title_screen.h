#pragma once

#include "toolkit/controls.h"
#include "toolkit/program.h"
#include "toolkit/screen.h"
#include "toolkit/timer.h"
#include "toolkit/window.h"

#include <functional>

namespace windows {

// Form2, the borderless title screen: a blue gradient, the title sliding in
// from the top, then Start and End.
class TitleScreen {
public:
    // The title slides down a step this often (Timer1).
    static constexpr int slideIntervalMs = 100;
    // Each step moves the title this far down, in the window's scale.
    static constexpr float slideStep = 20;
    // The slide stops once the title's top is past this, in the window's scale.
    static constexpr float slideStopTop = 100;

    TitleScreen(toolkit::Program& program, const toolkit::Screen& screen);

    // Start opens the game window through this, then closes the title screen.
    std::function<void()> showGame;

    toolkit::Window form2;
    // Bottom to top, as they are drawn.
    toolkit::Label label1; // the title, sliding down
    toolkit::Label label2; // credit line
    toolkit::Label label3; // "スタート"
    toolkit::Label label4; // contact line
    toolkit::Label label5; // "終わる"
    toolkit::Timer timer1; // the title slide

    void formLoad();
    void timer1Timer();
    void start();
    void end();

private:
    void drawGradient();

    const toolkit::Screen& screen_;
};

} // namespace windows
