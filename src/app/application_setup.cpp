#include "app/application_setup.h"

#include "app/game_look.h"
#include "windows/fonts.h"

#include <QApplication>

namespace app {

void setUpApplication()
{
    QApplication::setApplicationName("poronetta");
    // Ties the windows to the menu entry that packaging installs.
    QApplication::setDesktopFileName(APP_ID);
    // The game counts its own windows; the message box is not one of them.
    QApplication::setQuitOnLastWindowClosed(false);
    const qt::FontMap fonts = gameFonts();
    fonts.install();
    // The result box writes in the labels' Gothic too: Qt's default font would
    // fall back on a third Japanese font file, a few megabytes more resident.
    QApplication::setFont(fonts.qtFont(windows::fonts::windowDefault()));
}

} // namespace app
