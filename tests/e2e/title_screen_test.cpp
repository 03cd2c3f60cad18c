// The title screen on a real desktop: borderless, off the taskbar and centred;
// its title slides in before Start and End appear; End exits with status 0.
#include "tests/e2e/desktop_test.h"

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
constexpr int titleWidth = 188, titleHeight = 210;
// In _MOTIF_WM_HINTS the first value is a set of flags, and this bit says that the third value,
// the decorations, counts.
constexpr long motifDecorationsFlag = 2;

// Label boxes on the title screen, in pixels.
constexpr Rect startLabel{65, 112, 47, 12};
constexpr Rect endLabel{64, 136, 49, 17};
constexpr Rgb titleYellow{255, 255, 0};

// Counts the pixels in the box whose three channels all exceed 200, so the yellow title letters,
// with a blue of 0, add nothing. The box must lie within the shot.
int whitePixels(const Image& shot, const Rect& box)
{
    int count = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            const Rgb pixel = shot.at(x, y);
            count += pixel.r > 200 && pixel.g > 200 && pixel.b > 200;
        }
    return count;
}

// The rows that the yellow title letters cover.
std::pair<int, int> titleRows(const Image& shot)
{
    // Both start beyond the opposite edge, so the first yellow pixel replaces them both.
    int top = shot.height(), bottom = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.at(x, y) == titleYellow) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}
} // namespace

class TitleScreenTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked here
        // before the game is used.
        if (!IsSkipped())
            title = game->waitForTitleScreen();
    }

    // Takes a new shot on each call, so that waitUntil can poll it until both labels are drawn.
    bool commandsShown()
    {
        const Image shot = game->shot(title);
        return whitePixels(shot, startLabel) > 10 && whitePixels(shot, endLabel) > 10;
    }

    WindowId title = 0;
};

TEST_F(TitleScreenTest, IsBorderlessOffTheTaskbarAndCentred)
{
    XConnection& x = desktop->x();
    EXPECT_EQ(x.name(title), "ポロネッタ");

    const std::vector<long> motif = x.cardinals(title, "_MOTIF_WM_HINTS");
    // Must be fatal: the lines below read elements 0 and 2.
    ASSERT_GE(motif.size(), 3u) << "no _MOTIF_WM_HINTS";
    EXPECT_TRUE(motif[0] & motifDecorationsFlag) << "the hints leave the decorations to the window manager";
    EXPECT_EQ(motif[2], 0) << "decorations asked for";
    EXPECT_TRUE(contains(x.atoms(title, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));

    std::optional<FrameExtents> frame;
    ASSERT_TRUE(waitUntil([&] { return (frame = x.frameExtents(title)).has_value(); }, 5s));
    EXPECT_EQ(frame->left + frame->right + frame->top + frame->bottom, 0) << "openbox drew a frame";

    const auto area = x.clientArea(title);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width, titleWidth);
    EXPECT_EQ(area->height, titleHeight);
    const Rect screen = x.screen();
    // The tolerance covers an odd remainder: on a screen 1025 wide the centre is 418.5, and 418
    // and 419 both pass.
    EXPECT_NEAR(area->x, (screen.width - titleWidth) / 2.0, 1.0);
    EXPECT_NEAR(area->y, (screen.height - titleHeight) / 2.0, 1.0);
}

TEST_F(TitleScreenTest, TitleSlidesInThenStartAndEndAppear)
{
    // The labels follow the slide, so the shot taken after this wait shows the title at rest.
    ASSERT_TRUE(waitUntil([&] { return commandsShown(); }, 5s)) << "Start and End never appeared";
    const Image shot = game->shot(title);
    // The slide stops with the title's box at 621 twips (41.4 px), 375 twips high.
    const auto [top, bottom] = titleRows(shot);
    // At 15 twips to the pixel the box runs from 41.4 to 66.4, so its letters fit in rows 41 to
    // 67.
    EXPECT_GE(top, 41) << "title letters from row " << top << " to " << bottom;
    EXPECT_LE(bottom, 67) << "title letters from row " << top << " to " << bottom;
    if (HasFailure())
        keepShot(shot, "title");
}

TEST_F(TitleScreenTest, EndExitsWithStatusZero)
{
    ASSERT_TRUE(waitUntil([&] { return commandsShown(); }, 5s)) << "End never appeared";
    // The middle of the End label: 64 + 24 = 88 across, 136 + 8 = 144 down.
    game->click(title, {endLabel.x + endLabel.width / 2, endLabel.y + endLabel.height / 2});
    EXPECT_EQ(game->waitForExit(5s), std::optional<int>(0));
    EXPECT_EQ(game->errors(), "");
}
