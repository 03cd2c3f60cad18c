#include "app/application_setup.h"

#include "app/game_look.h"
#include "qt/x11_io_error.h"
#include "windows/fonts.h"

#include <QApplication>
#include <QLoggingCategory>

#include <cstdlib>
#include <filesystem>

namespace app {

void setUpApplication()
{
    QApplication::setApplicationName("poronetta");
    // Ties the windows to the menu entry that packaging installs.
    QApplication::setDesktopFileName(APP_ID);
    // The game counts its own windows; the message box is not one of them.
    QApplication::setQuitOnLastWindowClosed(false);
    // As it ends, Qt hands the clipboard to a clipboard manager and waits up
    // to 5 s for its answer, then warns; xfce4-clipman, which keeps the text
    // its own way, never answers.  The game tells nothing of its clipboard.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.clipboard.warning=false"));
    qt::oneLineWhenTheServerGoes();
    const qt::FontMap fonts = gameFonts();
    fonts.install();
    // The result box writes in the labels' Gothic too: Qt's default font would
    // fall back on a third Japanese font file, a few megabytes more resident.
    QApplication::setFont(fonts.applicationFont(windows::fonts::windowDefault()));
}

void dropAMissingRuntimeFolder()
{
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    if (folder && *folder && !std::filesystem::is_directory(folder, error))
        unsetenv("XDG_RUNTIME_DIR");
}

} // namespace app
