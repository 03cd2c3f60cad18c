// One window per caption at a time: Start unmaps the title screen before the
// game window maps, so that no desktop ever sees two mapped windows of the
// game with its caption, which some number "<2>".
#include "tests/e2e/desktop.h"
#include "tests/e2e/frame_events.h"
#include "tests/e2e/game.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <sys/socket.h>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// The top-level windows that map and unmap on a display, heard on a
// connection of its own from the moment it is made, each with the caption
// that it or a window inside it (a client in its frame) carries. A thread
// of its own reads the events as they come, so that a window is named
// while it still exists.
class CaptionWatch {
public:
    CaptionWatch(const std::string& display, std::string caption) : caption_(std::move(caption))
    {
        connection_ = listenToTheRoot(display, root_);
        name_ = internAtom("_NET_WM_NAME");
        reader_ = std::thread([this] { read(); });
    }
    ~CaptionWatch()
    {
        // A connection shut down wakes the reader up with no event.
        shutdown(xcb_get_file_descriptor(connection_), SHUT_RDWR);
        reader_.join();
        xcb_disconnect(connection_);
    }
    CaptionWatch(const CaptionWatch&) = delete;
    CaptionWatch& operator=(const CaptionWatch&) = delete;

    // The most windows with the caption that were mapped at one moment.
    int mostAtOnce()
    {
        const std::lock_guard lock(guard_);
        return most_;
    }
    std::string told()
    {
        const std::lock_guard lock(guard_);
        return told_;
    }

private:
    xcb_atom_t internAtom(const char* name)
    {
        const Owned<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    std::string nameOf(xcb_window_t window)
    {
        const Owned<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, name_, XCB_ATOM_ANY, 0, 256),
                                   nullptr),
            &std::free);
        if (!reply)
            return {};
        return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                std::size_t(xcb_get_property_value_length(reply.get()))};
    }

    bool carriesCaption(xcb_window_t window)
    {
        if (nameOf(window) == caption_)
            return true;
        const Owned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr), &std::free);
        if (!tree)
            return false;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            if (nameOf(children[i]) == caption_)
                return true;
        return false;
    }

    void read()
    {
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
            take(*event);
            std::free(event);
        }
    }

    void take(const xcb_generic_event_t& event)
    {
        const std::uint8_t kind = event.response_type & 0x7f;
        if (kind == XCB_MAP_NOTIFY) {
            const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t&>(event).window;
            if (!carriesCaption(window))
                return;
            const std::lock_guard lock(guard_);
            mapped_.insert(window);
            most_ = std::max(most_, int(mapped_.size()));
            told_ += "  map " + std::to_string(window) + ", " + std::to_string(mapped_.size()) + " mapped\n";
        } else if (kind == XCB_UNMAP_NOTIFY || kind == XCB_DESTROY_NOTIFY) {
            const xcb_window_t window = kind == XCB_UNMAP_NOTIFY
                                            ? reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window
                                            : reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window;
            const std::lock_guard lock(guard_);
            if (mapped_.erase(window))
                told_ += "  unmap " + std::to_string(window) + ", " + std::to_string(mapped_.size()) + " mapped\n";
        }
    }

    std::string caption_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t name_ = 0;
    std::thread reader_;
    std::mutex guard_;
    std::set<xcb_window_t> mapped_;
    int most_ = 0;
    std::string told_;
};

struct CaptionCase {
    WindowManager manager;
    const char* name;
};

class OneCaption : public testing::TestWithParam<CaptionCase> {};

INSTANTIATE_TEST_SUITE_P(Desktops, OneCaption,
                         // With no window manager the map and unmap are the
                         // program's own requests, in the order it sent them.
                         testing::Values(CaptionCase{WindowManager::None, "none"},
                                         CaptionCase{WindowManager::Openbox, "openbox"}),
                         [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });
} // namespace

TEST_P(OneCaption, TheTitleScreenUnmapsBeforeTheGameWindowMaps)
{
    const std::vector<std::string> missing = Desktop::missingTools(GetParam().manager);
    if (!missing.empty())
        GTEST_SKIP() << "not installed: " << missing.front() << " (scripts/install-packages.sh test installs it)";
    DesktopOptions options;
    options.windowManager = GetParam().manager;
    Desktop desktop(options);
    CaptionWatch watch(desktop.display(), gameTitle);
    Game game(desktop);
    const WindowId title = game.waitForTitleScreen();
    const WindowId window = game.start(title);
    ASSERT_TRUE(waitUntil([&] { return !desktop.x().exists(title); }, 5s)) << "the title screen stayed";
    EXPECT_TRUE(desktop.x().ping(window, 2s)) << "the game does not answer";
    EXPECT_EQ(watch.mostAtOnce(), 1) << "windows with the caption, as they mapped and unmapped:\n" << watch.told();
}
