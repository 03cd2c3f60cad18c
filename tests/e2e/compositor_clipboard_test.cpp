// Game after game under weston's XWayland: each game end hands the result to
// the clipboard while the compositor bridges it to Wayland, and weston, its X
// server and the game stay up through ten game ends, with each game's result
// on the clipboard right after its end.  weston runs its X11 back end on a
// private Xvfb, whose pointer and keyboard give it a seat: its headless back
// end has none, and its X bridge falls over at the first clipboard of any
// X program there.
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/result_text.h"

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
constexpr int gameEnds = 10;

class UnderWeston : public DesktopTest {
protected:
    WindowManager windowManager() const override { return WindowManager::Weston; }
    DesktopOptions desktopOptions() const override
    {
        DesktopOptions options;
        options.westonOnXvfb = true;
        return options;
    }
    std::vector<std::string> extraTools() const override { return {"Xvfb"}; }

    // A click through weston, as a player's: on the Xvfb, at the middle of
    // weston's window, which lies on the bare title screen.
    WindowId startGame()
    {
        const WindowId title = game->waitForTitleScreen();
        Environment host = desktop->environment();
        host.set["DISPLAY"] = desktop->hostDisplay();
        const Rect screen = desktop->x().screen();
        std::optional<WindowId> window;
        for (int attempt = 0; attempt < 5 && !window; ++attempt) {
            // weston follows the pointer once it has moved in from elsewhere
            // and a little further.
            const std::string x = std::to_string(screen.width / 2), y = std::to_string(screen.height / 2);
            runAndRead({"xdotool", "mousemove", "10", "10", "sleep", "0.2", "mousemove", x, y, "sleep", "0.2",
                        "mousemove_relative", "2", "2", "sleep", "0.2", "click", "1"},
                       host, 10s);
            window = game->waitForWindow(gameTitle, 2s, {title});
        }
        if (!window)
            throw std::runtime_error("no game window after a click on the title screen");
        return *window;
    }
};
} // namespace

TEST_F(UnderWeston, TenGameEndsKeepTheCompositorUpAndTheResultOnTheClipboard)
{
    const WindowId window = startGame();
    XConnection& x = desktop->x();
    std::string previous;
    for (int end = 1; end <= gameEnds; ++end) {
        SCOPED_TRACE("game end " + std::to_string(end));
        const auto box = game->waitForResultBox(std::chrono::duration_cast<std::chrono::milliseconds>(gameLength) +
                                                15s);
        ASSERT_TRUE(box) << "no result box; the game " << (game->waitForExit(0ms) ? "ended: " : "runs: ")
                         << game->errors();
        const std::string clipboard = desktop->clipboard();
        const auto result = ResultText::parse(clipboard);
        ASSERT_TRUE(result) << "the clipboard holds no result: " << clipboard;
        EXPECT_EQ(result->score, " 0");
        EXPECT_EQ(result->clicks, 0);
        EXPECT_NE(clipboard, previous) << "the clipboard still holds the last game's result";
        previous = clipboard;
        x.sendDelete(*box); // as its close button does; no key reaches it here
        ASSERT_TRUE(waitUntil([&] { return !x.viewable(*box); }, 5s)) << "the box stayed open";
        ASSERT_TRUE(x.ping(window, 2s)) << "the game or weston's X server does not answer";
        ASSERT_FALSE(game->waitForExit(0ms)) << "the game ended: " << game->errors();
    }
    x.sendDelete(window);
    EXPECT_EQ(game->waitForExit(5s), std::optional<int>(0)) << game->errors();
}
