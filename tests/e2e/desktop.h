#pragma once

#include "tests/support/x11/child_process.h"
#include "tests/support/x11/clock.h"
#include "tests/support/x11/x_connection.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// The harness speaks the X test kit's words as its own.
using namespace x11kit;

// A directory of the test's own, removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct ScreenSize {
    int width = 1024;
    int height = 768;
};

// A private X display (Xvfb) with a light window manager (openbox), as a
// player's desktop would be, for one test. Everything it starts is stopped by
// process id when it goes.
class Desktop {
public:
    explicit Desktop(ScreenSize size = {});

    // The programs a desktop test drives; empty when all are installed.
    static std::vector<std::string> missingTools();

    const std::string& display() const { return display_; }
    const std::filesystem::path& dir() const { return scratch_.path(); }
    XConnection& x() { return *x_; }
    // What a program started on this desktop sees: this display, a private
    // runtime directory like a session's, and nothing that would send it
    // elsewhere (Wayland, a session bus, Qt scaling).
    Environment environment() const;

    // Runs xdotool to its end; the actions are its command line.
    void xdotool(const std::vector<std::string>& actions);
    // The CLIPBOARD selection as text; empty when nobody owns it.
    std::string clipboard();

private:
    void setUp(ScreenSize size);

    ScratchDir scratch_;
    std::string display_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<XConnection> x_;
    std::unique_ptr<ChildProcess> windowManager_;
};

} // namespace e2e
