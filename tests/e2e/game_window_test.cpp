// The game window as the window manager and the player see it: it replaces
// the title screen, has a fixed-size close-only frame, is centred by its outer
// frame, counts clicks on the face only, and closing it ends the program.
#include "tests/e2e/desktop_test.h"

#include <cmath>
#include <stdexcept>

using namespace e2e;
using namespace e2e::game_screen;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
constexpr int clientWidth = 189, clientHeight = 210;

// _MOTIF_WM_HINTS: flags, functions, decorations.
constexpr long functionsGiven = 1, decorationsGiven = 2;
constexpr long functionAll = 1, functionMinimize = 8, functionMaximize = 16, functionClose = 32;
constexpr long decorAll = 1, decorTitle = 8, decorMinimize = 32, decorMaximize = 64;

struct Outer {
    Rect frame;
    Rect area;
};

// The outer frame: the client area grown by the frame the manager put round it.
std::optional<Outer> outerFrame(XConnection& x, WindowId window)
{
    const auto extents = x.frameExtents(window);
    const auto area = x.clientArea(window);
    if (!extents || !area || extents->top == 0)
        return std::nullopt;
    return Outer{{area->x - extents->left, area->y - extents->top, area->width + extents->left + extents->right,
                  area->height + extents->top + extents->bottom},
                 *area};
}

bool centredOn(const Rect& frame, const Rect& screen)
{
    return std::abs(frame.x - (screen.width - frame.width) / 2.0) <= 1.0 &&
           std::abs(frame.y - (screen.height - frame.height) / 2.0) <= 1.0;
}

// A point of the play area well away from the face.
Point awayFrom(const Face& face)
{
    const Point corners[] = {{10, 40}, {175, 40}, {10, 160}, {175, 160}};
    const Point middle = face.centre();
    auto distance = [&](Point p) { return std::hypot(p.x - middle.x, p.y - middle.y); };
    return *std::max_element(std::begin(corners), std::end(corners),
                             [&](Point a, Point b) { return distance(a) < distance(b); });
}

// What the game window showed from the moment clicks had been sent until a
// frame that the game painted after it had taken them. The game answers a
// ping as it reads it and hands on the clicks read before it at once, before
// any of its clocks runs again; a tick of the time bar that shows after the
// answer came is painted after the clicks.
struct AfterClicks {
    Image frame;    // the frame painted after the clicks
    int highestHit; // the highest Hit that any shot showed on the way
};

AfterClicks watchUntilClicksShow(Game& game, XConnection& x, WindowId window)
{
    int highestHit = 0;
    auto look = [&] {
        Image shot = game.shot(window);
        highestHit = std::max(highestHit, readHit(shot));
        return shot;
    };
    look();
    if (!x.ping(window, 5s))
        throw std::runtime_error("the game did not answer a ping after the clicks");
    const int barAtAnswer = timeBarLength(look());
    std::optional<Image> shot;
    if (!waitUntil(
            [&] {
                shot = look();
                return timeBarLength(*shot) < barAtAnswer;
            },
            2s, 2ms))
        throw std::runtime_error("the time bar did not move after the clicks");
    return {std::move(*shot), highestHit};
}
} // namespace

TEST_F(GameWindowTest, StartReplacesTheTitleScreen)
{
    EXPECT_TRUE(waitUntil([&] { return !desktop->x().exists(titleScreen); }, 2s))
        << "the title screen still exists next to the game window";
    EXPECT_EQ(game->windowsTitled("ポロネッタ"), std::vector<WindowId>{window});
}

