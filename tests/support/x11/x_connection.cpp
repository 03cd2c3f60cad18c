// Reading windows, their properties and their pixels off the X server.
#include "tests/support/x11/x_connection.h"

#include <memory>
#include <stdexcept>

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x11kit {

namespace {
// Windows of the game come and go while the test looks at them; a request
// about a window that is gone fails on its own and needs no handler.
int ignoreErrors(Display*, XErrorEvent*)
{
    // Xlib ignores this value. What counts is that the handler returns at all, since Xlib's
    // default one prints the error and ends the process.
    return 0;
}

// Lets a unique_ptr own memory that Xlib allocated, which has to go back through XFree and not
// through delete.
struct XFreeDeleter {
    void operator()(void* data) const
    {
        if (data)
            XFree(data);
    }
};

// Scales one colour channel of a pixel to 0..255, whatever its width. With the 5-bit mask 0xf800
// the shift is 11 and the maximum 31, so a channel value of 16 becomes 16 * 255 / 31 = 131 and 31
// becomes 255.
int channel(unsigned long pixel, unsigned long mask)
{
    // A mask without bits would keep the search for its lowest set bit from ever ending.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long max = mask >> shift;
    return int(((pixel & mask) >> shift) * 255 / max);
}
} // namespace

XConnection::XConnection(const std::string& display)
    : display_(XOpenDisplay(display.c_str()))
{
    if (!display_)
        throw std::runtime_error("cannot connect to the X display " + display);
    // The handler belongs to the process, not to this connection: it covers every other Xlib
    // display too and stays after this object is gone.
    XSetErrorHandler(ignoreErrors);
}

XConnection::~XConnection()
{
    XCloseDisplay(display_);
}

// The probe is closed again at once, so a caller that goes on to use the display should keep an
// XConnection instead: a server that resets when its last client leaves may refuse the next one.
bool XConnection::canConnect(const std::string& display)
{
    Display* probe = XOpenDisplay(display.c_str());
    if (probe)
        XCloseDisplay(probe);
    return probe != nullptr;
}

unsigned long XConnection::atom(const char* name)
{
    // False has the server create the atom when no client has named it yet, so a name that is new
    // to the server still gets a usable atom.
    return XInternAtom(display_, name, False);
}

// Returns the raw bytes of a property of any type, with its item width in bits in format and its
// number of items in count. A missing property, a window that is gone and a property with no items
// all give an empty vector.
std::vector<unsigned char> XConnection::property(WindowId window, const char* name, int* format,
                                                 unsigned long* count)
{
    Atom type = None;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    *count = 0;
    // The length counts 32-bit units, so one call reads up to 65536 * 4 bytes, or 256 KiB.
    const int status = XGetWindowProperty(display_, window, atom(name), 0, 1 << 16, False, AnyPropertyType,
                                          &type, format, count, &after, &data);
    // Taken over before the checks below, so that the early return frees the data as well.
    std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
    if (status != Success || type == None || !data)
        return {};
    // Xlib hands 32-bit items back as longs.
    const std::size_t itemSize = *format == 32 ? sizeof(long) : std::size_t(*format / 8);
    return {data, data + itemSize * *count};
}

std::vector<long> XConnection::cardinals(WindowId window, const char* name)
{
    int format = 0;
    unsigned long count = 0;
    const std::vector<unsigned char> bytes = property(window, name, &format, &count);
    // Also catches the failed read: format then stays at 0, or is set to 0 by Xlib when the
    // property does not exist.
    if (format != 32)
        return {};
    // The bytes are a copy of Xlib's array of longs, so they are read back as longs. Where a long
    // has 8 bytes, four items take 32 bytes, although each carries 32 bits.
    const long* items = reinterpret_cast<const long*>(bytes.data());
    return {items, items + count};
}

std::vector<std::string> XConnection::atoms(WindowId window, const char* name)
{
    std::vector<std::string> names;
    for (const long item : cardinals(window, name)) {
        std::unique_ptr<char, XFreeDeleter> text(XGetAtomName(display_, Atom(item)));
        // An atom the server does not know has no name and is left out, so the result can be
        // shorter than the property.
        if (text)
            names.emplace_back(text.get());
    }
    return names;
}

std::string XConnection::name(WindowId window)
{
    int format = 0;
    unsigned long count = 0;
    const std::vector<unsigned char> bytes = property(window, "_NET_WM_NAME", &format, &count);
    return {bytes.begin(), bytes.end()};
}

std::optional<pid_t> XConnection::pid(WindowId window)
{
    const std::vector<long> value = cardinals(window, "_NET_WM_PID");
    if (value.empty())
        return std::nullopt;
    return pid_t(value[0]);
}

Rect XConnection::screen() const
{
    const int number = DefaultScreen(display_);
    return {0, 0, DisplayWidth(display_, number), DisplayHeight(display_, number)};
}

std::vector<WindowId> XConnection::managedWindows()
{
    // The window manager keeps this list on the root window. Without a manager the property is
    // missing, which looks the same here as a manager with no windows.
    const std::vector<long> list = cardinals(DefaultRootWindow(display_), "_NET_CLIENT_LIST");
    return {list.begin(), list.end()};
}

// Each call maps a fresh probe window, so a caller can repeat it while the manager starts: a probe
// that came too early to be taken in does not spoil the next try. With a timeout of 0 the answer
// is false without a look.
bool XConnection::windowManagerManages(std::chrono::milliseconds timeout)
{
    using std::chrono::steady_clock;
    const Window probe = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XMapWindow(display_, probe);
    XFlush(display_);
    int format = 0;
    unsigned long count = 0;
    bool managed = false;
    for (const auto deadline = steady_clock::now() + timeout; !managed && steady_clock::now() < deadline;) {
        managed = !property(probe, "WM_STATE", &format, &count).empty();
        // Polling no descriptors is a plain sleep of 10 ms between two looks.
        if (!managed)
            poll(nullptr, 0, 10);
    }
    XDestroyWindow(display_, probe);
    // Waits until the server has carried out the destruction, so the probe is gone from it when
    // the caller goes on.
    XSync(display_, False);
    return managed;
}

bool XConnection::exists(WindowId window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) != 0;
}

