// A click on the target: it raises the Hit, adds the Hit's cube to the score
// (the score text lagging one click), picks the face and the Hit text's colour,
// and shows the rank word for the Hit gained on the target's current spot.

#include "tests/support/fakes.h"
#include "windows/faces.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <utility>

using toolkit::RGB;
using namespace toolkit::colors;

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

INSTANTIATE_TEST_SUITE_P(
    Hits, ClickFaceTest,
    testing::Values(FaceCase{1, windows::faces::calm, RGB(1, 2, 3)}, FaceCase{2, windows::faces::shouting, white},
                    FaceCase{4, windows::faces::shouting, white}, FaceCase{5, windows::faces::frantic, yellow},
                    FaceCase{9, windows::faces::frantic, yellow}, FaceCase{10, windows::faces::bursting, red},
                    FaceCase{40, windows::faces::bursting, red}),
    [](const testing::TestParamInfo<FaceCase>& info) {
        return "hit" + std::to_string(info.param.hit) + "_" + info.param.face.id;
    });

struct RankCase {
    int streak;
    const char* caption;
    float size;
    toolkit::Color color;
};

// The rank words in ASCII, for the cases' names.
std::string_view romanised(std::string_view caption)
{
    static constexpr std::pair<std::string_view, std::string_view> words[]{
        {"", "none"},        {"単打", "tanda"},  {"連打", "renda"},   {"激連打", "gekirenda"},
        {"達震", "tasshin"}, {"鬼震", "kishin"}, {"龍震", "ryushin"}, {"神震", "shinshin"},
    };
    for (const auto& [word, ascii] : words)
        if (word == caption)
            return ascii;
    return "unlisted";
}

// A failing case shows its rank word as text.
void PrintTo(const RankCase& c, std::ostream* os)
{
    *os << "streak " << c.streak << ": \"" << c.caption << "\" at " << c.size << " points";
}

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

const auto design = green; // kome's design colour, 48 points
INSTANTIATE_TEST_SUITE_P(
    Boundaries, RankTest,
    testing::Values(RankCase{1, "", 48, design}, RankCase{2, "単打", 11, blue}, RankCase{3, "単打", 11, blue},
                    RankCase{4, "連打", 16, green}, RankCase{5, "連打", 16, green}, RankCase{6, "激連打", 20, cyan},
                    RankCase{8, "激連打", 20, cyan}, RankCase{9, "達震", 24, magenta},
                    RankCase{10, "達震", 24, magenta}, RankCase{11, "鬼震", 28, white}, RankCase{15, "鬼震", 28, white},
                    RankCase{16, "龍震", 36, yellow}, RankCase{20, "龍震", 36, yellow}, RankCase{21, "神震", 48, red},
                    RankCase{90, "神震", 48, red}),
    [](const testing::TestParamInfo<RankCase>& info) {
        return "streak" + std::to_string(info.param.streak) + "_" + std::string(romanised(info.param.caption));
    });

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
    EXPECT_EQ(w.kome.foreColor(), cyan);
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
