// Plays many games in a row on bare elements, the player's clicks drawn from
// a seeded generator: bursts, long pauses, clicks right across a game end,
// and now and then a storm that drives the score into exponent form.  The
// game's invariants are checked after every event.

#include "rules/clock.h"
#include "rules/number_text.h"
#include "rules/result_text.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

// Drives the game through its click and timer handlers and keeps its own counts of ticks, clicks
// and the highest Hit, against which the game's state is compared. Each tick plays some clicks,
// fires the clock and sometimes the jump, then checks either a running game or a finished one. A
// newly shown box marks the end of a game, after which the counts restart with no other call, as
// the next game follows at once.
class Soak {
public:
    explicit Soak(std::uint64_t seed) : setup(seed), player(seed) { setup.window.form1.show(); }

    void playGames(int games)
    {
        while (setup.box.shown.size() < std::size_t(games)) {
            playTick();
            // A failed ASSERT only leaves the helper it stands in, so the loop has to stop by
            // itself; otherwise a broken game that never ends would keep it running forever.
            if (testing::Test::HasFatalFailure())
                return;
        }
    }

    GameSetup setup;

private:
    void playTick()
    {
        // The clock ticks between bursts of clicks; every so many ticks the target jumps too.
        const int clicks = clicksBeforeTick();
        for (int i = 0; i < clicks; ++i)
            click();
        ++ticks;
        // Taken before the timers fire, so that a box shown during this tick can be noticed
        // afterwards.
        const std::size_t endsBefore = setup.box.shown.size();
        setup.game().timer2Timer();
        if (ticks % ticksPerJump == 0)
            setup.game().timer1Timer();
        if (setup.box.shown.size() != endsBefore)
            checkGameEnd();
        else
            checkAfterTick();
    }

    int clicksBeforeTick()
    {
        // Of 100000 rolls, 3 give a storm, about 20% a pause, 40% a single click and the remaining
        // 40% zero to five clicks.
        const int roll = int(player() % 100000);
        if (roll < 3)
            return 15000; // a storm: the score passes 10^16
        if (roll < 20000)
            return 0; // a pause
        if (roll < 60000)
            return 1;
        return int(player() % 6); // a burst
    }

    void click()
    {
        setup.game().picture1Click();
        const double hit = rules::numberValue(w().picture1.tag());
        highestHit = std::max(highestHit, hit);
        ++clicksThisGame;
        // A click leaves the Hit at 1 or more; only after a tick may it be 0.
        ASSERT_GE(hit, 1);
        ASSERT_GE(setup.state().bestHit, hit) << "bestHit below a Hit a click reached";
        ASSERT_EQ(setup.state().clickCount, clicksThisGame);
        ASSERT_EQ(w().shape1.width(), float(hit * rules::hitBarTwipsPerHit + 1));
    }

    void checkAfterTick()
    {
        // Counted before the checks, because the bar has already drained for this tick.
        ++ticksThisGame;
        const double hit = rules::numberValue(w().picture1.tag());
        ASSERT_GE(hit, 0) << "the Hit never goes negative";
        ASSERT_EQ(hit, std::floor(hit));
        ASSERT_EQ(w().shape2.width(), rules::timeBarFullWidth - rules::timeBarDrainPerTick * ticksThisGame);
        ASSERT_EQ(w().label6.caption(), "");
        ASSERT_EQ(w().label2.caption(), rules::strText(hit) + "Hit");
        ASSERT_GE(rules::numberValue(w().form1.tag()), 0);
    }

    void checkGameEnd()
    {
        // The ending tick comes here instead of to `checkAfterTick`, so the count is one short of
        // the full game.
        ASSERT_EQ(ticksThisGame, rules::ticksPerGame - 1) << "a game lasts ticksPerGame ticks, the last one ending it";
        const std::string& kept = w().timer1.tag();
        ASSERT_TRUE(std::regex_match(kept, resultPattern)) << kept;
        ASSERT_EQ(setup.clipboard.text, kept);
        ASSERT_NE(kept.find("総クリック数 " + std::to_string(clicksThisGame) + "回"), std::string::npos);
        ASSERT_NE(kept.find("最高Hit数 " + rules::plainText(highestHit) + "Hit"), std::string::npos);
        ASSERT_EQ(w().form1.tag(), "0");
        ASSERT_EQ(w().shape2.width(), rules::timeBarFullWidth);
        ticksThisGame = 0;
        clicksThisGame = 0;
        highestHit = 0;
    }

    windows::GameWindow& w() { return setup.window; }

    static constexpr int ticksPerJump = windows::GameWindow::jumpIntervalMs / windows::GameWindow::clockIntervalMs;

    // Separate from the game's own random source, so the clicks do not disturb its draws.
    std::mt19937_64 player;
    long ticks = 0;
    int ticksThisGame = 0;
    int clicksThisGame = 0;
    double highestHit = 0;
    // The score is either a blank with up to four digits or a myriad form. The digit sum between
    // the two blocks may have one to three digits.
    const std::regex resultPattern{"スコア( [0-9]{1,4}|[0-9]{1,4}(万|億|兆|京)[0-9万億兆京]*)点\r\n"
                                   "パスワード [1-9][0-9]{2}[0-9]{1,3}[1-9][0-9]{2}\r\n"
                                   "総クリック数 [0-9]+回\r\n"
                                   "最高Hit数 [0-9]+Hit"};
};

TEST(Soak, TenThousandGamesKeepTheirInvariants)
{
    Soak soak(20261220);
    soak.playGames(10000);
    EXPECT_EQ(soak.setup.box.shown.size(), 10000u);
    // Guards the test itself: without a storm in some game, the exponent form would go untested.
    bool reachedExponentForm = false;
    for (const auto& shown : soak.setup.box.shown)
        reachedExponentForm = reachedExponentForm || shown.text.find("京") != std::string::npos;
    EXPECT_TRUE(reachedExponentForm) << "no game drove its score past 10^16";
}
