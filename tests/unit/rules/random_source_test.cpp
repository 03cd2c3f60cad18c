// The random source: draws stay in [0, 1), a reseed mixes the clock into the
// state rather than replacing it, and the same seed and clock replay a game.

#include "rules/random_source.h"

#include <gtest/gtest.h>

using rules::RandomSource;

// Gives each source a seed and a clock callable owned by the test, so the time can be frozen or
// stepped by hand. With a frozen clock, differing draws can only come from the state the source
// carries from one reseed to the next.
TEST(RandomSource, TwoReseedsAtTheSameClockReadingStillGiveDifferentDraws)
{
    RandomSource random(7, [] { return std::uint64_t{123456789}; });
    random.reseed();
    const double left = random.draw();
    random.reseed();
    const double top = random.draw();
    EXPECT_NE(left, top);
}

TEST(RandomSource, ReseedMixesTheClockIntoTheStateRatherThanReplacingIt)
{
    const auto fixedClock = [] { return std::uint64_t{42}; };
    RandomSource a(1, fixedClock), b(2, fixedClock);
    a.reseed();
    b.reseed();
    EXPECT_NE(a.draw(), b.draw()) << "after a reseed the draw depended on the clock alone";
}

TEST(RandomSource, SameSeedAndClockReplayTheSameGame)
{
    std::uint64_t now = 5;
    // Both clocks read the same `now` by reference, so each step of 3 reaches the two sources
    // alike.
    RandomSource a(9, [&] { return now; }), b(9, [&] { return now; });
    for (int i = 0; i < 100; ++i, now += 3) {
        a.reseed();
        b.reseed();
        ASSERT_EQ(a.draw(), b.draw());
    }
}

TEST(RandomSource, DrawsStayInTheHalfOpenUnitInterval)
{
    RandomSource random(3, [] { return std::uint64_t{0}; });
    double low = 1, high = 0;
    for (int i = 0; i < 100000; ++i) {
        const double d = random.draw();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    // About 100 of the 100000 draws should fall below 0.001, so this fails only if the range is
    // poorly covered.
    EXPECT_LT(low, 0.001);
    EXPECT_GT(high, 0.999);
}
