#pragma once

#include <chrono>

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

// How long the program, as it ends, waits for a clipboard manager to take
// the result: a manager fetches a few hundred bytes in a few round trips,
// a few tenths of a second over the slowest link to the X server.
inline constexpr std::chrono::milliseconds clipboardHandOverLimit{1000};

} // namespace app
