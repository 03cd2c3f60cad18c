// Without a display to show on, the game says so in one line on stderr and
// exits with status 1.
#include "tests/e2e/desktop.h"
#include "tests/e2e/game.h"
#include "tests/support/case_names.h"
#include "x11kit/x_connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
// The three ways the child process can find DISPLAY: missing from its environment, set to an empty
// string, or naming a display that refuses a connection.
enum class DisplaySetting { Unset, Empty, Absent };

struct NoDisplayCase {
    const char* name;
    DisplaySetting setting;
};

// A display number that nothing answers on, so that DISPLAY names a display
// that does not exist.
std::string absentDisplay()
{
    // Probes :90 to :199 in turn and takes the first that refuses a connection: if :90 and :91
    // answer, the result is ":92".
    for (int number = 90; number < 200; ++number) {
        const std::string display = ":" + std::to_string(number);
        if (!XConnection::canConnect(display))
            return display;
    }
    // Empty when every number answered; the test asserts on this before it launches anything.
    return {};
}

std::string contents(const std::filesystem::path& path)
{
    // A file that cannot be opened yields an empty string, so a missing file reads the same as an
    // empty one.
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string lowercase(std::string text)
{
    // Taking each byte as unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}
} // namespace

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, SaysSoInOneLineAndExitsWithStatusOne)
{
    ScratchDir scratch("poronetta-e2e");
    Launch launch;
    launch.argv = {Game::binary()};
    // The Unset case needs no branch of its own below. The Wayland and Qt variables go too, since
    // an inherited one could steer the program to another platform.
    launch.environment.unset = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"};
    if (GetParam().setting == DisplaySetting::Empty)
        launch.environment.set["DISPLAY"] = "";
    if (GetParam().setting == DisplaySetting::Absent) {
        const std::string display = absentDisplay();
        ASSERT_FALSE(display.empty()) << "every display from :90 to :199 answers";
        launch.environment.set["DISPLAY"] = display;
    }
    launch.output = scratch.path() / "out";
    launch.errors = scratch.path() / "err";
    ChildProcess program(launch);

    // Waiting comes first, so that both files are read after the program has finished writing.
    EXPECT_EQ(program.waitForExit(10s), std::optional<int>(1));
    const std::string errors = contents(scratch.path() / "err");
    // Together with the next check this means one terminated line: "a\nb" has one newline but
    // fails the ending.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(errors.ends_with('\n')) << errors;
    EXPECT_NE(lowercase(errors).find("display"), std::string::npos) << "the line does not name the display: " << errors;
    EXPECT_EQ(contents(scratch.path() / "out"), "");
}

INSTANTIATE_TEST_SUITE_P(Without, NoDisplayTest,
                         testing::Values(NoDisplayCase{"DisplayUnset", DisplaySetting::Unset},
                                         NoDisplayCase{"DisplayEmpty", DisplaySetting::Empty},
                                         NoDisplayCase{"DisplayNotThere", DisplaySetting::Absent}),
                         case_names::byName);
