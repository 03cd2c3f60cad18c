// Reading windows, their properties and their pixels off the X server, and
// hearing what it tells of them.
#include "x11kit/x_connection.h"

#include "x11kit/event_pump.h"

#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <poll.h>

namespace x11kit {

namespace {
// xcb hands out each reply as malloc'ed memory that the caller must free; a null reply stays a
// null pointer here, which callers test for.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> own(Reply* reply)
{
    return {reply, &std::free};
}

// Long enough for any list that a window manager keeps on a window.
constexpr std::uint32_t longestProperty = 1 << 16;

// The length limit counts 32-bit units, so 1 << 16 lets through 262144 bytes. A window without the
// property still yields a reply, of type None and format 0; null means that the request failed, as
// for a window that has gone.
Owned<xcb_get_property_reply_t> property(xcb_connection_t* connection, WindowId window, xcb_atom_t name)
{
    return own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, longestProperty),
        nullptr));
}

Owned<xcb_get_window_attributes_reply_t> attributes(xcb_connection_t* connection, WindowId window)
{
    return own(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
}

// The number is the one xcb_connect reads from the display's name: ":5.1" gives 1, so the iterator
// moves one screen on from the first.
const xcb_screen_t* screenNumber(xcb_connection_t* connection, int number)
{
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; roots.rem && number > 0; --number)
        xcb_screen_next(&roots);
    return roots.data;
}

// Visuals are grouped by depth, so both levels are searched; null tells capture that it cannot
// interpret the pixels.
const xcb_visualtype_t* visualOf(const xcb_screen_t* screen, xcb_visualid_t id)
{
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth))
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
            if (visual.data->visual_id == id)
                return visual.data;
    return nullptr;
}

// Scales one colour of a pixel to 0..255, whatever the width of its mask. With mask 0xff00, pixel
// 0x123456 gives 0x34, or 52; with the five-bit mask 0xf800 the shift is 11 and the largest value
// 31, so 16 becomes 16 * 255 / 31 = 131.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    // Without this an empty mask would keep the loop below searching for a set bit that is not
    // there.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    return std::uint8_t(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

// The kit's screens are 24 bits deep, which the X server keeps in 32-bit
// pixels; it runs on this machine, so they come in this machine's byte order.
Image decode(const xcb_get_image_reply_t& shot, const xcb_visualtype_t& visual, int width, int height)
{
    const std::uint8_t* data = xcb_get_image_data(&shot);
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows of 4-byte pixels need no padding, so pixel (3, 2) of a 200 wide shot lies at
            // byte 4 * (2 * 200 + 3) = 1612. The data's length is not checked here: capture does
            // that before it calls.
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, data + 4 * (std::size_t(y) * std::size_t(width) + std::size_t(x)), 4);
            image.set(
                x, y,
                {channel(pixel, visual.red_mask), channel(pixel, visual.green_mask), channel(pixel, visual.blue_mask)});
        }
    return image;
}
} // namespace

// The caller owns the connection and must disconnect it; screen is set only on success.
xcb_connection_t* connectTo(const std::string& display, const xcb_screen_t*& screen)
{
    int number = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &number);
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
    // failed connection must still be released.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        throw std::runtime_error("cannot connect to the X display " + display);
    }
    screen = screenNumber(connection, number);
    return connection;
}

// When connectTo throws, the object was never constructed and its destructor does not run;
// PrivateDesktop's tryConnect turns that exception into a null pointer.
XConnection::XConnection(const std::string& display) { connection_ = connectTo(display, screen_); }

XConnection::~XConnection() { xcb_disconnect(connection_); }

bool XConnection::canConnect(const std::string& display)
{
    xcb_connection_t* probe = xcb_connect(display.c_str(), nullptr);
    const bool connected = !xcb_connection_has_error(probe);
    xcb_disconnect(probe);
    return connected;
}

xcb_atom_t XConnection::atom(const char* name)
{
    // Interned once: the server keeps an atom as long as it runs.
    const auto known = atoms_.find(name);
    if (known != atoms_.end())
        return known->second;
    // The 0 has the server create the atom if nobody has used the name yet. A failed request is
    // not remembered, so the next call asks again.
    auto reply = own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    if (!reply)
        return XCB_ATOM_NONE;
    return atoms_[name] = reply->atom;
}

// A missing property, a window that has gone and a format other than 32 bits all give an empty
// list. Items are widened unsigned: where long has 64 bits, 0xffffffff becomes 4294967295, not -1.
std::vector<long> XConnection::cardinals(WindowId window, const char* name)
{
    const auto reply = property(connection_, window, atom(name));
    if (!reply || reply->format != 32)
        return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {items, items + reply->value_len};
}

