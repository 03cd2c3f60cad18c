// The result box behind a slow link to the X server, as X forwarding gives
// one: a player clicking ten times a second up to and through the game end
// never closes a box whose pixels have not yet been on the screen for the
// settle time, a click on OK after that closes it at once, and a close
// request over the box is answered at once however fast the clicks come.
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/slow_link.h"

#include "app/result_box_settle.h"

#include <iostream>
#include <thread>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {

constexpr auto clickPeriod = 100ms; // ten clicks a second
// How long before the game's end the clicks begin.
constexpr auto clicksAhead = 2s;
// Within this of a press the box or the program has answered it.
constexpr auto answerLimit = 1s;

// Whether a shot of the box shows the box's own pixels: its face is its
// plain background, where an unpainted box shows what lay beneath it.
bool painted(const Image& shot)
{
    const Rgb background = shot.at(shot.width() / 2, 2);
    int plain = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            plain += shot.at(x, y) == background;
    const bool light = background.r > 180 && background.g > 180 && background.b > 180;
    return light && plain * 10 >= shot.width() * shot.height() * 6;
}

// The OK button: the ink below the blank row under the text.
std::optional<Point> okButton(const Image& shot)
{
    const Rgb background = shot.at(1, 1);
    const auto blank = [&](int y) {
        for (int x = 0; x < shot.width(); ++x)
            if (!(shot.at(x, y) == background))
                return false;
        return true;
    };
    int bottom = shot.height() - 1;
    while (bottom > 0 && blank(bottom))
        --bottom;
    int top = bottom;
    while (top > 0 && !blank(top))
        --top;
    const auto ink = boundsOf(
        shot, [&](Rgb pixel) { return !(pixel == background); }, top, bottom + 1);
    if (!ink)
        return std::nullopt;
    return Point{ink->x + ink->width / 2, ink->y + ink->height / 2};
}

class SlowLinkTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (const auto missing = Desktop::missingTools(); !missing.empty())
            GTEST_SKIP() << "not installed: " << missing.front();
        desktop = std::make_unique<Desktop>();
        link = std::make_unique<SlowLink>(desktop->display(), std::chrono::milliseconds(GetParam()));
        game = std::make_unique<Game>(*desktop, std::vector<std::string>{"env", "DISPLAY=" + link->display()});
        const WindowId title = game->waitForTitleScreen();
        window = game->start(title);
    }

    // Clicks at `at` (a point of the screen) every clickPeriod until the box
    // maps, from clicksAhead before the game's end on.
    std::optional<WindowId> clickUntilTheBox(Point at)
    {
        std::this_thread::sleep_until(game->gameWindowShownAt() + gameLength - clicksAhead);
        const auto deadline = Clock::now() + 30s;
        while (Clock::now() < deadline) {
            desktop->x().click(at.x, at.y);
            if (const auto boxes = game->windowsTitled(resultTitle); !boxes.empty())
                return boxes.front();
            std::this_thread::sleep_for(clickPeriod);
        }
        return std::nullopt;
    }

    Point middleOf(WindowId w)
    {
        const auto area = desktop->x().clientArea(w);
        return area ? Point{area->x + area->width / 2, area->y + area->height / 2} : Point{};
    }

    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<SlowLink> link;
    std::unique_ptr<Game> game;
    WindowId window = 0;
};

} // namespace

