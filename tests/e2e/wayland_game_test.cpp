// A whole game on Qt's own Wayland platform (no DISPLAY), under the big
// desktops' compositors, with every click on the face counted. Each
// compositor runs in a window over the whole of a private Xvfb, whose
// pointer is its seat: a click made there with XTest reaches the game
// through the compositor, as a player's mouse would, and the Xvfb's screen
// shows the compositor's, where the face is found. The result is read from
// the compositor's clipboard.
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/result_text.h"

#include <thread>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
// The title screen's blue, which nothing else shows before the game starts:
// its brighter lower half.
bool titleBlue(const Rgb& pixel) { return pixel.r < 16 && pixel.g < 16 && pixel.b >= 160; }

std::optional<Rect> titleScreenIn(const Image& screen)
{
    int left = screen.width(), right = -1, top = screen.height(), bottom = -1;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (titleBlue(screen.at(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right - left < 150 || bottom - top < 50)
        return std::nullopt;
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

std::string managerName(const testing::TestParamInfo<WindowManager>& info) { return nameOf(info.param); }

class OnWayland : public DesktopTest, public testing::WithParamInterface<WindowManager> {
protected:
    WindowManager windowManager() const override { return GetParam(); }
    DesktopOptions desktopOptions() const override
    {
        DesktopOptions options;
        options.nestedOnXvfb = true;
        return options;
    }
    std::vector<std::string> extraTools() const override { return {"env", "Xvfb", "wl-paste"}; }
    // The game on Wayland alone: no X display to fall back on.
    std::vector<std::string> wrapper() const override
    {
        return {"env", "-u", "DISPLAY", "QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + desktop->waylandDisplay()};
    }

    Image screen()
    {
        const auto shot = host().capture(host().root());
        if (!shot)
            throw std::runtime_error("the Xvfb's screen cannot be read");
        return *shot;
    }

    // A click on the Xvfb, which the compositor hands to the window under it.
    void click(Point at)
    {
        Environment env = desktop->environment();
        env.set["DISPLAY"] = desktop->hostDisplay();
        runAndRead({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}, env, 10s);
    }

    // The compositor's own clipboard, as a Wayland client reads it.
    std::string waylandClipboard()
    {
        Environment env = desktop->environment();
        env.unset.push_back("DISPLAY");
        env.set["WAYLAND_DISPLAY"] = desktop->waylandDisplay();
        return runAndRead({"wl-paste", "--no-newline", "--type", "text/plain;charset=utf-8"}, env, 5s);
    }

    XConnection& host()
    {
        if (!host_)
            host_ = std::make_unique<XConnection>(desktop->hostDisplay());
        return *host_;
    }

    // Clicks the face once at each spot it jumps to from `first` on, until
    // just before the game, which started after `started`, ends; returns how
    // many clicks were made. The first placement is left alone: it may lie
    // partly off the window, where a click on its middle misses.
    int clickThroughAGame(const std::optional<Face>& first, Clock::time_point started)
    {
        int clicks = 0;
        std::optional<Face> last = first;
        const auto end = started + std::chrono::duration_cast<std::chrono::milliseconds>(gameLength) - 500ms;
        while (Clock::now() < end) {
            const auto face = findFace(screen());
            if (face && !sameSpot(face, last) && sameSpot(face, findFace(screen()))) {
                click(face->centre());
                ++clicks;
                last = face;
            }
            std::this_thread::sleep_for(20ms);
        }
        return clicks;
    }

    std::unique_ptr<XConnection> host_;
};

INSTANTIATE_TEST_SUITE_P(Compositors, OnWayland,
                         testing::Values(WindowManager::KwinWayland, WindowManager::Sway, WindowManager::MutterWayland),
                         managerName);
} // namespace

TEST_P(OnWayland, PlaysAWholeGameCountingEveryClickOnTheFace)
{
    std::optional<Rect> title;
    ASSERT_TRUE(waitUntil([&] { return (title = titleScreenIn(screen())).has_value(); }, 15s))
        << "no title screen on the compositor's screen; the game " << (game->waitForExit(0ms) ? "ended: " : "runs: ")
        << game->errors();
    // Bare at any time: near the title screen's bottom-left corner.
    std::optional<Face> face;
    Clock::time_point started;
    for (int attempt = 0; attempt < 5 && !face; ++attempt) {
        started = Clock::now();
        click({title->x + 5, title->y + title->height - 10});
        waitUntil([&] { return (face = findFace(screen())).has_value(); }, 3s);
    }
    ASSERT_TRUE(face) << "no face after clicks on the title screen: " << game->errors();
    const int clicks = clickThroughAGame(face, started);
    EXPECT_GT(clicks, 10) << "the face was seen at too few spots";
    std::optional<ResultText> result;
    std::string clipboard;
    waitUntil(
        [&] {
            clipboard = waylandClipboard();
            return (result = ResultText::parse(clipboard)).has_value();
        },
        10s, 200ms);
    ASSERT_TRUE(result) << "no result on the clipboard: \"" << clipboard << "\"; " << game->errors();
    EXPECT_EQ(result->clicks, (long long)clicks) << "clicks on the face the game counted, of those made";
    EXPECT_EQ(game->errors(), "") << "the game printed warnings";
}
