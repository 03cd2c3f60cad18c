#pragma once

namespace qt {

// When the X server goes away, Qt says so in one line and ends the program
// with status 1, if its event reader is the first to notice; if the program
// is inside the X library at that moment, Qt says it in other words and the
// X library adds two lines of its own.  From this call on, that way too
// gives Qt's one line, and status 1.  Does nothing off X11.  Call it once Qt
// has started.
void oneLineWhenTheServerGoes();

} // namespace qt
