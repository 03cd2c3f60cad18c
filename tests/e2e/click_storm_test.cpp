// A whole game under a storm of clicks on the face, from the first burst to the
// result box: every click lands, the clock holds behind the box, and the next
// game starts fresh once OK closes it.
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/result_text.h"

#include "art/faces.h"
#include "toolkit/units.h"

#include <thread>

using namespace e2e;
using namespace e2e::game_screen;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
// Each burst is confirmed by a ping, which the game answers once it has taken
// the clicks; the answer must come before the face may move again or the
// game may end, else a click could have met a moved face or the result box.
// Clicks go out only while their answer can come this long before that
// moment...
constexpr auto planMargin = 60ms;
// ...and an answer later than this before it is checked on the next frame:
// the game answers a ping as it reads it, a moment before it hands on the
// clicks read with it.
constexpr auto answerMargin = 5ms;
// The test sends the clicks itself, one per delay, so that no start-up of a
// helper program eats into the plan; bursts are short so the clock is
// checked often.
constexpr auto clickDelay = 10ms;
constexpr int burstClicks = 20;

Clock::duration asClock(Seconds span) { return std::chrono::duration_cast<Clock::duration>(span); }

// The game's two clocks start together, at some moment between the click
// that opened the game window and the window's appearance: jump n comes
// 1.5 n s after it and the game ends 27.9 s after it. A sighting can only
// come late, so clicks are planned against the earliest that moment can
// be, and none can meet a moved face or the result box however late the
// test itself is scheduled.
class GameClock {
public:
    GameClock(Clock::time_point earliest, Clock::time_point latest) : earliest_(earliest), latest_(latest) {}
    Clock::time_point earliestJump(int n) const { return earliest_ + n * jumpPeriod; }
    Clock::time_point latestJump(int n) const { return latest_ + n * jumpPeriod; }
    Clock::time_point earliestEnd() const { return earliest_ + asClock(gameLength); }
    // The last jump made before a face was seen at this moment; 0 stands
    // for the first placement.
    int jumpsBefore(Clock::time_point seen) const { return int((seen - earliest_) / jumpPeriod); }
    Seconds uncertainty() const { return latest_ - earliest_; }

private:
    Clock::time_point earliest_, latest_;
};

// Whether the face may hide the time bar's right end, as it can from a first
// placement until its next jump.
bool hidesTimeBarEnd(const std::optional<Face>& face, int barEnd)
{
    constexpr int width = art::faceWidth, height = art::faceHeight, barTop = 200, barBottom = 208, slack = 3;
    if (!face)
        return false;
    const Point corner = face->corner();
    return corner.y - slack <= barTop && corner.y + height + slack > barBottom && corner.x - slack <= barEnd &&
           corner.x + width + slack >= barEnd;
}
} // namespace

class ClickStormTest : public GameWindowTest {
protected:
    // Clicks the face between its jumps, following it, until the game end
    // is near; returns the number of clicks sent onto a face that stood still.
    long long storm();
    // Clicks the face until the game must have taken every click by the deadline.
    void sendBursts(const Face& face, Clock::time_point deadline, long long& sent);
    // After an answer that came late: whether the face stood and the clock ran until it came.
    bool stoodUntilAnswered(const Face& face);
    void expectTheClockHeldWhileTheBoxIsOpen(WindowId box);
    void expectTheNextGameStartsFresh(Clock::time_point closedAt);

    Clock::duration worstLag{}; // the longest the game took to answer after a burst
};

void ClickStormTest::sendBursts(const Face& face, Clock::time_point deadline, long long& sent)
{
    XConnection& x = desktop->x();
    const auto area = x.clientArea(window);
    ASSERT_TRUE(area) << "the game window has gone";
    const Point at{area->x + face.centre().x, area->y + face.centre().y};
    Clock::duration lag{};
    for (;;) {
        int clicks = 0;
        while (clicks < burstClicks) {
            if (clicks > 0)
                std::this_thread::sleep_for(clickDelay);
            if (Clock::now() + lag >= deadline - planMargin)
                break;
            x.click(at.x, at.y);
            ++clicks;
        }
        if (clicks == 0)
            return;
        // The ping follows the clicks on one connection: the server hands
        // them to the game first.
        const auto sentAt = Clock::now();
        const auto answered = x.ping(window, 2s);
        ASSERT_TRUE(answered) << "the game did not answer a ping";
        lag = *answered - sentAt;
        worstLag = std::max(worstLag, lag);
        if (*answered >= deadline - answerMargin) {
            ASSERT_TRUE(stoodUntilAnswered(face))
                << "the game took a burst " << Seconds(lag).count() << " s after it was sent, and the face had "
                << "moved or the game had ended by the next frame: whether the clicks met the face is not known";
        }
        ASSERT_TRUE(sameSpot(findFace(game->shot(window)), face)) << "the face jumped early";
        sent += clicks;
    }
}

bool ClickStormTest::stoodUntilAnswered(const Face& face)
{
    // A frame painted after the answer came shows the state the game had then
    // or later: a tick of the time bar since, and the face still at its spot,
    // mean that neither a jump nor the game's end came before the answer.
    const int barAtAnswer = timeBarLength(game->shot(window));
    std::optional<Image> shot;
    const bool ticked = waitUntil(
        [&] {
            shot = game->shot(window);
            return timeBarLength(*shot) < barAtAnswer;
        },
        1s, 2ms);
    return ticked && sameSpot(findFace(*shot), face);
}

