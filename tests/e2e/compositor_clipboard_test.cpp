// Game after game under weston's XWayland: each game end hands the result to
// the clipboard while the compositor bridges it to Wayland, and weston, its X
// server and the game stay up through ten game ends, with each game's result
// on the clipboard right after its end.
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/result_text.h"

using namespace e2e;
using namespace std::chrono_literals;

namespace {
constexpr int gameEnds = 10;

class UnderWeston : public DesktopTest {
protected:
    WindowManager windowManager() const override { return WindowManager::Weston; }

    // The pointer rests at the screen's centre, on the bare title screen;
    // XWayland learns what lies under it only a moment after it maps.
    WindowId startGame()
    {
        const WindowId title = game->waitForTitleScreen();
        std::optional<WindowId> window;
        for (int attempt = 0; attempt < 5 && !window; ++attempt) {
            desktop->xdotool({"click", "1"});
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
        ASSERT_TRUE(box) << "no result box";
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
