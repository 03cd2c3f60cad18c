/*
 * Plays a clipboard manager on its own X connection and its own thread. The constructor claims the
 * manager selection before the thread starts; from then on run() passes each event to
 * State::take(). A save takes two events: the request, which asks the clipboard's owner for its
 * text, and the owner's later notification, which brings the text in. After that the same window
 * owns the clipboard and answers requests for it from the stored copy.
 */
#include "tests/e2e/answering_clipboard_manager.h"

#include "x11kit/x_connection.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace e2e {

namespace {
// Creates the atom if the server does not have it yet, and waits for the reply. A failed request
// gives XCB_ATOM_NONE.
xcb_atom_t intern(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Tells the requestor how its request ended: property names where the data was put, and XCB_NONE
// means the request was refused.
void notify(xcb_connection_t* connection, const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    xcb_selection_notify_event_t answer{};
    answer.response_type = XCB_SELECTION_NOTIFY;
    answer.time = request.time;
    answer.requestor = request.requestor;
    answer.selection = request.selection;
    answer.target = request.target;
    answer.property = property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&answer));
}
} // namespace

// Once the thread runs, only it uses this state, until the destructor has joined it. saveRequest
// has a meaning only while saving is true.
struct AnsweringClipboardManager::State {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t manager = 0, saveTargets = 0, clipboard = 0, utf8 = 0, targets = 0, saved = 0;
    std::string text;
    bool saving = false;
    xcb_selection_request_event_t saveRequest{};

    // Offers two targets, the list itself and UTF-8 text, and refuses others. The data is written
    // to the requestor's property before the notification, so it is there when the requestor
    // looks.
    void answerForTheClipboard(const xcb_selection_request_event_t& request)
    {
        if (request.target == targets) {
            const std::array<xcb_atom_t, 2> offered{targets, utf8};
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM,
                                32, offered.size(), offered.data());
        } else if (request.target == utf8) {
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8, 8,
                                std::uint32_t(text.size()), text.data());
        } else {
            notify(connection, request, XCB_NONE);
            return;
        }
        notify(connection, request, request.property);
    }

    void take(const xcb_generic_event_t& event)
    {
        // The top bit marks events sent by another client, as selection notifications usually are:
        // 31 would arrive as 159 and match nothing below.
        const std::uint8_t type = event.response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
            const auto& request = reinterpret_cast<const xcb_selection_request_event_t&>(event);
            if (request.selection == manager && request.target == saveTargets) {
                // Copied, because run() frees the event after take() returns and the answer is due
                // only when the text has come.
                saveRequest = request;
                saving = true;
                xcb_convert_selection(connection, window, clipboard, utf8, saved, XCB_CURRENT_TIME);
            } else if (request.selection == clipboard) {
                answerForTheClipboard(request);
            } else {
                notify(connection, request, XCB_NONE);
            }
        } else if (type == XCB_SELECTION_NOTIFY && saving) {
            // The length counts units of four bytes, so up to 262144 bytes are read. The 1 deletes
            // the property once it has been read to its end.
            const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
                xcb_get_property_reply(connection, xcb_get_property(connection, 1, window, saved, utf8, 0, 1 << 16),
                                       nullptr),
                &std::free);
            if (reply)
                text.assign(static_cast<const char*>(xcb_get_property_value(reply.get())),
                            std::size_t(xcb_get_property_value_length(reply.get())));
            // Ownership is taken before the answer goes out: the program that asked may quit on
            // hearing it, and the clipboard must already have its new owner.
            xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
            notify(connection, saveRequest, saveRequest.property);
            saving = false;
        }
        // Requests wait in xcb's buffer until flushed, and run() may next sleep in poll() with
        // nothing else to send them.
        xcb_flush(connection);
    }
};

AnsweringClipboardManager::AnsweringClipboardManager(const std::string& display) : state_(std::make_unique<State>())
{
    const xcb_screen_t* screen = nullptr;
    State& s = *state_;
    s.connection = x11kit::connectTo(display, screen);
    s.window = xcb_generate_id(s.connection);
    xcb_create_window(s.connection, 0, s.window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    s.manager = intern(s.connection, "CLIPBOARD_MANAGER");
    s.saveTargets = intern(s.connection, "SAVE_TARGETS");
    s.clipboard = intern(s.connection, "CLIPBOARD");
    s.utf8 = intern(s.connection, "UTF8_STRING");
    s.targets = intern(s.connection, "TARGETS");
    s.saved = intern(s.connection, "SAVED_CLIPBOARD");
    xcb_set_selection_owner(s.connection, s.window, s.manager, XCB_CURRENT_TIME);
    // A round trip: the selection is ours before anyone asks.
    std::free(xcb_get_input_focus_reply(s.connection, xcb_get_input_focus(s.connection), nullptr));
    if (::pipe2(stop_, O_CLOEXEC) != 0)
        throw std::runtime_error("the clipboard manager has no pipe to stop by");
    // Started last, since run() uses the connection and the pipe at once.
    thread_ = std::thread([this] { run(); });
}

AnsweringClipboardManager::~AnsweringClipboardManager()
{
    // The byte wakes run() from its endless poll(). The join must come before the disconnect,
    // because the thread uses the connection until it returns.
    [[maybe_unused]] const ssize_t put = ::write(stop_[1], "x", 1);
    thread_.join();
    xcb_disconnect(state_->connection);
    ::close(stop_[0]);
    ::close(stop_[1]);
}

void AnsweringClipboardManager::run()
{
    std::array<pollfd, 2> fds{pollfd{stop_[0], POLLIN, 0},
                              pollfd{xcb_get_file_descriptor(state_->connection), POLLIN, 0}};
    for (;;) {
        // Empties xcb's own queue before sleeping: events already read from the socket, for
        // instance during the constructor's round trip, would not make poll() return.
        while (xcb_generic_event_t* event = xcb_poll_for_event(state_->connection)) {
            state_->take(*event);
            std::free(event);
        }
        // A broken connection ends the thread early; the destructor can still join it.
        if (xcb_connection_has_error(state_->connection))
            return;
        ::poll(fds.data(), fds.size(), -1);
        if (fds[0].revents)
            return;
    }
}

} // namespace e2e
