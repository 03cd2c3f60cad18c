#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <cmath>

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
        const int left = int(std::floor(twin.draw() * 2000));
        twin.reseed();
        const int top = int(std::floor(twin.draw() * 1800) + 200);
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
        ASSERT_LE(spot.left, 1999);
        ASSERT_GE(spot.top, 200);
        ASSERT_LE(spot.top, 1999);
        ASSERT_EQ(w.label5.left(), spot.left + 500);
        ASSERT_EQ(w.label5.top(), spot.top - 100);
        ASSERT_EQ(w.lk.left(), spot.left - 240) << "LK may stand left of the window";
        ASSERT_EQ(w.lk.top(), spot.top - 240);
        ASSERT_EQ(setup.state().prevJumpLeft, spot.left);
        ASSERT_EQ(setup.state().prevJumpTop, spot.top);
        setup.clock.now += 1'500'000'000;
    }
}

struct LuckyCase {
    int across, down; // from the previous jump's spot to the new one
    bool shown;
};

class LuckyMoveTest : public JumpTest, public testing::WithParamInterface<LuckyCase> {};

TEST_P(LuckyMoveTest, ShowsOnlyBelowTheLimitOfFourHundredThousandSquareTwips)
{
    const Spot spot = nextJump();
    setup.state().prevJumpLeft = spot.left - GetParam().across;
    setup.state().prevJumpTop = spot.top - GetParam().down;
    w.lk.setVisible(!GetParam().shown); // the jump must set it either way
    jump();
    EXPECT_EQ(w.lk.visible(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Distances, LuckyMoveTest,
                         testing::Values(LuckyCase{0, 0, true}, LuckyCase{632, 0, true}, LuckyCase{-632, 0, true},
                                         LuckyCase{633, 0, false}, LuckyCase{0, 633, false},
                                         LuckyCase{200, 600, false}, // exactly 400000: equality does not show it
                                         LuckyCase{-200, -600, false}, LuckyCase{199, 600, true}));

TEST_F(JumpTest, TheFirstJumpOfTheProgramComparesWithTheTopLeftCorner)
{
    const Spot spot = nextJump();
    jump();
    const double d2 = double(spot.left) * spot.left + double(spot.top) * spot.top;
    EXPECT_EQ(w.lk.visible(), d2 < 400000);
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

    // Over many placements both coordinates cover 0 to 5799, off-screen too.
    float maxLeft = 0, maxTop = 0;
    for (int i = 0; i < 2000; ++i) {
        setup.game().firstPlacement();
        const float left = w.picture1.left(), top = w.picture1.top();
        ASSERT_EQ(left, std::floor(left));
        ASSERT_GE(left, 0);
        ASSERT_LE(left, 5799);
        ASSERT_GE(top, 0);
        ASSERT_LE(top, 5799);
        maxLeft = std::max(maxLeft, left);
        maxTop = std::max(maxTop, top);
    }
    EXPECT_GT(maxLeft, 2835) << "a first placement can leave the client area";
    EXPECT_GT(maxTop, 3150);
}
