// From the environment and two probes, the start-up picks xcb, leaves the
// platform to Qt or gives up, and explains a missing display on one line.
#include "app/display_check.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Which display the start-up uses, from the environment, whether an X
// server answers and whether Qt could show windows on Wayland.
struct DisplayCase {
    const char* name;
    app::DisplayCheck::Environment env;
    bool xAnswers, waylandPlugin;
    app::DisplayCheck::Plan plan;
    bool asksX; // whether the X server is asked at all
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class DisplayPlan : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayPlan, ChoosesXcbOrExplains)
{
    const DisplayCase& c = GetParam();
    bool askedX = false;
    const app::DisplayCheck::Probes probes{[&] {
                                               askedX = true;
                                               return c.xAnswers;
                                           },
                                           [&] { return c.waylandPlugin; }};
    EXPECT_EQ(app::DisplayCheck::plan(c.env, probes), c.plan);
    EXPECT_EQ(askedX, c.asksX);
}

using Plan = app::DisplayCheck::Plan;
INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayPlan,
    ::testing::Values(DisplayCase{"XSession", {"", ":0", ""}, true, false, Plan::Xcb, true},
                      DisplayCase{"WaylandWithXWayland", {"", ":0", "wayland-0"}, true, true, Plan::Xcb, true},
                      DisplayCase{"WaylandAlone", {"", "", "wayland-0"}, false, true, Plan::LeaveToQt, true},
                      DisplayCase{
                          "WaylandWithoutQtsPlugin", {"", "", "wayland-0"}, false, false, Plan::NoDisplay, true},
                      DisplayCase{"NoDisplayAtAll", {"", "", ""}, false, true, Plan::NoDisplay, true},
                      DisplayCase{"DeadXServer", {"", ":9", ""}, false, true, Plan::NoDisplay, true},
                      DisplayCase{"XcbAskedButDead", {"xcb", ":9", "wayland-0"}, false, true, Plan::NoDisplay, true},
                      DisplayCase{"OffscreenAsked", {"offscreen", "", ""}, false, false, Plan::LeaveToQt, false},
                      DisplayCase{"WaylandAsked", {"wayland", ":0", "wayland-0"}, true, true, Plan::LeaveToQt, false}),
    case_names::byName);

TEST(DisplayCheck, ExplainsAMissingDisplayOnOneLine)
{
    const std::string unset = app::DisplayCheck::noDisplayMessage({"", "", ""});
    const std::string dead = app::DisplayCheck::noDisplayMessage({"", ":9", ""});
    for (const std::string& message : {unset, dead}) {
        EXPECT_EQ(message.rfind("poronetta: ", 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_NE(message.find("graphical session"), std::string::npos) << message;
    }
    EXPECT_NE(unset.find("DISPLAY is not set"), std::string::npos);
    EXPECT_NE(dead.find("\":9\""), std::string::npos);
}

} // namespace
