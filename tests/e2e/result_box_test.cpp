// The result box as the window manager and the player see it: it belongs to
// the game window and stands over it with its text centred, and it ignores
// the clicks of a player still busy at the face when it opens, and a key
// held down since before; a later click on OK or a fresh key closes it and
// the next game runs.
#include "tests/e2e/desktop_test.h"

#include "app/result_box_settle.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <thread>
#include <utility>

using namespace e2e;
using namespace e2e::game_screen;
using namespace std::chrono_literals;
using namespace x11kit;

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

// Where the row of buttons begins in a shot of the box: the blank row above
// the ink that its bottom edge rises to, the text lying above that.
int buttonRowTop(const Image& shot)
{
    const Rgb background = shot.at(1, 1);
    const auto blank = [&](int y) {
        for (int x = 0; x < shot.width(); ++x)
            if (!(shot.at(x, y) == background))
                return false;
        return true;
    };
    int y = shot.height() - 1;
    while (y > 0 && blank(y))
        --y;
    while (y > 0 && !blank(y))
        --y;
    return y;
}

// How far above the box's bottom edge the early clicks go: about the middle
// of a push button of the style's height above the dialog's bottom margin.
constexpr int sweepAboveBottom = 22;
// The columns of the early clicks, in tenths of the box's width.
constexpr int sweepSteps = 10;

class ResultBoxTest : public GameWindowTest {
protected:
    // Clicks across the whole width of the box at the height of its button,
    // so that one of them meets OK wherever the style puts it.
    void sweepTheButtonRow(WindowId boxWindow, const Rect& box)
    {
        XConnection& x = desktop->x();
        const int y = box.y + box.height - sweepAboveBottom;
        for (int step = 1; step < sweepSteps; ++step)
            x.click(box.x + box.width * step / sweepSteps, y);
        x.viewable(boxWindow); // a round trip: the server has taken the clicks
    }
    // Whether one of those clicks fell on the button.
    static bool sweepMet(const Rect& button, const Rect& box)
    {
        const int y = box.height - sweepAboveBottom;
        if (y < button.y || y >= button.y + button.height)
            return false;
        for (int step = 1; step < sweepSteps; ++step)
            if (const int x = box.width * step / sweepSteps; x >= button.x && x < button.x + button.width)
                return true;
        return false;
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
    sweepTheButtonRow(*box, *boxArea);
    const Seconds inputsDone = Clock::now() - openedAt;
    ASSERT_LT(inputsDone, app::resultBoxSettleTime) << "the clicks came too late to fall in the box's first moment";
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

    std::this_thread::sleep_until(openedAt + 2 * app::resultBoxSettleTime);
    const Image shot = game->shot(*box);
    const int buttonsAt = buttonRowTop(shot);
    const auto text = inkBetween(shot, 0, buttonsAt);
    const auto button = inkBetween(shot, buttonsAt, shot.height());
    ASSERT_TRUE(text && button) << "cannot find the text and the button in the box";
    EXPECT_TRUE(sweepMet(*button, *boxArea)) << "the early clicks missed OK, so they proved nothing";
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

namespace {
// Lets go of a key the test holds down, however the test ends.
class HeldKey {
public:
    HeldKey(Desktop& desktop, std::string key) : desktop_(desktop), key_(std::move(key))
    {
        desktop_.xdotool({"keydown", key_});
    }
    ~HeldKey() { release(); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
    void release()
    {
        if (std::exchange(held_, false))
            desktop_.xdotool({"keyup", key_});
    }

private:
    Desktop& desktop_;
    std::string key_;
    bool held_ = true;
};
} // namespace

// Return held down from before the game's end repeats while the box opens:
// the repeats must not close it, however long after it settled; a fresh
// press does, at once.
TEST_F(ResultBoxTest, AReturnHeldSinceBeforeTheGameEndLeavesTheBoxOpen)
{
    XConnection& x = desktop->x();
    std::this_thread::sleep_until(game->gameWindowShownAt() + gameLength - 1s);
    HeldKey held(*desktop, "Return");
    const auto box = game->waitForResultBox(10s);
    ASSERT_TRUE(box) << "no result box";
    std::this_thread::sleep_for(3 * app::resultBoxSettleTime);
    EXPECT_TRUE(x.viewable(*box)) << "the held key's repeats closed the box";
    held.release();
    const auto pressedAt = Clock::now();
    desktop->xdotool({"key", "Return"});
    EXPECT_TRUE(waitUntil([&] { return !x.viewable(*box); }, 1s, 5ms))
        << "a fresh Return left the settled box open for " << Seconds(Clock::now() - pressedAt).count() << " s";
}
