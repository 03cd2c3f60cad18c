// From the environment and what the displays answer, the start-up picks the
// platform Qt starts on, or gives up with one line that names every display
// it tried and why each cannot show the game.
#include "app/display_check.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Answer = app::DisplayCheck::Answer;
using XAnswer = app::DisplayCheck::XAnswer;

// A screen deep enough for the game, at 24 bits per pixel.
const XAnswer trueColour{Answer::Answers, 24};
// No server there, so the depth is left out: it means something only when the server answers.
const XAnswer noX{Answer::Absent};
const std::string runtime = "/run/user/1000";

// What the displays of one machine answer, and whether Qt's Wayland
// platform is installed there.
struct Machine {
    // With these defaults a case that gives {} is a machine where neither display is there, though
    // the Wayland plugin is installed.
    XAnswer x = noX;
    Answer compositor = Answer::Absent;
    bool waylandPlugin = true;
};

// One environment and machine with the plan expected for them. In every row either the platform or
// the refusal is empty, and the other is not.
struct DisplayCase {
    const char* name;
    // In the order QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR; an empty string
    // stands for a variable that is not set.
    app::DisplayCheck::Environment env;
    Machine machine;
    std::string platform; // empty: nothing can show the windows
    bool asksX;           // whether the X server is asked at all
    std::string refusal;  // the line, when nothing can
};

// Makes GoogleTest print the row's name in place of the whole structure.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class DisplayPlan : public ::testing::TestWithParam<DisplayCase> {};

// Runs the choice on probes that answer from the row and note that they were asked, so the result
// does not depend on the displays of the machine running the test.
TEST_P(DisplayPlan, ChoosesAPlatformOrExplainsInOneLine)
{
    const DisplayCase& c = GetParam();
    bool askedX = false;
    std::string askedSocket;
    // X server, compositor, plugin, in that order. The lambdas hold references to the locals
    // above, which is enough because the probes are used only within this test.
    const app::DisplayCheck::Probes probes{[&] {
                                               askedX = true;
                                               return c.machine.x;
                                           },
                                           [&](const std::string& socket) {
                                               askedSocket = socket;
                                               return c.machine.compositor;
                                           },
                                           [&] { return c.machine.waylandPlugin; }};
    const app::DisplayCheck::Plan plan = app::DisplayCheck::plan(c.env, probes);
    EXPECT_EQ(plan.platform, c.platform);
    // Asking is checked apart from the result, since a needless question to a silent server would
    // hold up the start without changing the platform chosen.
    EXPECT_EQ(askedX, c.asksX);
    EXPECT_EQ(plan.refusal, c.refusal);
    // The compositor is not asked in every row. Where it is, the path it was given must be the one
    // waylandSocket() works out from the same environment.
    if (!askedSocket.empty()) {
        EXPECT_EQ(askedSocket, app::DisplayCheck::waylandSocket(c.env));
    }
}

// The opening that the refusals share when DISPLAY is empty; what was found out about Wayland is
// added after it.
const std::string notSet = "poronetta: cannot open the X display (DISPLAY is not set)";
// The closing advice. Rows where a graphical session would not help leave it out: a missing
// package, a screen with too few colours, or a platform that QT_QPA_PLATFORM asks for.
const std::string graphical = "; run it inside a graphical session";

