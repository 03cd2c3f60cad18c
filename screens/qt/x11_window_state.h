#pragma once

class QWindow;

namespace qt {

// Keeps a window off the taskbar.  Qt offers no flag for this on X11, so the
// window's _NET_WM_STATE gets _NET_WM_STATE_SKIP_TASKBAR before it is first
// mapped; Qt merges its own states into what it finds there when it maps the
// window.  Does nothing on platforms other than X11.
void skipTaskbar(QWindow& window);

} // namespace qt