std::vector<std::string> XConnection::atoms(WindowId window, const char* name)
{
    // All the questions first, then the answers: one round trip, not one an atom.
    std::vector<xcb_get_atom_name_cookie_t> asked;
    for (const long item : cardinals(window, name))
        asked.push_back(xcb_get_atom_name(connection_, xcb_atom_t(item)));
    std::vector<std::string> names;
    // The answers are collected in the order of the questions. An atom without an answer is left
    // out, so the result can be shorter than the property's list.
    for (const auto cookie : asked)
        if (const auto reply = own(xcb_get_atom_name_reply(connection_, cookie, nullptr)))
            names.emplace_back(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
    return names;
}

// A window that sets only the older WM_NAME comes out empty here, and the tree search in
// managedWindows then passes over it.
std::string XConnection::name(WindowId window) { return text(window, "_NET_WM_NAME"); }

std::string XConnection::text(WindowId window, const char* name)
{
    const auto reply = property(connection_, window, atom(name));
    if (!reply || reply->format != 8)
        return {};
    // The value in the reply has no terminating zero, so its length must come from value_len; at
    // format 8 that counts bytes.
    return {static_cast<const char*>(xcb_get_property_value(reply.get())), reply->value_len};
}

// The number is what the client wrote on its own window; the server does not vouch for it.
std::optional<pid_t> XConnection::pid(WindowId window)
{
    const std::vector<long> value = cardinals(window, "_NET_WM_PID");
    if (value.empty())
        return std::nullopt;
    return pid_t(value[0]);
}

// These sizes come from the data sent when the connection was made, which xcb does not update when
// the screen is resized later.
Rect XConnection::screen() const { return {0, 0, screen_->width_in_pixels, screen_->height_in_pixels}; }

std::vector<WindowId> XConnection::managedWindows()
{
    // The window manager's own list comes first; the tree is searched only when that list is
    // missing or empty.
    const std::vector<long> list = cardinals(screen_->root, "_NET_CLIENT_LIST");
    if (!list.empty())
        return {list.begin(), list.end()};
    // A client is the root's child, or its frame's child.
    std::vector<WindowId> named;
    auto children = [this](WindowId parent) {
        const auto tree = own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
        if (!tree)
            return std::vector<WindowId>{};
        const WindowId* first = xcb_query_tree_children(tree.get());
        return std::vector<WindowId>(first, first + xcb_query_tree_children_length(tree.get()));
    };
    // A named child of the root is taken as a client and its children are not looked at. An
    // unnamed one may be a frame, so its direct children are tried, but nothing deeper.
    for (const WindowId top : children(screen_->root)) {
        if (!name(top).empty()) {
            named.push_back(top);
            continue;
        }
        for (const WindowId inner : children(top))
            if (!name(inner).empty())
                named.push_back(inner);
    }
    return named;
}

// Climbs from parent to parent until the next one is the root, which gives the frame if a manager
// put the window into one. The root itself has no parent and is returned as it is; a window that
// vanishes on the way gives nothing.
std::optional<WindowId> XConnection::topLevelOf(WindowId window)
{
    for (;;) {
        const auto tree = own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree)
            return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

std::optional<Rect> XConnection::outerArea(WindowId window)
{
    int border = 0;
    auto area = placeOf(window, &border);
    // X measures a window without its border, and placeOf gives the origin inside it. A 200x150
    // window at (100, 100) with a border of 2 thus covers 204x154 from (98, 98).
    if (area)
        *area = {area->x - border, area->y - border, area->width + 2 * border, area->height + 2 * border};
    return area;
}

// Maps a small window of its own and waits for WM_STATE on it, which a window manager sets on the
// windows it takes in. Each call uses a new probe, so waitUntilManaged can repeat it until one is
// accepted.
bool XConnection::windowManagerManages(std::chrono::milliseconds timeout)
{
    const WindowId probe = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe, screen_->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(connection_, probe);
    xcb_flush(connection_);
    const bool managed = waitUntil(
        [&] {
            const auto state = property(connection_, probe, atom("WM_STATE"));
            // The reply exists even while the property does not, so the type decides.
            return state && state->type != XCB_ATOM_NONE;
        },
        timeout);
    // The probe goes whether or not it was managed; the sync makes sure that the server has
    // destroyed it before the caller makes windows of its own.
    xcb_destroy_window(connection_, probe);
    sync();
    return managed;
}

bool XConnection::exists(WindowId window) { return attributes(connection_, window) != nullptr; }

bool XConnection::viewable(WindowId window)
{
    const auto answer = attributes(connection_, window);
    // Viewable is more than mapped: a mapped window inside an unmapped frame does not count.
    return answer && answer->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<FrameExtents> XConnection::frameExtents(WindowId window)
{
    const std::vector<long> value = cardinals(window, "_NET_FRAME_EXTENTS");
    if (value.size() != 4)
        return std::nullopt;
    // The property lists left, right, top, bottom, and the values are passed on in that order.
    return FrameExtents{int(value[0]), int(value[1]), int(value[2]), int(value[3])};
}

std::optional<SizeLimits> XConnection::sizeLimits(WindowId window)
{
    // WM_NORMAL_HINTS: flags, four fields no longer used, then the minimum
    // and the maximum size; 15 fields at the least, as clients of old wrote it.
    constexpr long minSizeGiven = 1 << 4, maxSizeGiven = 1 << 5;
    const std::vector<long> hints = cardinals(window, "WM_NORMAL_HINTS");
    if (hints.size() < 15)
        return std::nullopt;
    // Flags of 48 (16 + 32) mean that both limits are given. The sizes are copied even when their
    // flag is off, so a caller must look at the two flags first.
    return SizeLimits{(hints[0] & minSizeGiven) != 0,
                      (hints[0] & maxSizeGiven) != 0,
                      int(hints[5]),
                      int(hints[6]),
                      int(hints[7]),
                      int(hints[8])};
}

// Goes straight to the client and leaves the window manager out, unlike requestClose. With an
// empty event mask the server delivers the message to the client that created the window.
void XConnection::sendDelete(WindowId window)
{
    sendClientMessage(window, window, atom("WM_PROTOCOLS"), XCB_EVENT_MASK_NO_EVENT,
                      {atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME});
}

// Sent to the root with the substructure masks, which is where a window manager listens. One
// message can change two states together, such as both directions of maximizing; a null other
// sends 0. On return the server has passed the request on, but the manager may not have acted yet.
void XConnection::requestState(WindowId window, bool add, const char* state, const char* other)
{
    constexpr std::uint32_t remove = 0, addIt = 1, fromAPager = 2;
    sendClientMessage(screen_->root, window, atom("_NET_WM_STATE"),
                      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                      {add ? addIt : remove, atom(state), other ? atom(other) : 0u, fromAPager, 0});
    sync();
}

// Under a window manager the server redirects this request to it, and it may choose another size;
// the sync does not wait for that.
void XConnection::requestSize(WindowId window, int width, int height)
{
    const std::uint32_t size[] = {std::uint32_t(width), std::uint32_t(height)};
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    sync();
}

std::optional<Rect> XConnection::clientArea(WindowId window) { return placeOf(window, nullptr); }

std::optional<Rect> XConnection::placeOf(WindowId window, int* border)
{
    // Both questions go out before either answer is awaited, which saves a round trip. On failure
    // border is left untouched.
    const auto geometryAsked = xcb_get_geometry(connection_, window);
    const auto originAsked = xcb_translate_coordinates(connection_, window, screen_->root, 0, 0);
    const auto geometry = own(xcb_get_geometry_reply(connection_, geometryAsked, nullptr));
    const auto origin = own(xcb_translate_coordinates_reply(connection_, originAsked, nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    if (border)
        *border = geometry->border_width;
    return Rect{origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

std::optional<Image> XConnection::capture(WindowId window)
{
    const auto attributesAsked = xcb_get_window_attributes(connection_, window);
    const auto geometryAsked = xcb_get_geometry(connection_, window);
    const auto state = own(xcb_get_window_attributes_reply(connection_, attributesAsked, nullptr));
    const auto geometry = own(xcb_get_geometry_reply(connection_, geometryAsked, nullptr));
    // The server refuses to read pixels from a window that is not viewable. If the window is
    // hidden or goes after this check, the missing reply below gives nothing as well.
    if (!state || !geometry || state->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    const int width = geometry->width, height = geometry->height;
    const auto shot = own(xcb_get_image_reply(connection_,
                                              xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                                            std::uint16_t(width), std::uint16_t(height), ~0u),
                                              nullptr));
    const xcb_visualtype_t* visual = shot ? visualOf(screen_, shot->visual) : nullptr;
    if (!shot || !visual)
        return std::nullopt;
    // Four bytes a pixel is what decode reads: a 200x150 window must bring 120000 bytes, while a
    // 16-bit screen would bring 60000 and end here.
    if (std::size_t(xcb_get_image_data_length(shot.get())) != 4 * std::size_t(width) * std::size_t(height))
        throw std::runtime_error("a screenshot of " + std::to_string(window) + " has no 32-bit pixels");
    return decode(*shot, *visual, width, height);
}

std::optional<Image> XConnection::clearedShot(WindowId window)
{
    // With the server grabbed no other client draws, so the shot shows the
    // cleared window and nothing its owner painted after the clear.
    xcb_grab_server(connection_);
    // Zero width and height reach to the window's far edges. The first 0 asks for no Expose event,
    // so the owner is not told to repaint what was cleared.
    xcb_clear_area(connection_, 0, window, 0, 0, 0, 0);
    std::optional<Image> shot;
    try {
        shot = capture(window);
    } catch (...) {
        // While the grab lasts the server handles no other client's requests, so it must end on
        // this path too; the flush sends the release at once instead of leaving it in xcb's
        // buffer.
        xcb_ungrab_server(connection_);
        xcb_flush(connection_);
        throw;
    }
    xcb_ungrab_server(connection_);
    xcb_flush(connection_);
    return shot;
}

// Here to is the window the event is delivered through and about the one it speaks of; they differ
// for requests to the window manager. Data holds at most five values, the room in the event; those
// not given stay zero.
void XConnection::sendClientMessage(WindowId to, WindowId about, xcb_atom_t type, std::uint32_t eventMask,
                                    const std::vector<std::uint32_t>& data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = about;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection_, 0, to, eventMask, reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

void XConnection::requestClose(WindowId window)
{
    // The request comes from the user (2), as with a click on the close button.
    sendClientMessage(screen_->root, window, atom("_NET_CLOSE_WINDOW"),
                      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, {XCB_CURRENT_TIME, 2});
}

std::optional<Clock::time_point> XConnection::ping(WindowId window, std::chrono::milliseconds timeout)
{
    // The answer goes to the root window, to those listening for its changes.
    const std::uint32_t before = rootEvents_;
    // Listening starts before the ping is sent, or a quick answer could be missed.
    listenOnRoot(before | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    // A fresh token tells this answer from a late one: if ping 4 timed out and its answer arrives
    // during ping 5, lastPong_ is 4 and the wait goes on.
    const std::uint32_t token = ++pings_;
    sendClientMessage(window, window, atom("WM_PROTOCOLS"), XCB_EVENT_MASK_NO_EVENT,
                      {atom("_NET_WM_PING"), token, window});
    const bool answered = pump([&] { return lastPong_ == token; }, Clock::now() + timeout);
    listenOnRoot(before);
    // The time is when this program took the answer in, not a server time stamp.
    return answered ? std::optional(pongAt_) : std::nullopt;
}

void XConnection::watchMaps()
{
    watchingMaps_ = true;
    // The mask is added to what is already selected, and the sync ensures that maps after this
    // call are reported.
    listenOnRoot(rootEvents_ | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    sync();
}

// Hands out maps oldest first, including any that came in while ping was waiting.
std::optional<Mapped> XConnection::nextMap(Clock::time_point deadline)
{
    if (!pump([this] { return !maps_.empty(); }, deadline))
        return std::nullopt;
    const Mapped next = maps_.front();
    maps_.pop_front();
    return next;
}

void XConnection::click(int x, int y)
{
    const WindowId root = screen_->root;
    // The pointer moves first, since a faked button event acts wherever the pointer is and its own
    // coordinates are not used. Nothing here waits for the click to arrive.
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, std::int16_t(x), std::int16_t(y), 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(connection_);
}

// The new mask replaces this connection's old one instead of adding to it, so rootEvents_ keeps
// the current value for callers to extend or restore.
void XConnection::listenOnRoot(std::uint32_t events)
{
    rootEvents_ = events;
    xcb_change_window_attributes(connection_, screen_->root, XCB_CW_EVENT_MASK, &events);
}

void XConnection::sync()
{
    // Any request with a reply: the server has handled all before it by then.
    own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

template <typename Done>
bool XConnection::pump(Done done, Clock::time_point deadline)
{
    // Each event goes through take whatever the caller waits for, so a wait for one kind does not
    // lose the other.
    return pumpEvents(
        connection_, [this](const xcb_generic_event_t& event) { take(event); }, done, deadline);
}

void XConnection::take(const xcb_generic_event_t& event)
{
    // Everything else, errors about windows that have gone among it, is dropped.
    const auto type = event.response_type & 0x7f;
    // The mask above strips the bit that marks events sent by another client. A ping's answer is
    // such an event: it arrives as 161 and must count as 33, a client message.
    if (type == XCB_MAP_NOTIFY) {
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        // ping also turns map events on for a while, so the flag keeps those out of the queue
        // unless watchMaps was called.
        if (watchingMaps_ && map.event == screen_->root)
            maps_.push_back({map.window, Clock::now()});
    } else if (type == XCB_CLIENT_MESSAGE) {
        const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
        if (message.type == atom("WM_PROTOCOLS") && message.data.data32[0] == atom("_NET_WM_PING")) {
            lastPong_ = message.data.data32[1];
            pongAt_ = Clock::now();
        }
    }
}

} // namespace x11kit