// Without a request X is asked first and wins if it answers with 16 bits or more, even beside a
// working compositor. A request is a list tried from the left, empty entries skipped:
// "wayland;xcb" without a compositor moves on to X and gives "xcb". A platform other than these
// two is not probed, so "xcb;vnc;minimal" with X dead hands on "vnc;minimal". X goes unasked only
// in the rows whose request does not name xcb. An absolute WAYLAND_DISPLAY needs no runtime
// folder; a bare name without one fails even though the compositor would answer.
INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayPlan,
    ::testing::Values(
        DisplayCase{"XSession", {"", ":0", "", ""}, {trueColour}, "xcb", true, ""},
        DisplayCase{
            "WaylandWithXWayland", {"", ":0", "wayland-0", runtime}, {trueColour, Answer::Answers}, "xcb", true, ""},
        DisplayCase{"WaylandAlone", {"", "", "wayland-0", runtime}, {noX, Answer::Answers}, "wayland", true, ""},
        DisplayCase{"WaylandWithoutQtsPlugin",
                    {"", "", "wayland-0", runtime},
                    {noX, Answer::Answers, false},
                    "",
                    true,
                    notSet + "; the Wayland display \"wayland-0\" needs Qt's Wayland platform, which the package "
                             "qt6-wayland brings"},
        DisplayCase{"NoDisplayAtAll", {"", "", "", ""}, {}, "", true, notSet + graphical},
        DisplayCase{
            "DeadXServer", {"", ":9", "", ""}, {}, "", true, "poronetta: cannot open the X display \":9\"" + graphical},
        DisplayCase{"SilentXServer",
                    {"", ":9", "", ""},
                    {{Answer::Silent}},
                    "",
                    true,
                    "poronetta: the X display \":9\" did not answer within 10 s" + graphical},
        DisplayCase{"EightBitScreen",
                    {"", ":9", "", ""},
                    {{Answer::Answers, 8}},
                    "",
                    true,
                    "poronetta: the X display \":9\" has a screen of 8 bits per pixel, and the game needs a screen "
                    "of 16 bits or more"},
        DisplayCase{"SixteenBitScreen", {"", ":9", "", ""}, {{Answer::Answers, 16}}, "xcb", true, ""},
        DisplayCase{"StaleWaylandSocket",
                    {"", "", "wayland-99", runtime},
                    {},
                    "",
                    true,
                    notSet + " nor the Wayland display \"wayland-99\"" + graphical},
        DisplayCase{"WaylandWithoutRuntimeFolder",
                    {"", "", "wayland-0", ""},
                    {noX, Answer::Answers},
                    "",
                    true,
                    notSet + " nor the Wayland display \"wayland-0\" (XDG_RUNTIME_DIR is not set)" + graphical},
        DisplayCase{"WaylandByPath", {"", "", "/run/compositor", ""}, {noX, Answer::Answers}, "wayland", true, ""},
        DisplayCase{"SilentCompositor",
                    {"", "", "wayland-0", runtime},
                    {noX, Answer::Silent},
                    "",
                    true,
                    notSet + "; the Wayland display \"wayland-0\" did not answer within 10 s" + graphical},
        DisplayCase{"XcbAskedButDead",
                    {"xcb", ":9", "wayland-0", runtime},
                    {noX, Answer::Answers},
                    "",
                    true,
                    "poronetta: cannot open the X display \":9\"; QT_QPA_PLATFORM asks for \"xcb\""},
        DisplayCase{"OffscreenAsked", {"offscreen", "", "", ""}, {}, "offscreen", false, ""},
        DisplayCase{"WaylandAsked",
                    {"wayland", ":0", "wayland-0", runtime},
                    {trueColour, Answer::Answers},
                    "wayland",
                    false,
                    ""},
        DisplayCase{"WaylandAskedWithoutCompositor",
                    {"wayland", ":0", "", runtime},
                    {trueColour},
                    "",
                    false,
                    "poronetta: cannot open the Wayland display \"wayland-0\"; QT_QPA_PLATFORM asks for \"wayland\""},
        DisplayCase{"WaylandThenXcbAsked", {"wayland;xcb", ":0", "", runtime}, {trueColour}, "xcb", true, ""},
        DisplayCase{"XcbWithArgumentsAsked", {"xcb:nograb", ":0", "", ""}, {trueColour}, "xcb:nograb", true, ""},
        DisplayCase{"OtherPlatformAfterDeadX", {"xcb;vnc;minimal", ":9", "", ""}, {}, "vnc;minimal", true, ""},
        DisplayCase{"EmptyListAsked", {";", ":0", "", ""}, {trueColour}, "xcb", true, ""},
        DisplayCase{"EmptyEntriesAsked", {";;wayland;;xcb;", ":0", "", runtime}, {trueColour}, "xcb", true, ""}),
    case_names::byName);

// An empty name falls back to wayland-0, a bare name is joined to the runtime folder, and an
// absolute path is taken as it stands. A bare name without a runtime folder gives an empty string,
// meaning there is no socket to try.
TEST(DisplayCheck, FindsTheWaylandSocketAsAClientWould)
{
    const struct {
        app::DisplayCheck::Environment env;
        std::string socket;
    } cases[] = {
        {{"", "", "", runtime}, runtime + "/wayland-0"},
        {{"", "", "wayland-1", runtime}, runtime + "/wayland-1"},
        {{"", "", "/run/compositor", runtime}, "/run/compositor"},
        {{"", "", "wayland-1", ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::DisplayCheck::waylandSocket(c.env), c.socket) << c.env.waylandDisplay;
}

} // namespace
