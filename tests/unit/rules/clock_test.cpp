// A tick of the game clock: it shortens the time bar by one tick's drain,
// takes one off the Hit (never below 0), and sets the face, the Hit text's
// colour and the Hit bar for the drained Hit, whatever a click showed before.

#include "rules/clock.h"
#include "tests/support/fakes.h"
#include "windows/faces.h"

#include <gtest/gtest.h>

using toolkit::RGB;
using namespace toolkit::colors;

struct DrainCase {
    const char* hit;
    const char* drained;
    toolkit::Picture face;
    toolkit::Color color;
    float bar;
    const char* counter;
};

class DrainTest : public testing::TestWithParam<DrainCase> {};

TEST_P(DrainTest, ATickDrainsOneThenShowsTheDrainedHit)
{
    GameSetup setup;
    windows::GameWindow& w = setup.window;
    w.label6.setCaption("+ 8");
    w.label5.setForeColor(RGB(1, 2, 3));
    w.picture1.setTag(GetParam().hit);
    setup.game().timer2Timer();
    EXPECT_EQ(w.picture1.tag(), GetParam().drained);
    EXPECT_EQ(w.picture1.picture(), GetParam().face);
    EXPECT_EQ(w.label5.foreColor(), GetParam().color);
    EXPECT_EQ(w.shape1.width(), GetParam().bar);
    EXPECT_EQ(w.label2.caption(), GetParam().counter);
    EXPECT_EQ(w.label5.caption(), GetParam().counter);
    EXPECT_EQ(w.label6.caption(), "");
    EXPECT_EQ(w.shape2.width(), rules::timeBarFullWidth - rules::timeBarDrainPerTick);
}

INSTANTIATE_TEST_SUITE_P(Hits, DrainTest,
                         testing::Values(DrainCase{"0", "0", windows::faces::calm, white, 1, " 0Hit"},
                                         DrainCase{"1", "0", windows::faces::calm, white, 1, " 0Hit"},
                                         DrainCase{"5", "4", windows::faces::shouting, white, 801, " 4Hit"},
                                         DrainCase{"10", "9", windows::faces::frantic, yellow, 1801, " 9Hit"},
                                         DrainCase{"11", "10", windows::faces::bursting, red, 2001, " 10Hit"},
                                         DrainCase{"12", "11", windows::faces::bursting, red, 2201, " 11Hit"}),
                         [](const testing::TestParamInfo<DrainCase>& info) {
                             return std::string("hit") + info.param.hit;
                         });

TEST(Clock, AClicksFaceIsReplacedByTheTickFormAtTheNextTick)
{
    GameSetup setup;
    windows::GameWindow& w = setup.window;
    setup.game().picture1Click(); // Hit 1: the click form leaves the face alone
    w.picture1.setPicture(windows::faces::bursting);
    setup.game().timer2Timer();
    EXPECT_EQ(w.picture1.picture(), windows::faces::calm);
}