bool XConnection::viewable(WindowId window)
{
    XWindowAttributes attributes;
    // IsViewable asks that the window and all its ancestors are mapped; a mapped client inside an
    // unmapped frame does not count.
    return XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

std::optional<FrameExtents> XConnection::frameExtents(WindowId window)
{
    const std::vector<long> value = cardinals(window, "_NET_FRAME_EXTENTS");
    if (value.size() != 4)
        return std::nullopt;
    // The property lists left, right, top, bottom, the same order as the struct's fields.
    return FrameExtents{int(value[0]), int(value[1]), int(value[2]), int(value[3])};
}

std::optional<SizeLimits> XConnection::sizeLimits(WindowId window)
{
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display_, window, &hints, &supplied))
        return std::nullopt;
    // The flags tell which limits the client really set; without its flag a width or height means
    // nothing.
    return SizeLimits{(hints.flags & PMinSize) != 0, (hints.flags & PMaxSize) != 0,
                      hints.min_width, hints.min_height, hints.max_width, hints.max_height};
}

std::optional<Rect> XConnection::clientArea(WindowId window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes))
        return std::nullopt;
    // The attributes give a position relative to the parent, which may be the manager's frame.
    // Translating the client's own corner gives the place on the screen: a client at (1, 20) in a
    // borderless frame at (100, 50) is at (101, 70).
    int x = 0, y = 0;
    Window child = None;
    if (!XTranslateCoordinates(display_, window, attributes.root, 0, 0, &x, &y, &child))
        return std::nullopt;
    return Rect{x, y, attributes.width, attributes.height};
}

std::optional<Image> XConnection::capture(WindowId window)
{
    XWindowAttributes attributes;
    // XGetImage fails on a window that is not viewable. The window can still go between the two
    // requests, hence the check for null after it.
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    XImage* shot = XGetImage(display_, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                             AllPlanes, ZPixmap);
    if (!shot)
        return std::nullopt;
    Image image(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.set(x, y, {std::uint8_t(channel(pixel, shot->red_mask)), std::uint8_t(channel(pixel, shot->green_mask)),
                             std::uint8_t(channel(pixel, shot->blue_mask))});
        }
    XDestroyImage(shot);
    return image;
}

void XConnection::requestClose(WindowId window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("_NET_CLOSE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // the request comes from the user, as with a click on the close button
    // The message names the client's window but is sent to the root, where the window manager
    // listens with these masks.
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    // Nothing here waits for a reply, so without the flush the request could stay in Xlib's
    // buffer. The window may well still be open on return.
    XFlush(display_);
}

namespace {
bool isPong(const XEvent& event, Atom protocols, Atom ping, long token)
{
    return event.type == ClientMessage && event.xclient.message_type == protocols &&
           Atom(event.xclient.data.l[0]) == ping && event.xclient.data.l[1] == token;
}
} // namespace

std::optional<std::chrono::steady_clock::time_point> XConnection::ping(WindowId window,
                                                                       std::chrono::milliseconds timeout)
{
    using std::chrono::steady_clock;
    // The answer goes to the root window, to those listening for its changes.
    const Window root = DefaultRootWindow(display_);
    // Selected before the ping is sent, or a quick answer could pass unseen.
    XSelectInput(display_, root, StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = atom("WM_PROTOCOLS"), pingAtom = atom("_NET_WM_PING");
    // Stands where the protocol has a timestamp, which the client sends back unchanged. A late
    // answer to ping 1 thus carries 1 and is not taken for the answer to ping 2.
    const long token = ++pings_;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(pingAtom);
    event.xclient.data.l[1] = token;
    event.xclient.data.l[2] = long(window);
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);

    std::optional<steady_clock::time_point> answered;
    const auto deadline = steady_clock::now() + timeout;
    while (!answered && steady_clock::now() < deadline) {
        // Xlib's queue is emptied before sleeping, because events it has already read no longer
        // make the socket readable. Other events on the root are dropped here.
        while (!answered && XPending(display_)) {
            XEvent received;
            XNextEvent(display_, &received);
            if (isPong(received, protocols, pingAtom, token))
                answered = steady_clock::now();
        }
        pollfd readable{ConnectionNumber(display_), POLLIN, 0};
        // Wakes as soon as something arrives, so the time noted is close to the arrival; the 2 ms
        // limit brings the deadline check round again.
        if (!answered)
            poll(&readable, 1, 2);
    }
    // Stops the root's events, which would otherwise pile up in the queue until the next ping.
    XSelectInput(display_, root, NoEventMask);
    return answered;
}

} // namespace x11kit
