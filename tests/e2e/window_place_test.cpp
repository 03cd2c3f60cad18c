// Where the game window stands: at every scale it maps centred by its outer
// frame and stays there.
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/frame_events.h"

#include <cmath>
#include <iostream>
#include <thread>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
std::string text(const Rect& r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
           std::to_string(r.y);
}

// Centred within a screen pixel: at a scale of 2 the game can place its
// window by even screen pixels only.
bool centredOn(const Rect& outer, const Rect& screen)
{
    return std::abs(outer.x - (screen.width - outer.width) / 2.0) <= 1.0 &&
           std::abs(outer.y - (screen.height - outer.height) / 2.0) <= 1.0;
}

// The frame's place when it mapped, and every other place it took after.
struct History {
    std::optional<Rect> atMap;
    std::vector<Rect> after;
    std::string told;
};

History historyOf(const std::vector<FrameEvent>& events, WindowId frame)
{
    History history;
    std::optional<Rect> last;
    for (const FrameEvent& event : events) {
        if (event.window != frame)
            continue;
        history.told += "  " + describe(event) + "\n";
        if (event.kind == FrameEvent::Mapped && !history.atMap)
            history.atMap = last;
        if (event.kind == FrameEvent::Created || event.kind == FrameEvent::Configured) {
            if (history.atMap && last && text(event.area) != text(*last))
                history.after.push_back(event.area);
            last = event.area;
        }
    }
    return history;
}

struct ScaleCase {
    WindowManager manager;
    const char* scale; // QT_SCALE_FACTOR
    const char* name;
};

class AtEachScale : public DesktopTest, public testing::WithParamInterface<ScaleCase> {
protected:
    WindowManager windowManager() const override { return GetParam().manager; }
    std::vector<std::string> wrapper() const override
    {
        return {"env", std::string("QT_SCALE_FACTOR=") + GetParam().scale};
    }
};

INSTANTIATE_TEST_SUITE_P(Scales, AtEachScale,
                         testing::Values(ScaleCase{WindowManager::Openbox, "1", "openbox_1x"},
                                         ScaleCase{WindowManager::Openbox, "1.5", "openbox_1p5x"},
                                         ScaleCase{WindowManager::Openbox, "2", "openbox_2x"},
                                         ScaleCase{WindowManager::Xfwm4, "2", "xfwm4_2x"},
                                         ScaleCase{WindowManager::Fluxbox, "2", "fluxbox_2x"}),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });
} // namespace

TEST_P(AtEachScale, GameWindowMapsCentredByItsOuterFrameAndStaysThere)
{
    XConnection& x = desktop->x();
    const WindowId title = game->waitForTitleScreen();
    FrameEvents events(desktop->display());
    const WindowId window = game->start(title);
    Rect outer;
    const bool centred = waitUntil(
        [&] {
            const auto top = x.topLevelOf(window);
            const auto area = top ? x.outerArea(*top) : std::nullopt;
            return area && centredOn(outer = *area, x.screen());
        },
        5s);
    EXPECT_TRUE(centred) << "outer frame " << text(outer) << " on " << text(x.screen());
    std::cout << "outer frame " << text(outer) << " on " << text(x.screen()) << "\n";
    std::this_thread::sleep_for(500ms); // a late move would come by now
    const auto frame = x.topLevelOf(window);
    ASSERT_TRUE(frame);
    const History history = historyOf(events.heard(), *frame);
    ASSERT_TRUE(history.atMap) << history.told;
    // fluxbox tells the frame only once the window has mapped: the game moves
    // there once, then.
    const bool toldBeforeMapping = GetParam().manager != WindowManager::Fluxbox;
    if (toldBeforeMapping) {
        EXPECT_EQ(text(*history.atMap), text(outer)) << "the frame mapped elsewhere:\n" << history.told;
        EXPECT_TRUE(history.after.empty()) << "the frame moved after it mapped:\n" << history.told;
    } else {
        EXPECT_LE(history.after.size(), 2u) << "the frame kept moving:\n" << history.told;
    }
}
