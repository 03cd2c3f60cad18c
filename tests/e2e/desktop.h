#pragma once

#include "x11kit/child_process.h"
#include "x11kit/clock.h"
#include "x11kit/private_desktop.h"
#include "x11kit/scratch_dir.h"
#include "x11kit/x_connection.h"

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// A private X display (Xvfb) with a light window manager (openbox unless a
// test asks for another desktop), as a player's desktop would be, for one
// test: the kit's private desktop, with the tools that drive it. Everything it starts is stopped by process id
// when it goes.
class Desktop {
public:
    // The kit's desktop of these options; the logs go to the desktop's own
    // folder whatever the options say.
    explicit Desktop(x11kit::DesktopOptions options);
    // The kit's desktop with openbox, as most tests want it.
    Desktop() : Desktop(withOpenbox()) {}

    // The programs a desktop test drives; empty when all are installed.
    static std::vector<std::string> missingTools(x11kit::WindowManager manager = x11kit::WindowManager::Openbox);

    const std::string& display() const { return desktop_.display(); }
    // The Xvfb under a weston desktop that runs on one; empty otherwise.
    const std::string& hostDisplay() const { return desktop_.hostDisplay(); }
    // The compositor's Wayland socket; empty on an X window manager's desktop.
    const std::string& waylandDisplay() const { return desktop_.waylandDisplay(); }
    const std::filesystem::path& dir() const { return scratch_.path(); }
    x11kit::XConnection& x() { return desktop_.x(); }
    // What a program started on this desktop sees: this display, a private
    // runtime directory like a session's, and nothing that would send it
    // elsewhere (Wayland, a session bus, Qt scaling).
    x11kit::Environment environment() const;

    // Runs xdotool to its end; the actions are its command line.
    void xdotool(const std::vector<std::string>& actions);
    // Runs swaymsg on a sway desktop and returns what it printed.
    std::string swaymsg(const std::vector<std::string>& arguments);
    // The CLIPBOARD selection as text; empty when nobody owns it.
    std::string clipboard();
    // Gives a resizable screen a new size through RandR, as a player who
    // plugs in a larger monitor would.
    void resizeScreen(int width, int height);

private:
    static x11kit::DesktopOptions withOpenbox()
    {
        x11kit::DesktopOptions options;
        options.windowManager = x11kit::WindowManager::Openbox;
        return options;
    }

    // A compositor's namespace comes before the scratch folder, which it would hide.
    bool privateDisplays_;
    x11kit::ScratchDir scratch_{"poronetta-e2e"};
    x11kit::PrivateDesktop desktop_;
};

} // namespace e2e
