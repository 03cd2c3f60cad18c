// The target's jump: where it lands and how Label5 and LK follow it, when
// LuckyMove shows, which rank words a jump clears, and the first placement
// at window load.

#include "rules/jump.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// The spot the next jump will land on, drawn from a twin of the game's
// random source.
struct Spot {
    int left, top;
};

struct JumpTest : testing::Test {
    GameSetup setup;
    windows::GameWindow& w = setup.window;

    Spot nextJump() const
    {
        rules::RandomSource twin = setup.random;
        twin.reseed();
        const int left = int(std::floor(twin.draw() * rules::jumpSpanLeft));
        twin.reseed();
        const int top = int(std::floor(twin.draw() * rules::jumpSpanTop) + rules::jumpMarginTop);
        return {left, top};
    }
    void jump() { setup.game().timer1Timer(); }
};

TEST_F(JumpTest, TheTargetLandsAboveTheHitBarAndItsLabelsFollow)
{
    for (int i = 0; i < 200; ++i) {
        const Spot spot = nextJump();
        jump();
        ASSERT_EQ(w.picture1.left(), spot.left);
        ASSERT_EQ(w.picture1.top(), spot.top);
        ASSERT_GE(spot.left, 0);
        ASSERT_LT(spot.left, rules::jumpSpanLeft);
        ASSERT_GE(spot.top, rules::jumpMarginTop);
        ASSERT_LT(spot.top, rules::jumpMarginTop + rules::jumpSpanTop);
        ASSERT_EQ(w.label5.left(), spot.left + rules::hitTextOffsetLeft);
        ASSERT_EQ(w.label5.top(), spot.top + rules::hitTextOffsetTop);
        ASSERT_EQ(w.lk.left(), spot.left + rules::luckyMoveOffset) << "LK may stand left of the window";
        ASSERT_EQ(w.lk.top(), spot.top + rules::luckyMoveOffset);
        ASSERT_EQ(setup.state().prevJumpLeft, spot.left);
        ASSERT_EQ(setup.state().prevJumpTop, spot.top);
        setup.clock.now += std::uint64_t(windows::GameWindow::jumpIntervalMs) * 1'000'000; // ns
    }
}

struct LuckyCase {
    int across, down; // from the previous jump's spot to the new one
    bool shown;
};

class LuckyMoveTest : public JumpTest, public testing::WithParamInterface<LuckyCase> {};

TEST_P(LuckyMoveTest, ShowsOnlyBelowTheLimitInSquareTwips)
{
    const Spot spot = nextJump();
    setup.state().prevJumpLeft = spot.left - GetParam().across;
    setup.state().prevJumpTop = spot.top - GetParam().down;
    w.lk.setVisible(!GetParam().shown); // the jump must set it either way
    jump();
    EXPECT_EQ(w.lk.visible(), GetParam().shown);
}

std::string signedName(int value) { return value < 0 ? "minus" + std::to_string(-value) : std::to_string(value); }

// The cases stand at the limit: 632 twips across is below it, 633 above, and
// 200 across with 600 down is exactly on it.
static_assert(632.0 * 632 < rules::luckyMoveLimit && 633.0 * 633 > rules::luckyMoveLimit);
static_assert(200.0 * 200 + 600.0 * 600 == rules::luckyMoveLimit);
INSTANTIATE_TEST_SUITE_P(Distances, LuckyMoveTest,
                         testing::Values(LuckyCase{0, 0, true}, LuckyCase{632, 0, true}, LuckyCase{-632, 0, true},
                                         LuckyCase{633, 0, false}, LuckyCase{0, 633, false},
                                         LuckyCase{200, 600, false}, // exactly the limit: equality does not show it
                                         LuckyCase{-200, -600, false}, LuckyCase{199, 600, true}),
                         [](const testing::TestParamInfo<LuckyCase>& info) {
                             return "across" + signedName(info.param.across) + "_down" + signedName(info.param.down) +
                                    (info.param.shown ? "_shown" : "_hidden");
                         });

TEST_F(JumpTest, TheFirstJumpOfTheProgramComparesWithTheTopLeftCorner)
{
    const Spot spot = nextJump();
    jump();
    const double d2 = double(spot.left) * spot.left + double(spot.top) * spot.top;
    EXPECT_EQ(w.lk.visible(), d2 < rules::luckyMoveLimit);
}

TEST_F(JumpTest, AWeakSpotLosesItsRankWordAStrongOneKeepsIt)
{
    w.kome.setCaption("単打");
    setup.state().hitAtJump = 3;
    setup.state().peakHitSinceJump = 5; // streak 2
    jump();
    EXPECT_EQ(w.kome.caption(), "単打");
    EXPECT_EQ(setup.state().peakHitSinceJump, 0);

    setup.state().hitAtJump = 3;
    setup.state().peakHitSinceJump = 4; // streak 1
    w.kome.setFontSize(16);
    jump();
    EXPECT_EQ(w.kome.caption(), "");
    EXPECT_EQ(w.kome.fontSize(), 16) << "only the caption is cleared";
}

TEST_F(JumpTest, AJumpWithoutClicksMeasuresMinusTheHitAtTheLastJump)
{
    w.picture1.setTag("7");
    jump();
    EXPECT_EQ(setup.state().hitAtJump, 7);
    EXPECT_EQ(setup.state().streak(), -7);
    w.kome.setCaption("鬼震");
    jump();
    EXPECT_EQ(w.kome.caption(), "");
}

TEST_F(JumpTest, WindowLoadPlacesTheTargetAnywhereInTheBigSquareAndLeavesTheLabels)
{
    setup.state().clickCount = 5;
    setup.state().bestHit = 5;
    setup.state().prevJumpLeft = 11;
    w.form1.show();
    EXPECT_EQ(setup.state().clickCount, 0);
    EXPECT_EQ(setup.state().bestHit, 0);
    EXPECT_EQ(setup.state().prevJumpLeft, 11) << "the jump fields carry over";
    EXPECT_EQ(w.label5.left(), 1200) << "the first placement moves only the target";
    EXPECT_EQ(w.lk.left(), 720);

    // Over many placements both coordinates cover the whole square, off-screen too.
    float maxLeft = 0, maxTop = 0;
    for (int i = 0; i < 2000; ++i) {
        setup.game().firstPlacement();
        const float left = w.picture1.left(), top = w.picture1.top();
        ASSERT_EQ(left, std::floor(left));
        ASSERT_GE(left, 0);
        ASSERT_LT(left, rules::firstPlacementSpan);
        ASSERT_GE(top, 0);
        ASSERT_LT(top, rules::firstPlacementSpan);
        maxLeft = std::max(maxLeft, left);
        maxTop = std::max(maxTop, top);
    }
    EXPECT_GT(maxLeft, 2835) << "a first placement can leave the client area";
    EXPECT_GT(maxTop, 3150);
}
