// A signal that asks the program to end (a session logging out, kill,
// Ctrl+C) closes its windows as a close request would and ends it with the
// status a shell reports for that signal; a result on the clipboard stays
// there, in the keeping of a clipboard manager where one runs.
#include "tests/e2e/answering_clipboard_manager.h"
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/result_text.h"

#include <csignal>
#include <fstream>
#include <thread>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {

enum class Moment { Title, Play, Box };
enum class Manager { None, Parcellite, Clipman, Answering };

struct Ending {
    int signal;
    Moment moment;
    Manager manager;
};

std::string nameOf(const Ending& ending)
{
    const std::string signal = ending.signal == SIGTERM ? "TERM" : ending.signal == SIGHUP ? "HUP" : "INT";
    const char* moments[] = {"OnTheTitle", "DuringPlay", "OverTheBox"};
    const char* managers[] = {"", "WithParcellite", "WithClipman", "WithAnAnsweringManager"};
    return signal + moments[int(ending.moment)] + managers[int(ending.manager)];
}

// A clipboard manager that keeps the last text it saw once its owner has
// gone: parcellite set to restore an emptied clipboard, or xfce4-clipman,
// which also owns the CLIPBOARD_MANAGER selection but never answers for it.
Launch managerLaunch(const Desktop& desktop, Manager manager)
{
    const auto home = desktop.dir() / "manager-home";
    std::filesystem::create_directories(home / ".config" / "parcellite");
    std::ofstream(home / ".config" / "parcellite" / "parcelliterc") << "[rc]\nuse_copy=true\nrestore_empty=true\n";
    Launch launch{{manager == Manager::Parcellite ? "parcellite" : "xfce4-clipman"}, desktop.environment()};
    launch.environment.set["HOME"] = home;
    launch.environment.set["XDG_CONFIG_HOME"] = home / ".config";
    launch.errors = desktop.dir() / "manager.log";
    return launch;
}

std::string managerProgram(Manager manager)
{
    return manager == Manager::Parcellite ? "parcellite" : manager == Manager::Clipman ? "xfce4-clipman" : "";
}

} // namespace

class SignalsEndTheProgram : public DesktopTest, public testing::WithParamInterface<Ending> {
protected:
    std::vector<std::string> extraTools() const override
    {
        const std::string program = managerProgram(GetParam().manager);
        return program.empty() ? std::vector<std::string>{} : std::vector<std::string>{program};
    }

    // Brings the game to the moment of the signal; returns the clipboard's
    // text then.
    std::string reachTheMoment(WindowId title)
    {
        if (GetParam().moment == Moment::Title)
            return "";
        const WindowId window = game->start(title);
        const auto box = game->waitForResultBox(40s);
        if (!box)
            return "";
        if (GetParam().moment == Moment::Play) {
            game->pressReturn(*box);
            waitUntil([&] { return game_screen::timeBarLength(game->shot(window)) > game_screen::fullTimeBar / 2; },
                      4s);
        }
        // The manager looks at the clipboard a few times a second; no
        // proof that it has seen the result is at hand.
        std::this_thread::sleep_for(1500ms);
        return desktop->clipboard();
    }

    std::unique_ptr<ChildProcess> manager;
    std::unique_ptr<AnsweringClipboardManager> answeringManager;
};

TEST_P(SignalsEndTheProgram, ThroughTheEventLoopWithTheSignalsStatus)
{
    const Ending ending = GetParam();
    if (ending.manager == Manager::Answering)
        answeringManager = std::make_unique<AnsweringClipboardManager>(desktop->display());
    else if (ending.manager != Manager::None)
        manager = std::make_unique<ChildProcess>(managerLaunch(*desktop, ending.manager));
    const WindowId title = game->waitForTitleScreen();
    const auto pid = desktop->x().pid(title);
    ASSERT_TRUE(pid) << "the title screen does not name its process";
    const std::string before = reachTheMoment(title);
    if (ending.moment != Moment::Title) {
        ASSERT_TRUE(ResultText::parse(before)) << "no result on the clipboard before the signal: " << before;
    }

    ASSERT_EQ(kill(*pid, ending.signal), 0);
    // xfce4-clipman never answers the offer of the clipboard: the game waits
    // a second for it, not Qt's five.
    const auto exitLimit = ending.manager == Manager::Clipman ? 2500ms : 2000ms;
    EXPECT_EQ(game->waitForExit(exitLimit), std::optional<int>(128 + ending.signal));
    EXPECT_EQ(game->errors(), "");
    std::string after;
    if (ending.manager == Manager::None) {
        EXPECT_EQ(desktop->clipboard(), "") << "something still holds the clipboard";
        return;
    }
    EXPECT_TRUE(waitUntil([&] { return (after = desktop->clipboard()) == before; }, 3s, 50ms))
        << "the clipboard manager did not keep the result: " << after;
}

namespace {
std::vector<Ending> endings()
{
    std::vector<Ending> all;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        all.push_back({signal, Moment::Title, Manager::None});
        for (const Moment moment : {Moment::Play, Moment::Box})
            for (const Manager manager : {Manager::None, Manager::Parcellite})
                all.push_back({signal, moment, manager});
    }
    all.push_back({SIGTERM, Moment::Box, Manager::Clipman});
    all.push_back({SIGTERM, Moment::Box, Manager::Answering});
    all.push_back({SIGHUP, Moment::Play, Manager::Answering});
    return all;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Signal, SignalsEndTheProgram, testing::ValuesIn(endings()),
                         [](const testing::TestParamInfo<Ending>& info) { return nameOf(info.param); });
