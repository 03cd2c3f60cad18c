// A private X display for one test or one benchmark run: Xvfb (or, for a
// screen that changes size, Xtigervnc) on a display that it finds free
// itself, and openbox on it when asked, as on a player's desktop. Everything it starts is stopped by process id when it
// goes.
#pragma once

#include "tests/support/x11/child_process.h"
#include "tests/support/x11/x_connection.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace x11kit {

struct DesktopOptions {
    int width = 1024;
    int height = 768;
    int dpi = 0;                  // 0 leaves it to Xvfb
    bool windowManager = false;   // openbox, set up by openbox-rc.xml beside this file
    bool resizableScreen = false; // Xtigervnc in place of Xvfb: its screen takes new sizes through RandR
    std::filesystem::path logDir; // where xvfb.log and openbox.log go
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
    static std::vector<std::string> missingTools(bool windowManager);

    const std::string& display() const { return display_; }
    XConnection& x() { return *x_; }

private:
    void setUp();
    void startServer();
    void connect();
    void startWindowManager();
    std::string log(const char* name) const;

    DesktopOptions options_;
    std::string display_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<XConnection> x_;
    std::unique_ptr<ChildProcess> windowManager_;
};

} // namespace x11kit