long long ClickStormTest::storm()
{
    long long sent = 0;
    const GameClock clock(game->startClickedAt(), game->gameWindowShownAt());
    std::cout << "the game's clocks started within " << clock.uncertainty().count() << " s\n";
    Clock::time_point seenAt;
    auto face = waitForFirstJump(window, &seenAt);
    if (!face) {
        ADD_FAILURE() << "the face never jumped into view";
        return sent;
    }
    for (int jump = clock.jumpsBefore(seenAt);; ++jump) {
        const auto next = clock.earliestJump(jump + 1);
        const bool last = next >= clock.earliestEnd();
        sendBursts(*face, last ? clock.earliestEnd() : next, sent);
        if (HasFatalFailure() || last)
            break;
        const auto lateAsCanBe = clock.latestJump(jump + 1) + 300ms;
        auto moved = waitForJump(window, face, &seenAt,
                                 std::chrono::duration_cast<std::chrono::milliseconds>(lateAsCanBe - Clock::now()));
        if (moved) // the test may have fallen behind by a jump or more
            jump = clock.jumpsBefore(seenAt) - 1;
        else // a jump of a pixel or two does not show, and leaves the face under the pointer
            moved = findFace(game->shot(window));
        if (!moved) {
            ADD_FAILURE() << "the face went out of sight";
            break;
        }
        face = moved;
    }
    EXPECT_TRUE(game->windowsTitled(resultTitle).empty()) << "the game ended before it had taken the last burst";
    return sent;
}

void ClickStormTest::expectTheClockHeldWhileTheBoxIsOpen(WindowId box)
{
    ASSERT_NO_FATAL_FAILURE(moveAside(box, window));
    const Image first = game->shot(window);
    std::this_thread::sleep_for(jumpPeriod);
    const Image later = game->shot(window);
    EXPECT_LE(timeBarLength(first), 1) << "the time bar is not at its end";
    EXPECT_EQ(timeBarLength(later), timeBarLength(first)) << "the time bar moved behind the box";
    EXPECT_EQ(readHit(later), readHit(first)) << "the Hit drained behind the box";
    EXPECT_EQ(game->windowsTitled(resultTitle).size(), 1u) << "a second game end ran behind the box";
    if (HasFailure()) {
        keepShot(first, "box-opened");
        keepShot(later, "box-later");
    }
}

// The tick that ended the game shows the next one: a full time bar, less the
// ticks since the box closed, and a Hit of 0.
void ClickStormTest::expectTheNextGameStartsFresh(Clock::time_point closedAt)
{
    auto fullLessTicksSince = [](Clock::time_point from) {
        const double ticks = Seconds(Clock::now() - from) / tickPeriod;
        return (rules::timeBarFullWidth - rules::timeBarDrainPerTick * ticks) / toolkit::twipsPerPixel;
    };
    std::optional<Image> shot;
    auto barLength = [&] {
        shot = game->shot(window);
        const int length = timeBarLength(*shot);
        return hidesTimeBarEnd(findFace(*shot), length) ? -1 : length;
    };
    // The bar is full again as soon as the box has gone, and then shrinks by the clock.
    int refilled = -1;
    EXPECT_TRUE(waitUntil([&] { return (refilled = barLength()) >= fullLessTicksSince(closedAt) - 3; }, 2s))
        << "the time bar stands at " << refilled << " after OK";
    EXPECT_LE(refilled, fullTimeBar + 1);
    EXPECT_EQ(readHit(*shot), 0);
    if (HasFailure())
        keepShot(*shot, "next-game");

    const auto before = Clock::now();
    std::this_thread::sleep_for(1s);
    int later = -1;
    ASSERT_TRUE(waitUntil([&] { return (later = barLength()) >= 0; }, 2s)) << "the face hid the time bar";
    const double ticks = Seconds(Clock::now() - before) / tickPeriod;
    EXPECT_NEAR(refilled - later, ticks * rules::timeBarDrainPerTick / toolkit::twipsPerPixel, 2.5)
        << "the clock of the next game does not run";
}

TEST_F(ClickStormTest, WholeGameOfFiftyClicksASecond)
{
    const long long sent = storm();
    ASSERT_FALSE(HasFatalFailure());
    const Image lastShot = game->shot(window);
    EXPECT_EQ(readHit(lastShot), hitPastTheEdge) << "a storm builds a Hit of 12 and more";

    const auto box = game->waitForResultBox(5s);
    ASSERT_TRUE(box) << "no result box";
    const Seconds length = Clock::now() - game->gameWindowShownAt();
    std::cout << "clicks sent " << sent << ", game length " << length.count() << " s, " << sent / length.count()
              << " clicks a second, answers within " << Seconds(worstLag).count() << " s\n";
    EXPECT_NEAR(length.count(), gameLength.count(), gameLength.count() / 100);
    EXPECT_GE(sent / gameLength.count(), 50.0);

    const std::string clipboard = desktop->clipboard();
    const auto result = ResultText::parse(clipboard);
    ASSERT_TRUE(result) << "not a result text: " << clipboard;
    std::cout << "result: score " << result->score << ", password " << result->password << ", clicks " << result->clicks
              << ", best Hit " << result->bestHit << "\n";
    EXPECT_EQ(result->clicks, sent) << "clicks lost or counted twice";
    EXPECT_GT(result->bestHit, 11);
    EXPECT_LE(result->bestHit, sent);
    EXPECT_TRUE(result->passwordMatchesScore()) << result->password << " for " << result->score;

    expectTheClockHeldWhileTheBoxIsOpen(*box);
    game->pressReturn(*box);
    ASSERT_TRUE(waitUntil([&] { return game->windowsTitled(resultTitle).empty(); }, 2s, 1ms)) << "OK left the box open";
    const auto closedAt = Clock::now();
    expectTheNextGameStartsFresh(closedAt);

    desktop->x().requestClose(window);
    EXPECT_EQ(game->waitForExit(5s), std::optional<int>(0));
}
