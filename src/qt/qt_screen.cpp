/*
 * Builds a toolkit screen around a callback that asks Qt for the primary screen's full geometry at
 * each call, so no size is cached here.
 */
#include "qt/qt_screen.h"

#include "toolkit/units.h"

#include <QGuiApplication>
#include <QScreen>

namespace qt {

toolkit::Screen primaryScreen()
{
    return toolkit::Screen([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->geometry().size() : QSize();
        return toolkit::Screen::Size{toolkit::pixelsToTwips(float(size.width())),
                                     toolkit::pixelsToTwips(float(size.height()))};
    });
}

} // namespace qt
