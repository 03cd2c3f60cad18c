// The game window's first frames are its own: with every core but one busy,
// the screen inside the freshly mapped game window's frame never shows the
// title screen's pixels, in twenty starts.
#include "tests/e2e/desktop.h"
#include "tests/e2e/frame_events.h"
#include "tests/e2e/game.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <sys/socket.h>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

constexpr int starts = 20;
// How long the screen is read after a window maps, over and over.
constexpr auto watchedSpan = 60ms;

// A screen area as 0xRRGGBB words, read from the root window: what the
// screen shows there, whoever painted it.
struct Pixels {
    Rect area;
    std::vector<std::uint32_t> words;
};

Pixels readScreen(xcb_connection_t* connection, xcb_window_t root, const Rect& area)
{
    const Owned<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(area.x),
                                          std::int16_t(area.y), std::uint16_t(area.width), std::uint16_t(area.height),
                                          ~0u),
                            nullptr),
        &std::free);
    Pixels pixels{area, {}};
    if (!image)
        return pixels;
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
    pixels.words.reserve(std::size_t(area.width * area.height));
    for (int i = 0; i < area.width * area.height; ++i)
        pixels.words.push_back(data[i] & 0xFFFFFFu);
    return pixels;
}

// Pixels of `shown` that equal the title screen's at the same place on the
// screen, black left out: the window's own background is black.
int titlePixelsIn(const Pixels& shown, const Pixels& title)
{
    int count = 0;
    for (int y = 0; y < shown.area.height; ++y)
        for (int x = 0; x < shown.area.width; ++x) {
            const int tx = shown.area.x + x - title.area.x, ty = shown.area.y + y - title.area.y;
            if (tx < 0 || ty < 0 || tx >= title.area.width || ty >= title.area.height)
                continue;
            const std::uint32_t was = title.words[std::size_t(ty * title.area.width + tx)];
            count += was != 0 && shown.words[std::size_t(y * shown.area.width + x)] == was;
        }
    return count;
}

// Reads the screen inside each top-level window as it maps, on a
// connection and a thread of its own, so that the first frames are read
// as the server shows them, before anyone repaints.
class FirstFrames {
public:
    explicit FirstFrames(const std::string& display)
    {
        connection_ = listenToTheRoot(display, root_);
        reader_ = std::thread([this] { read(); });
    }
    ~FirstFrames()
    {
        // A connection shut down wakes the reader up with no event.
        shutdown(xcb_get_file_descriptor(connection_), SHUT_RDWR);
        reader_.join();
        xcb_disconnect(connection_);
    }
    FirstFrames(const FirstFrames&) = delete;
    FirstFrames& operator=(const FirstFrames&) = delete;

    // From now on, windows that map are read against the title screen; a
    // window that mapped before is read no more.
    void compareWith(std::optional<Pixels> title)
    {
        const std::lock_guard lock(guard_);
        title_ = std::move(title);
        ++round_;
        worst_ = 0;
        reads_ = 0;
    }
    int worst()
    {
        const std::lock_guard lock(guard_);
        return worst_;
    }
    int reads()
    {
        const std::lock_guard lock(guard_);
        return reads_;
    }

private:
    void read()
    {
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto& map = *reinterpret_cast<const xcb_map_notify_event_t*>(event);
                if (map.event == root_)
                    watch(map.window);
            }
            std::free(event);
        }
    }

    void watch(xcb_window_t window)
    {
        const Owned<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free);
        std::optional<Pixels> title;
        int round = 0;
        {
            const std::lock_guard lock(guard_);
            title = title_;
            round = round_;
        }
        if (!geometry || !title)
            return;
        const Rect area{geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                        geometry->height + 2 * geometry->border_width};
        for (const auto until = Clock::now() + watchedSpan; Clock::now() < until;) {
            const int found = titlePixelsIn(readScreen(connection_, root_, area), *title);
            const std::lock_guard lock(guard_);
            if (round != round_)
                return;
            worst_ = std::max(worst_, found);
            ++reads_;
        }
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::thread reader_;
    std::mutex guard_;
    std::optional<Pixels> title_;
    int round_ = 0;
    int worst_ = 0;
    int reads_ = 0;
};

// Every core but one spinning, for as long as the object lives; each
// spinner is ended by its process id.
class BusyCores {
public:
    BusyCores()
    {
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i + 1 < cores; ++i) {
            Launch launch;
            launch.argv = {"/bin/sh", "-c", "while :; do :; done"};
            spinners_.push_back(std::make_unique<ChildProcess>(launch));
        }
    }

private:
    std::vector<std::unique_ptr<ChildProcess>> spinners_;
};

bool titlePainted(XConnection& x, WindowId title)
{
    const auto shot = x.capture(title);
    return shot && !(shot->at(5, 200) == Rgb{0, 0, 0});
}
} // namespace

TEST(FirstFrames, ShowNoneOfTheTitleScreenUnderLoad)
{
    const std::vector<std::string> missing = Desktop::missingTools();
    if (!missing.empty())
        GTEST_SKIP() << "not installed: " << missing.front() << " (scripts/install-packages.sh test installs it)";
    Desktop desktop;
    XConnection& x = desktop.x();
    FirstFrames frames(desktop.display());
    const BusyCores busy;
    for (int start = 0; start < starts; ++start) {
        Game game(desktop);
        const WindowId title = game.waitForTitleScreen();
        ASSERT_TRUE(waitUntil([&] { return titlePainted(x, title); }, 10s)) << "the title screen never painted";
        const auto area = x.clientArea(title);
        ASSERT_TRUE(area);
        xcb_connection_t* connection = xcb_connect(desktop.display().c_str(), nullptr);
        frames.compareWith(readScreen(connection, x.root(), *area));
        xcb_disconnect(connection);
        const WindowId window = game.start(title);
        ASSERT_TRUE(waitUntil([&] { return frames.reads() > 0 && !x.exists(title); }, 5s));
        std::this_thread::sleep_for(watchedSpan + 20ms);
        EXPECT_EQ(frames.worst(), 0) << "start " << start << ": pixels of the title screen in window " << window
                                     << "'s first frames, read " << frames.reads() << " times";
        frames.compareWith(std::nullopt);
    }
}
