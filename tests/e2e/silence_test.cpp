// A whole traced game writes no file and talks to nothing but the X server.
#include "tests/e2e/desktop_test.h"
#include "tests/e2e/trace_log.h"

using namespace e2e;
using namespace e2e::game_screen;
using namespace std::chrono_literals;
using namespace x11kit;

// The game reads no files of its own, writes none, starts no other program
// and talks to nobody but the X server: a whole traced game shows it.
class SilenceTest : public GameWindowTest {
protected:
    std::vector<std::string> extraTools() const override { return {"strace"}; }
    std::vector<std::string> wrapper() const override
    {
        // One file per process, so that calls of different threads never interleave.
        return {"strace",
                "-f",
                "-ff",
                "-qq",
                "--seccomp-bpf",
                "-s",
                "256",
                "-e",
                "signal=none",
                "-e",
                std::string("trace=") + TraceLog::tracedCalls,
                "-o",
                desktop->dir() / "trace"};
    }
};

TEST_F(SilenceTest, TracedWholeGameWritesNothingAndTalksOnlyToTheDisplay)
{
    const auto face = waitForFirstJump(window);
    ASSERT_TRUE(face);
    game->click(window, face->centre(), 20);
    const auto box = game->waitForResultBox(40s);
    ASSERT_TRUE(box) << "no result box";
    EXPECT_FALSE(desktop->clipboard().empty());
    game->pressReturn(*box);
    ASSERT_TRUE(waitUntil([&] { return game->windowsTitled(resultTitle).empty(); }, 5s));
    desktop->x().requestClose(window);
    ASSERT_EQ(game->waitForExit(10s), std::optional<int>(0));

    const TraceLog trace(desktop->dir(), "trace");
    ASSERT_GT(trace.calls(), 0u) << "strace recorded nothing";
    const std::vector<std::string> findings = trace.findings(Game::binary(), desktop->display());
    std::string listed;
    for (const std::string& finding : findings)
        listed += "\n  " + finding;
    EXPECT_TRUE(findings.empty()) << findings.size() << " calls beyond the game's own:" << listed;
}
