#pragma once

#include <QColor>
#include <QMargins>

#include <chrono>
#include <optional>

class QWindow;

namespace qt {

// What the window manager is told about a top-level window, and asked of it,
// that Qt has no words for on X11.  Each does nothing on platforms other than
// X11.  The native window must exist (winId()) before any of them is called.

// Keeps a window off the taskbar.  Qt offers no flag for this on X11, so the
// window's _NET_WM_STATE gets _NET_WM_STATE_SKIP_TASKBAR before it is first
// mapped; Qt merges its own states into what it finds there when it maps the
// window.
void skipTaskbar(QWindow& window);

// Asks the window manager, before the window maps, what frame it will put
// round it (_NET_REQUEST_FRAME_EXTENTS) and waits at most `patience` for the
// answer in _NET_FRAME_EXTENTS.  The manager answers in the screen's pixels;
// the margins come in the window's device-independent pixels, the units Qt
// places it in.  Nothing when the manager does not offer the request or does
// not answer in time.
std::optional<QMarginsF> askFrameExtents(QWindow& window, std::chrono::milliseconds patience);

// Lets the server fill the window with its own background colour wherever it
// has not been painted yet, as when it first maps, instead of leaving what
// was on the screen there before.
void setNativeBackground(QWindow& window, QColor colour);

// Tells the window manager that the window has one size for good: its Motif
// functions offer neither resizing nor maximising (Qt offers both whenever
// the window has a title bar, even at a fixed size).
void forbidResizing(QWindow& window);

} // namespace qt
