#pragma once

namespace app {

// What the program sets on its QApplication before the first window: its
// name and menu entry, the fonts, that the game itself decides when the
// program ends, one line when the X server goes, and no word from Qt about
// the clipboard.  The icon comes later, as the program flow opens the title.
// Call it right after the QApplication is made.
void setUpApplication();

// Drops an XDG_RUNTIME_DIR that names no folder, before Qt starts: Qt would
// make the folder, which is the session's to make, and the game needs none.
void dropAMissingRuntimeFolder();

} // namespace app
