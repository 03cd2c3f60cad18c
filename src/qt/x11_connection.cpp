#include "qt/x11_connection.h"

#include <QGuiApplication>

namespace qt {

xcb_connection_t* x11Connection()
{
    // The offscreen platform answers to the X11 interface too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return connection;
}

} // namespace qt
