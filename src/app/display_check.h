#pragma once

#include "app/display_probes.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace app {

// Decides before Qt starts which platform shows the windows, so that a
// display that is missing, silent or unfit gives one clear line instead of
// Qt's abort, a wait without end or a flood of warnings.
class DisplayCheck {
public:
    // How long a display may take to answer a new connection.
    static constexpr std::chrono::seconds answerLimit{10};
    // The game paints in true colour; on fewer bits per pixel nothing shows.
    static constexpr int minimumDepth = 16;

    struct Environment {
        std::string qpaPlatform;    // QT_QPA_PLATFORM
        std::string display;        // DISPLAY
        std::string waylandDisplay; // WAYLAND_DISPLAY
        std::string runtimeDir;     // XDG_RUNTIME_DIR
    };

    using Answer = DisplayAnswer;
    using XAnswer = XServerAnswer;

    // What can be found out about the machine, asked only when it matters.
    struct Probes {
        std::function<XAnswer()> xServer;                            // at DISPLAY
        std::function<Answer(const std::string& socket)> compositor; // a Wayland socket
        std::function<bool()> waylandPlugin;                         // Qt's Wayland platform is installed
    };

    struct Plan {
        // What QT_QPA_PLATFORM becomes; empty when nothing can show a window.
        std::string platform;
        // The one line that says why, when nothing can.
        std::string refusal;
    };

    static Environment fromProcess();
    static Probes machine(const Environment& env);

    static Plan plan(const Environment& env, const Probes& probes);
    // Where a Wayland client connects; empty when it cannot be known.
    static std::string waylandSocket(const Environment& env);
    // The line for a platform that Qt could not start after all.
    static std::string platformFailure(const std::string& platform);
};

} // namespace app
