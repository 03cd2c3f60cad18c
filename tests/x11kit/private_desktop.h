// A private X display for one test or one benchmark run: Xvfb (or, for a
// screen that changes size, Xtigervnc) on a display that it finds free
// itself, with a window manager on it when asked, as on a player's desktop;
// or weston's headless compositor with its XWayland server.  Everything it
// starts is stopped by process id when it goes.
#pragma once

#include "x11kit/child_process.h"
#include "x11kit/scratch_dir.h"
#include "x11kit/x_connection.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace x11kit {

// The desktops a test can ask for. Each X window manager runs on Xvfb with a
// light set-up of its own from the files beside this one (no panels but
// icewm's and fluxbox's own taskbars); Weston is weston's headless back end,
// whose XWayland server is the display, and so are the Wayland compositors
// after it (GNOME's and KDE's on their headless and virtual back ends, sway
// headless), each with its XWayland in a namespace of its own.
enum class WindowManager {
    None,
    Openbox,
    Xfwm4,
    Icewm,
    Fluxbox,
    Metacity,
    Fvwm,
    Mutter,
    KwinX11,
    Muffin,
    I3,
    Weston,
    MutterWayland,
    KwinWayland,
    Sway
};

// The manager's program name ("none" for none), as --wm=NAME takes it.
std::string nameOf(WindowManager manager);
std::optional<WindowManager> windowManagerNamed(const std::string& name);
// Every choice but None, for tests that run under each desktop.
const std::vector<WindowManager>& everyWindowManager();
// A Wayland compositor whose XWayland is the display.
bool isCompositor(WindowManager manager);
// Whether the desktop runs only in a private namespace (see enterPrivateDisplays).
bool needsPrivateDisplays(WindowManager manager);

// A light set-up beside the kit's sources (openbox-rc.xml, sway-config, ...).
std::string configFile(const char* name);

// Moves this process, and all it starts from then on, into a mount and
// network namespace of its own with an empty /tmp, once: there no other
// display is in use, so that compositors which try only the first few
// display numbers find one free. Needs root; call it before making any
// scratch directory under /tmp. Throws std::runtime_error when it cannot.
void enterPrivateDisplays();

struct DesktopOptions {
    int width = 1024;
    int height = 768;
    int dpi = 0;    // 0 leaves it to the X server
    int depth = 24; // bits per pixel of the screen (Xvfb)
    WindowManager windowManager = WindowManager::None;
    bool resizableScreen = false; // Xtigervnc in place of Xvfb: its screen takes new sizes through RandR
    // weston only: its X11 back end, in a window on a private Xvfb whose
    // pointer and keyboard give it a seat, in place of the headless back end,
    // which has none (and whose X bridge falls over at the first clipboard).
    bool westonOnXvfb = false;
    // mutter, kwin_wayland and sway only: their windowed back ends, in a
    // window over the whole of a private Xvfb whose pointer and keyboard are
    // their seat, so that clicks on the Xvfb reach their clients as a
    // player's do; the screen's pixels are the compositor's.
    bool nestedOnXvfb = false;
    std::filesystem::path logDir; // where the server's and the manager's logs go
};

class PrivateDesktop {
public:
    // The X server of a desktop whose screen can be resized.
    static constexpr const char* resizableServer = "Xtigervnc";

    // Returns once the display answers and, with a window manager, once that
    // takes windows in. Throws std::runtime_error, with what the server and
    // the manager logged, when three set-ups in a row fail.
    explicit PrivateDesktop(DesktopOptions options);

    // The programs a desktop of this kind runs; empty when all are installed.
    static std::vector<std::string> missingTools(WindowManager manager);

    const std::string& display() const { return display_; }
    // The X server's own process, for a test that stops it to see who waits.
    pid_t serverPid() const { return server_->pid(); }
    // The Xvfb that the compositor's window lies on (westonOnXvfb,
    // nestedOnXvfb); empty otherwise.
    const std::string& hostDisplay() const { return hostDisplay_; }
    // The compositor's Wayland socket as a full path (WAYLAND_DISPLAY takes
    // one); empty on an X window manager's desktop.
    const std::string& waylandDisplay() const { return waylandDisplay_; }
    XConnection& x() { return *x_; }

private:
    void setUp();
    void startServer();
    void startWeston();
    void startCompositor();
    Launch compositorLaunch();
    void findXWaylandDisplay();
    void openXWaylandToThisUser();
    void connect(const std::string& serverLog);
    void startWindowManager();
    void startSessionBus();
    void waitUntilManaged(const std::string& serverLog);
    Environment managerEnvironment() const;
    std::string log(const std::string& name) const;

    DesktopOptions options_;
    bool privateDisplays_; // this process went into a namespace of its own first
    // The manager's own HOME, configuration and runtime directory, so that
    // nothing of this machine's user is read or changed.
    ScratchDir home_{"x11kit-home"};
    std::string display_;
    std::string hostDisplay_;
    std::string waylandDisplay_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<XConnection> x_;
    std::unique_ptr<ChildProcess> sessionBus_;    // for the settings of xfwm4 and the big desktops
    std::unique_ptr<ChildProcess> windowManager_; // the compositor, when one is the desktop
};

} // namespace x11kit
