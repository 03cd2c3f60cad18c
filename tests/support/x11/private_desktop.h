// A private X display for one test or one benchmark run: Xvfb on a display
// that it finds free itself, and openbox on it when asked, as on a player's
// desktop. Everything it starts is stopped by process id when it goes.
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
    int depth = 24;               // bits per pixel of the screen
    bool windowManager = false;   // openbox, set up by openbox-rc.xml beside this file
    std::filesystem::path logDir; // where xvfb.log and openbox.log go
};

class PrivateDesktop {
public:
    // Returns once the display answers and, with a window manager, once that
    // takes windows in. Throws std::runtime_error, with what the server and
    // the manager logged, when three set-ups in a row fail.
    explicit PrivateDesktop(DesktopOptions options);

    // The programs a desktop of this kind runs; empty when all are installed.
    static std::vector<std::string> missingTools(bool windowManager);

    const std::string& display() const { return display_; }
    // The X server's own process, for a test that stops it to see who waits.
    pid_t serverPid() const { return server_->pid(); }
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
