#pragma once

namespace app {

// What the program sets on its QApplication before the first window: its
// name and menu entry, the fonts, and that the game itself decides when the
// program ends.  The icon comes later, as the program flow opens the title.
// Call it right after the QApplication is made.
void setUpApplication();

} // namespace app
