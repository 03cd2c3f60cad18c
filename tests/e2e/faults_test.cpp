// The game under faults a desktop can throw at it: another program takes the
// clipboard mid-game, a close request comes while the result box is open,
// another program destroys one of the game's windows, and the session's
// runtime folder is not there.
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/result_text.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace e2e;
using namespace e2e::game_screen;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
const std::string foreignText = "よそのアプリのテキスト";

// Another program that takes the clipboard and holds it until someone else
// does; -quiet keeps xclip in the foreground, so it can be ended by its id.
Launch clipboardOwner(const Desktop& desktop)
{
    const auto input = desktop.dir() / "foreign.txt";
    std::ofstream(input) << foreignText;
    Launch launch{{"xclip", "-quiet", "-i", "-selection", "clipboard"}, desktop.environment()};
    launch.input = input;
    launch.errors = desktop.dir() / "xclip.log";
    return launch;
}

// Where the game stands after a close request, for the test's log.
std::string describe(bool running, bool windowThere, bool boxThere)
{
    if (!running)
        return "the program ended at once";
    return std::string("the game window ") + (windowThere ? "stayed" : "went") + " and the result box " +
           (boxThere ? "stayed" : "went");
}
} // namespace

class FaultsTest : public GameWindowTest {
protected:
    void expectTheGameGoesOn()
    {
        // The face may sit over the bar only before its first jump, which is long past.
        const int before = timeBarLength(game->shot(window));
        std::this_thread::sleep_for(1s);
        const int after = timeBarLength(game->shot(window));
        EXPECT_NEAR(before - after, 100 / 15.0, 2.5) << "the time bar went from " << before << " to " << after;
    }
};

TEST_F(FaultsTest, ClipboardTakenOverMidGameThenCloseRequestedOverTheResultBox)
{
    std::this_thread::sleep_until(game->gameWindowShownAt() + 5s);
    ChildProcess owner(clipboardOwner(*desktop));
    ASSERT_TRUE(waitUntil([&] { return desktop->clipboard() == foreignText; }, 5s, 50ms))
        << "xclip could not take the clipboard";
    expectTheGameGoesOn();

    const auto box = game->waitForResultBox(30s);
    ASSERT_TRUE(box) << "no result box after the clipboard was taken";
    const Seconds length = Clock::now() - game->gameWindowShownAt();
    EXPECT_NEAR(length.count(), gameLength.count(), gameLength.count() / 100);
    const std::string clipboard = desktop->clipboard();
    const auto result = ResultText::parse(clipboard);
    ASSERT_TRUE(result) << "the game end did not take the clipboard back: " << clipboard;
    EXPECT_EQ(result->score, " 0");
    EXPECT_EQ(result->clicks, 0);
    EXPECT_TRUE(owner.waitForExit(2s)) << "the other program still holds the clipboard";

    desktop->x().requestClose(window);
    std::this_thread::sleep_for(1s);
    const bool boxThere = desktop->x().viewable(*box);
    const bool windowThere = desktop->x().exists(window);
    const bool running = !game->waitForExit(0ms);
    std::cout << "after the close request over the result box: " << describe(running, windowThere, boxThere) << "\n";
    RecordProperty("after_close_request", describe(running, windowThere, boxThere));
    if (running && boxThere)
        game->pressReturn(*box);
    if (running && windowThere && desktop->x().exists(window))
        desktop->x().requestClose(window);
    EXPECT_EQ(game->waitForExit(10s), std::optional<int>(0)) << "the program hangs or failed";
    EXPECT_EQ(game->errors(), "");
}

namespace {
enum class Destroyed { TitleScreen, GameWindow, GameWindowUnderTheBox };

struct WindowDestroyed {
    const char* name;
    Destroyed which;
    const char* line;
};

void PrintTo(const WindowDestroyed& destroyed, std::ostream* out) { *out << destroyed.name; }
} // namespace

// Another client destroys a window of the game (xdotool windowclose, a panel
// that kills windows): the program cannot go on without it, so it says so in
// one line and fails, at once, rather than running on with no window.
class DestroyedFromOutside : public DesktopTest, public testing::WithParamInterface<WindowDestroyed> {};

TEST_P(DestroyedFromOutside, EndsTheProgramWithOneLine)
{
    const WindowId title = game->waitForTitleScreen();
    WindowId target = title;
    if (GetParam().which != Destroyed::TitleScreen)
        target = game->start(title);
    if (GetParam().which == Destroyed::GameWindowUnderTheBox) {
        ASSERT_TRUE(game->waitForResultBox(40s)) << "no result box";
    }
    const auto destroyedAt = Clock::now();
    desktop->xdotool({"windowclose", std::to_string(target)});
    const auto status = game->waitForExit(1s);
    EXPECT_EQ(status, std::optional<int>(1))
        << "the program did not end within a second of " << Seconds(Clock::now() - destroyedAt).count() << " s";
    EXPECT_EQ(game->errors(), std::string(GetParam().line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Faults, DestroyedFromOutside,
                         testing::Values(WindowDestroyed{"TitleScreen", Destroyed::TitleScreen,
                                                         "poronetta: another program destroyed the title screen"},
                                         WindowDestroyed{"GameWindow", Destroyed::GameWindow,
                                                         "poronetta: another program destroyed the game window"},
                                         WindowDestroyed{"GameWindowUnderTheBox", Destroyed::GameWindowUnderTheBox,
                                                         "poronetta: another program destroyed the game window"}),
                         [](const testing::TestParamInfo<WindowDestroyed>& info) {
                             return std::string(info.param.name);
                         });

// A session whose XDG_RUNTIME_DIR names a folder that is not there: the
// game runs and ends without a word, and leaves the folder unmade.
class MissingRuntimeFolder : public DesktopTest {
protected:
    std::vector<std::string> wrapper() const override { return {"env", "XDG_RUNTIME_DIR=" + missingFolder().string()}; }
    std::filesystem::path missingFolder() const { return desktop->dir() / "no-runtime-folder"; }
};

TEST_F(MissingRuntimeFolder, IsNotMade)
{
    const WindowId title = game->waitForTitleScreen();
    EXPECT_TRUE(desktop->x().ping(title, 2s)) << "the game does not answer";
    const auto pid = desktop->x().pid(title);
    ASSERT_TRUE(pid);
    kill(*pid, SIGTERM);
    EXPECT_EQ(game->waitForExit(2s), std::optional<int>(128 + SIGTERM));
    EXPECT_FALSE(std::filesystem::exists(missingFolder())) << "the missing runtime folder was made";
    EXPECT_EQ(game->errors(), "");
}
