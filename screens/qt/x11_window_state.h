#pragma once

class QWindow;

namespace qtview {

// Keeps a window off the taskbar.  Qt offers no flag for this on X11, so the
// window's _NET_WM_STATE gets _NET_WM_STATE_SKIP_TASKBAR itself: on the
// property while the window is unmapped, and by asking the window manager
// once it is mapped.  Does nothing on platforms other than X11.
void skipTaskbar(QWindow& window);

} // namespace qtview
