#pragma once

#include <functional>
#include <string>

namespace app {

// Decides before Qt starts which display to use, so that a missing display
// gives one clear line instead of Qt's abort.
class DisplayCheck {
public:
    enum class Plan {
        Xcb,       // an X server answers: use it, also under Wayland (XWayland)
        LeaveToQt, // another platform was asked for, or Wayland alone is there
        NoDisplay, // nothing to show the windows on
    };

    struct Environment {
        std::string qpaPlatform;    // QT_QPA_PLATFORM
        std::string display;        // DISPLAY
        std::string waylandDisplay; // WAYLAND_DISPLAY
    };

    // What can be found out about the machine, asked only when it matters.
    struct Probes {
        std::function<bool()> xServerAnswers; // an X server takes a connection at DISPLAY
        std::function<bool()> waylandPlugin;  // Qt's Wayland platform is installed
    };

    static Environment fromProcess();
    static Probes machine();

    static Plan plan(const Environment& env, const Probes& probes);
    static std::string noDisplayMessage(const Environment& env);
};

} // namespace app
