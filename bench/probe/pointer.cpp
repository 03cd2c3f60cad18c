/*
 * Queues motion, press and release as three XTest requests on the display's connection, in that
 * order because the button events act wherever the pointer stands.
 */
#include "pointer.h"

#include <xcb/xtest.h>

Pointer::Pointer(const XDisplay& display) : display_(display) {}

void Pointer::click(int x, int y)
{
    xcb_connection_t* c = display_.connection();
    const xcb_window_t root = display_.root();
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, std::int16_t(x), std::int16_t(y), 0);
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    // xcb buffers requests; this sends them now.
    xcb_flush(c);
}
