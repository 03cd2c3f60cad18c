#include "qt/x11_io_error.h"

#include "qt/x11_connection.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace qt {

namespace {
// The words of Qt's event reader, so that every death of the server reads
// the same.  Returning hands over to the X library's exit with status 1.
int sayTheServerWent(Display*)
{
    xcb_connection_t* connection = x11Connection();
    std::fprintf(stderr, "The X11 connection broke (error %d). Did the X11 server die?\n",
                 connection ? xcb_connection_has_error(connection) : 1);
    return 0;
}
} // namespace

void oneLineWhenTheServerGoes()
{
    if (x11Connection())
        XSetIOErrorHandler(sayTheServerWent);
}

} // namespace qt