TEST_F(GameWindowTest, HasAFixedSizeCloseOnlyFrameAndATaskbarEntry)
{
    XConnection& x = desktop->x();
    EXPECT_EQ(x.name(window), "ポロネッタ");
    const auto area = x.clientArea(window);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width, clientWidth);
    EXPECT_EQ(area->height, clientHeight);

    const auto limits = x.sizeLimits(window);
    ASSERT_TRUE(limits);
    EXPECT_TRUE(limits->hasMin && limits->hasMax);
    EXPECT_EQ(limits->minWidth, clientWidth);
    EXPECT_EQ(limits->maxWidth, clientWidth);
    EXPECT_EQ(limits->minHeight, clientHeight);
    EXPECT_EQ(limits->maxHeight, clientHeight);

    const std::vector<long> motif = x.cardinals(window, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u) << "no _MOTIF_WM_HINTS";
    EXPECT_TRUE(motif[0] & functionsGiven);
    EXPECT_EQ(motif[1] & (functionAll | functionMinimize | functionMaximize), 0) << "functions " << motif[1];
    EXPECT_TRUE(motif[1] & functionClose) << "functions " << motif[1];
    EXPECT_TRUE(motif[0] & decorationsGiven);
    EXPECT_EQ(motif[2] & (decorAll | decorMinimize | decorMaximize), 0) << "decorations " << motif[2];
    EXPECT_TRUE(motif[2] & decorTitle) << "decorations " << motif[2];

    // openbox never lets hints take the minimise action away, so it is not checked.
    const std::vector<std::string> actions = x.atoms(window, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(contains(actions, "_NET_WM_ACTION_CLOSE"));
    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        EXPECT_FALSE(contains(actions, action)) << action;

    EXPECT_FALSE(contains(x.atoms(window, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
    const std::vector<WindowId> managed = x.managedWindows();
    EXPECT_NE(std::find(managed.begin(), managed.end(), window), managed.end());
}

TEST_F(GameWindowTest, IsCentredByItsOuterFrame)
{
    XConnection& x = desktop->x();
    const Rect screen = x.screen();
    std::optional<Outer> outer;
    const bool centred = waitUntil(
        [&] {
            outer = outerFrame(x, window);
            return outer && centredOn(outer->frame, screen);
        },
        2s);
    ASSERT_TRUE(outer) << "openbox never framed the game window";
    EXPECT_TRUE(centred) << "frame " << outer->frame.width << "x" << outer->frame.height << " at " << outer->frame.x
                         << "," << outer->frame.y << " on a " << screen.width << "x" << screen.height << " screen";
    EXPECT_GT(outer->frame.height, outer->area.height) << "no title bar";
}

TEST_F(GameWindowTest, ClicksOnTheFaceRaiseTheHitAndClicksBesideItDoNot)
{
    // The first placement may lie outside the window; the first jump brings the face in.
    const auto face = waitForFirstJump(window);
    ASSERT_TRUE(face) << "the face never jumped into view";
    EXPECT_EQ(readHit(game->shot(window)), 0);

    game->click(window, awayFrom(*face), 5, 15);
    const AfterClicks misses = watchUntilClicksShow(*game, desktop->x(), window);
    EXPECT_EQ(misses.highestHit, 0) << "clicks beside the face counted";

    game->click(window, face->centre(), 5, 15);
    const AfterClicks hits = watchUntilClicksShow(*game, desktop->x(), window);
    // Five clicks, less at most two ticks of drain while they were sent.
    EXPECT_GE(hits.highestHit, 2) << "clicks on the face did not raise the Hit"
                                  << (sameSpot(findFace(hits.frame), face) ? "" : " (the face had jumped since)");
    if (HasFailure()) {
        keepShot(misses.frame, "misses");
        keepShot(hits.frame, "hits");
    }
    EXPECT_TRUE(waitUntil([&] { return readHit(game->shot(window)) == 0; }, 2s)) << "the Hit did not drain";
}

TEST_F(GameWindowTest, CloseRequestEndsTheProgramWithStatusZero)
{
    desktop->x().requestClose(window);
    EXPECT_EQ(game->waitForExit(5s), std::optional<int>(0));
    EXPECT_EQ(game->errors(), "");
}
