// The result box as the window manager and the player see it: it belongs to
// the game window and stands over it with its text centred, and it ignores
// the clicks of a player still busy at the face when it opens; a later click
// on OK closes it and the next game runs.
#include "tests/e2e/desktop_test.h"

#include "qt/box_settle.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <thread>

using namespace e2e;
using namespace e2e::game_screen;
using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;
using x11kit::boundsOf;
using x11kit::Clock;
using x11kit::Image;
using x11kit::Rect;
using x11kit::Rgb;
using x11kit::waitUntil;
using x11kit::WindowId;
using x11kit::XConnection;

namespace {

// The client area grown by the frame that the window manager put round it.
std::optional<Rect> outerFrame(XConnection& x, WindowId window)
{
    const auto extents = x.frameExtents(window);
    const auto area = x.clientArea(window);
    if (!extents || !area)
        return std::nullopt;
    return Rect{area->x - extents->left, area->y - extents->top, area->width + extents->left + extents->right,
                area->height + extents->top + extents->bottom};
}

bool contains(const Rect& outer, int x, int y)
{
    return x >= outer.x && x < outer.x + outer.width && y >= outer.y && y < outer.y + outer.height;
}

// Pixels of the box that differ from its background, in rows [top, bottom).
std::optional<Rect> inkBetween(const Image& shot, int top, int bottom)
{
    const Rgb background = shot.at(1, 1);
    return boundsOf(
        shot, [&](Rgb pixel) { return !(pixel == background); }, top, bottom);
}

// Where the OK button lies in the box: the one thing drawn in its lowest
// band, below the text.
constexpr int buttonBand = 45;

class ResultBoxTest : public GameWindowTest {
protected:
    // Clicks across the whole band of the button, so that one of them meets
    // OK wherever the style puts it.
    void sweepTheButtonBand(WindowId boxWindow, const Rect& box)
    {
        XConnection& x = desktop->x();
        const int y = box.y + box.height - buttonBand / 2;
        for (int step = 1; step < 10; ++step)
            x.click(box.x + box.width * step / 10, y);
        x.viewable(boxWindow); // a round trip: the server has taken the clicks
    }
};

TEST_F(ResultBoxTest, BelongsToTheGameWindowAndSettlesBeforeOkCloses)
{
    XConnection& x = desktop->x();
    const auto box = game->waitForResultBox(40s);
    ASSERT_TRUE(box) << "no result box";
    const auto openedAt = Clock::now();
    const auto boxArea = x.clientArea(*box);
    ASSERT_TRUE(boxArea);

    // A player still clicking when the box opens.
    sweepTheButtonBand(*box, *boxArea);
    const Seconds inputsDone = Clock::now() - openedAt;
    ASSERT_LT(inputsDone, qt::boxSettleTime) << "the clicks came too late to fall in the box's first moment";
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(x.viewable(*box)) << "clicks made " << inputsDone.count() << " s after the box opened closed it";

    const std::vector<long> owner = x.cardinals(*box, "WM_TRANSIENT_FOR");
    EXPECT_EQ(owner, std::vector<long>{long(window)}) << "the box is not the game window's transient";
    EXPECT_EQ(x.cardinals(*box, "_NET_WM_ICON"), x.cardinals(window, "_NET_WM_ICON")) << "not the game's icon";
    const auto boxFrame = outerFrame(x, *box);
    const auto windowFrame = outerFrame(x, window);
    ASSERT_TRUE(boxFrame && windowFrame);
    const int centreX = boxFrame->x + boxFrame->width / 2, centreY = boxFrame->y + boxFrame->height / 2;
    std::cout << "result box frame at " << boxFrame->x << "," << boxFrame->y << " " << boxFrame->width << "x"
              << boxFrame->height << ", game window frame at " << windowFrame->x << "," << windowFrame->y << " "
              << windowFrame->width << "x" << windowFrame->height << "\n";
    EXPECT_TRUE(contains(*windowFrame, centreX, centreY)) << "the box's centre lies off the game window";
    // Centred on it: the box guesses its own frame from the game window's
    // before it maps, which may be a pixel or two off its real one.
    EXPECT_NEAR(centreX, windowFrame->x + windowFrame->width / 2, 3) << "the box stands off the game window's centre";
    EXPECT_NEAR(centreY, windowFrame->y + windowFrame->height / 2, 3) << "the box stands off the game window's centre";

    std::this_thread::sleep_until(openedAt + 2 * qt::boxSettleTime);
    const Image shot = game->shot(*box);
    const auto text = inkBetween(shot, 0, shot.height() - buttonBand);
    const auto button = inkBetween(shot, shot.height() - buttonBand, shot.height());
    ASSERT_TRUE(text && button) << "cannot find the text and the button in the box";
    const int left = text->x, right = shot.width() - text->x - text->width;
    std::cout << "result box text margins: left " << left << " px, right " << right << " px\n";
    // The box centres its text by the lines' advances; a shot sees ink.  The
    // widest line may end in a random digit of the password, and a narrow
    // one such as 1 ends its ink a few pixels before its advance, so here
    // the margins may differ by a pixel more than the font tests allow for
    // their fixed texts (measured 11/11, 11/12 and 11/14 px).
    EXPECT_NEAR(left, right, 3) << "the text stands off-centre in the box";

    game->click(*box, {button->x + button->width / 2, button->y + button->height / 2});
    EXPECT_TRUE(waitUntil([&] { return !x.exists(*box) || !x.viewable(*box); }, 2s)) << "OK left the settled box open";
    if (HasFailure())
        keepShot(shot, "result-box");

    // The next game runs: its time bar is full again, where the box held the
    // last one's empty.
    EXPECT_TRUE(waitUntil([&] { return timeBarLength(game->shot(window)) > fullTimeBar / 2; }, 4s))
        << "no next game after OK";
}

} // namespace