TEST_P(SlowLinkTest, ClicksThroughTheGameEndCloseTheBoxOnlyOnceItHasShown)
{
    XConnection& x = desktop->x();
    const auto box = clickUntilTheBox(middleOf(window));
    ASSERT_TRUE(box) << "no result box";
    const auto mappedAt = Clock::now();

    // Ten clicks a second go on: on the box's middle until it shows its
    // pixels, then on its OK.
    std::optional<Clock::time_point> paintedAt, firstLateClick, closedAt;
    std::optional<Point> ok;
    const auto boxArea = x.clientArea(*box);
    ASSERT_TRUE(boxArea);
    auto nextClick = Clock::now();
    const auto deadline = Clock::now() + 20s;
    while (Clock::now() < deadline && !closedAt) {
        if (!x.viewable(*box)) {
            closedAt = Clock::now();
            break;
        }
        if (!paintedAt)
            if (const auto shot = x.capture(*box); shot && painted(*shot)) {
                paintedAt = Clock::now();
                ok = okButton(*shot);
            }
        if (Clock::now() >= nextClick) {
            const Point at = ok ? Point{boxArea->x + ok->x, boxArea->y + ok->y} : middleOf(*box);
            x.click(at.x, at.y);
            // The game counts as settled once the server's answer to its
            // pixels has reached it, a delay after the test saw them.
            const auto settledBy = paintedAt ? *paintedAt + app::resultBoxSettleTime +
                                                   2 * std::chrono::milliseconds(GetParam())
                                             : Clock::time_point::max();
            if (ok && !firstLateClick && Clock::now() >= settledBy)
                firstLateClick = Clock::now();
            nextClick += clickPeriod;
        }
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(paintedAt) << "the box never showed its pixels";
    ASSERT_TRUE(ok) << "no OK in the box";
    ASSERT_TRUE(closedAt) << "clicks on OK never closed the box";
    const Seconds shownFor = *closedAt - *paintedAt;
    std::cout << "delay " << GetParam() << " ms: the box drew " << Seconds(*paintedAt - mappedAt).count()
              << " s after it mapped, closed " << shownFor.count() << " s after it drew\n";
    // The test sees the pixels a poll late: a few milliseconds.
    EXPECT_GE(shownFor, app::resultBoxSettleTime - 30ms) << "the box closed before it had shown for the settle time";
    // A click a little earlier may have closed it already.
    if (firstLateClick) {
        EXPECT_LE(*closedAt - *firstLateClick, answerLimit) << "a click on the settled box's OK went unanswered";
    }
    EXPECT_TRUE(x.ping(window, 5s)) << "the game does not answer after the box";
}

TEST_P(SlowLinkTest, ACloseRequestOverTheBoxIsAnsweredWhileClicksGoOn)
{
    XConnection& x = desktop->x();
    // The game window's corner, beside the box that stands on its middle.
    const auto area = x.clientArea(window);
    ASSERT_TRUE(area);
    const Point corner{area->x + 4, area->y + 4};
    const auto box = clickUntilTheBox(corner);
    ASSERT_TRUE(box) << "no result box";
    // A while of clicks on the blocked window, then the close request: it is
    // answered once the game window goes, and the program ends after that,
    // a few round trips to the server later.
    auto nextClick = Clock::now();
    const auto requestAt = Clock::now() + 2s;
    std::optional<Clock::time_point> requestedAt, windowGoneAt;
    std::optional<int> status;
    const auto deadline = requestAt + 10s;
    while (Clock::now() < deadline && !status) {
        if (Clock::now() >= nextClick) {
            x.click(corner.x, corner.y);
            nextClick += clickPeriod;
        }
        if (!requestedAt && Clock::now() >= requestAt) {
            requestedAt = Clock::now();
            x.requestClose(window);
        }
        if (requestedAt && !windowGoneAt && !x.viewable(window))
            windowGoneAt = Clock::now();
        if (requestedAt)
            status = game->waitForExit(5ms);
    }
    ASSERT_TRUE(windowGoneAt) << "the game window stayed after the close request";
    ASSERT_TRUE(status) << "the program did not end after the close request";
    const Seconds answeredIn = *windowGoneAt - *requestedAt;
    std::cout << "delay " << GetParam() << " ms: the close request was answered in " << answeredIn.count()
              << " s, the program ended " << Seconds(Clock::now() - *requestedAt).count() << " s after it\n";
    EXPECT_LE(answeredIn, answerLimit);
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(game->errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Delay, SlowLinkTest, testing::Values(20, 50),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "ms"; });
