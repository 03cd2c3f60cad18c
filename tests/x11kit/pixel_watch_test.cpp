// The kit's pixel watch: a press gets the server's time stamp, and what the
// watch reports afterwards is the first change of the watched window's
// pixels that followed the press, never one from before it.
#include "x11kit/pixel_watch.h"
#include "x11kit/private_desktop.h"
#include "x11kit/scratch_dir.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

namespace {
using namespace x11kit;
using std::chrono::milliseconds;

// A plain window of a client of its own, which fills a rectangle when asked.
class Painter {
public:
    explicit Painter(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_EXPOSURE};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 100, 100, 200, 150, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                          values);
        gc_ = xcb_generate_id(connection_);
        xcb_create_gc(connection_, gc_, window_, XCB_GC_FOREGROUND, &screen->white_pixel);
        xcb_map_window(connection_, window_);
        sync();
    }
    ~Painter() { xcb_disconnect(connection_); }

    xcb_window_t window() const { return window_; }

    void fill(xcb_rectangle_t area)
    {
        xcb_poly_fill_rectangle(connection_, window_, gc_, 1, &area);
        sync();
    }

    // Whether a button press reached the window before the deadline.
    bool pressed(Clock::time_point deadline)
    {
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool press = (event->response_type & 0x7f) == XCB_BUTTON_PRESS;
                std::free(event);
                if (press)
                    return true;
            }
            std::this_thread::sleep_for(milliseconds(1));
        }
        return false;
    }

private:
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
    xcb_gcontext_t gc_ = 0;
};

class PixelWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateDesktop::missingTools(WindowManager::None).empty())
            GTEST_SKIP() << "Xvfb is not installed";
        DesktopOptions options;
        options.logDir = scratch_.path();
        desktop_ = std::make_unique<PrivateDesktop>(options);
        painter_ = std::make_unique<Painter>(desktop_->display());
        watch_ = std::make_unique<PixelWatch>(desktop_->display());
        watch_->watch(painter_->window());
    }

    Clock::time_point soon() const { return Clock::now() + milliseconds(2000); }

    ScratchDir scratch_{"pixel-watch"};
    std::unique_ptr<PrivateDesktop> desktop_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<PixelWatch> watch_;
};

TEST_F(PixelWatchTest, ReportsTheChangeThatAnsweredAPress)
{
    painter_->fill({0, 0, 200, 150}); // before the press: not its answer
    const std::optional<Press> press = watch_->click(150, 150, soon());
    ASSERT_TRUE(press);
    ASSERT_TRUE(painter_->pressed(soon()));
    painter_->fill({10, 20, 30, 40});

    const std::optional<Damage> change = watch_->nextDamage(soon());
    ASSERT_TRUE(change);
    EXPECT_EQ(change->area.x, 10);
    EXPECT_EQ(change->area.y, 20);
    EXPECT_EQ(change->area.width, 30);
    EXPECT_EQ(change->area.height, 40);
    EXPECT_GE(change->heardAt, press->sentAt);
    // Server milliseconds wrap around; the answer is a few of them later.
    EXPECT_LT(change->serverMs - press->serverMs, 1000u);
}

TEST_F(PixelWatchTest, ReportsNothingWhenAPressChangedNoPixel)
{
    painter_->fill({0, 0, 200, 150});
    ASSERT_TRUE(watch_->click(150, 150, soon()));
    ASSERT_TRUE(painter_->pressed(soon()));
    EXPECT_FALSE(watch_->nextDamage(Clock::now() + milliseconds(200)));
}

} // namespace
