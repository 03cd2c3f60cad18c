#include "tests/support/fakes.h"
#include "screens/windows/faces.h"

#include <gtest/gtest.h>

using toolkit::RGB;

namespace {
const auto white = RGB(255, 255, 255);
const auto yellow = RGB(255, 255, 0);
const auto red = RGB(255, 0, 0);
} // namespace

struct ClickTest : testing::Test {
    GameSetup setup;
    windows::GameWindow& w = setup.window;
    void click(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            setup.game().picture1Click();
    }
};

TEST_F(ClickTest, FirstClickOfAGame)
{
    click();
    EXPECT_EQ(w.label4.caption(), "スコア 0点");
    EXPECT_EQ(w.label6.caption(), "+ 1");
    EXPECT_EQ(w.form1.tag(), "1");
    EXPECT_EQ(w.picture1.tag(), "1");
    EXPECT_EQ(w.shape1.width(), 201);
    EXPECT_EQ(w.label2.caption(), " 1Hit");
    EXPECT_EQ(w.label5.caption(), " 1Hit");
    EXPECT_EQ(w.picture1.picture(), windows::faces::calm) << "Hit 1 keeps the face";
    EXPECT_EQ(w.label5.foreColor(), white) << "Hit 1 keeps the colour";
    EXPECT_EQ(setup.state().clickCount, 1);
    EXPECT_EQ(setup.state().bestHit, 1);
    EXPECT_EQ(setup.state().peakHitSinceJump, 1);
    EXPECT_EQ(w.kome.caption(), "") << "a streak of 1 ranks nothing";
}

TEST_F(ClickTest, SecondClickShowsTheScoreOfTheFirstOnly)
{
    click(2);
    EXPECT_EQ(w.label4.caption(), "スコア 1点");
    EXPECT_EQ(w.label6.caption(), "+ 8");
    EXPECT_EQ(w.form1.tag(), "9");
    EXPECT_EQ(w.picture1.picture(), windows::faces::shouting);
    EXPECT_EQ(w.label5.foreColor(), white);
    EXPECT_EQ(w.kome.caption(), "単打");
}

struct FaceCase {
    int hit;
    toolkit::Picture face;
    toolkit::Color color;
};

class ClickFaceTest : public ClickTest, public testing::WithParamInterface<FaceCase> {};

TEST_P(ClickFaceTest, TheNewHitChoosesFaceAndColour)
{
    // Start from a colour no row sets, to see whether the click set one.
    w.label5.setForeColor(RGB(1, 2, 3));
    w.picture1.setTag(std::to_string(GetParam().hit - 1));
    click();
    EXPECT_EQ(w.picture1.picture(), GetParam().face);
    EXPECT_EQ(w.label5.foreColor(), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Hits, ClickFaceTest,
                         testing::Values(FaceCase{1, windows::faces::calm, RGB(1, 2, 3)}, FaceCase{2, windows::faces::shouting, white},
                                         FaceCase{4, windows::faces::shouting, white}, FaceCase{5, windows::faces::frantic, yellow},
                                         FaceCase{9, windows::faces::frantic, yellow}, FaceCase{10, windows::faces::bursting, red},
                                         FaceCase{40, windows::faces::bursting, red}));

struct RankCase {
    int streak;
    const char* caption;
    float size;
    toolkit::Color color;
};

class RankTest : public ClickTest, public testing::WithParamInterface<RankCase> {};

TEST_P(RankTest, TheStreakOnThisSpotChoosesTheRankWord)
{
    // A streak of s: Hit s - 1 at the jump, then one click to Hit s... from 0.
    setup.state().hitAtJump = 0;
    setup.state().peakHitSinceJump = GetParam().streak - 1;
    w.picture1.setTag(std::to_string(GetParam().streak - 1));
    click();
    ASSERT_EQ(setup.state().streak(), GetParam().streak);
    EXPECT_EQ(w.kome.caption(), GetParam().caption);
    EXPECT_EQ(w.kome.fontSize(), GetParam().size);
    EXPECT_EQ(w.kome.foreColor(), GetParam().color);
}

const auto design = RGB(0, 255, 0); // kome's design colour, 48 points
INSTANTIATE_TEST_SUITE_P(
    Boundaries, RankTest,
    testing::Values(RankCase{1, "", 48, design}, RankCase{2, "単打", 11, RGB(0, 0, 255)},
                    RankCase{3, "単打", 11, RGB(0, 0, 255)}, RankCase{4, "連打", 16, RGB(0, 255, 0)},
                    RankCase{5, "連打", 16, RGB(0, 255, 0)}, RankCase{6, "激連打", 20, RGB(0, 255, 255)},
                    RankCase{8, "激連打", 20, RGB(0, 255, 255)}, RankCase{9, "達震", 24, RGB(255, 0, 255)},
                    RankCase{10, "達震", 24, RGB(255, 0, 255)}, RankCase{11, "鬼震", 28, RGB(255, 255, 255)},
                    RankCase{15, "鬼震", 28, RGB(255, 255, 255)}, RankCase{16, "龍震", 36, RGB(255, 255, 0)},
                    RankCase{20, "龍震", 36, RGB(255, 255, 0)}, RankCase{21, "神震", 48, RGB(255, 0, 0)},
                    RankCase{90, "神震", 48, RGB(255, 0, 0)}));

TEST_F(ClickTest, AWeakStreakClearsTheWordButKeepsItsLook)
{
    setup.state().hitAtJump = 0;
    click(6); // 激連打 in cyan at 20 points
    ASSERT_EQ(w.kome.caption(), "激連打");
    // The Hit drains below what it was at the jump: the streak is 0 or less.
    setup.state().hitAtJump = 12;
    setup.state().peakHitSinceJump = 0;
    w.picture1.setTag("3");
    click();
    EXPECT_LE(setup.state().streak(), 0);
    EXPECT_EQ(w.kome.caption(), "");
    EXPECT_EQ(w.kome.fontSize(), 20);
    EXPECT_EQ(w.kome.foreColor(), RGB(0, 255, 255));
}

TEST_F(ClickTest, BestHitOnlyRisesWithClicks)
{
    click(7);
    for (int i = 0; i < 5; ++i)
        setup.game().timer2Timer();
    EXPECT_EQ(w.picture1.tag(), "2");
    EXPECT_EQ(setup.state().bestHit, 7);
    click(3);
    EXPECT_EQ(setup.state().bestHit, 7) << "Hit 5 after the drain is below the best";
    click(3);
    EXPECT_EQ(setup.state().bestHit, 8);
    EXPECT_EQ(setup.state().clickCount, 13);
}

TEST_F(ClickTest, ScoreAddsTheCubeOfEachNewHit)
{
    click(10);
    // 1 + 8 + 27 + ... + 1000 = (10 * 11 / 2)^2
    EXPECT_EQ(w.form1.tag(), "3025");
    EXPECT_EQ(w.label4.caption(), "スコア 2025点");
    EXPECT_EQ(w.label6.caption(), "+ 1000");
    EXPECT_EQ(w.shape1.width(), 2001);
}
