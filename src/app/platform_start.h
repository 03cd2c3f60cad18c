#pragma once

#include <QApplication>

#include <memory>
#include <string>

namespace app {

// Makes the QApplication on the platform the display check chose. While Qt
// starts, what it says is held back and handed on only once it has started:
// a platform that fails after all ends the program with one line and status
// 1 instead of Qt's abort. Without XDG_RUNTIME_DIR, Qt's look for a sandbox
// in the runtime folder finds no folder, rather than Qt making one in TMPDIR
// and warning about it. A platform that starts without a screen gives the
// one line too, and no application. `argc` and `argv` must outlive the
// application.
std::unique_ptr<QApplication> startQt(const std::string& platform, int& argc, char** argv);

} // namespace app
