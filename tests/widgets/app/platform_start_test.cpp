// Qt starting with a task beside it: the task runs on a thread of its own and
// is done once Qt has started, except where a launcher's startup id is in the
// environment, which Qt's X11 platform takes out of it as it connects, and
// where file descriptors run short, which Qt needs.  Each case starts Qt
// afresh, in a process of its own.
#include "app/platform_start.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <thread>

#include <sys/resource.h>

namespace {

struct SideTaskCase {
    const char* name;
    bool startupId;      // a launcher's DESKTOP_STARTUP_ID in the environment
    bool fewDescriptors; // a dozen file descriptors left to open, as in a starved shell
    bool runs;
};
void PrintTo(const SideTaskCase& c, std::ostream* out) { *out << c.name; }

class SideTask : public testing::TestWithParam<SideTaskCase> {};

TEST_P(SideTask, RunsOnAThreadOfItsOwnAndEndsBeforeQtIsHandedOver)
{
    if (GetParam().startupId)
        setenv("DESKTOP_STARTUP_ID", "poronetta-test_TIME0", 1);
    else
        unsetenv("DESKTOP_STARTUP_ID");
    if (GetParam().fewDescriptors) {
        const auto open = std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                        std::filesystem::directory_iterator());
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
        limit.rlim_cur = rlim_t(open + 12);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    }
    std::atomic<bool> ran = false;
    std::thread::id ranOn;
    int argc = 1;
    char name[] = "platform_start_tests";
    char* argv[] = {name, nullptr};
    const auto application = app::startQt("offscreen", argc, argv, [&] {
        ranOn = std::this_thread::get_id();
        // Far longer than Qt takes to start offscreen: a task still running
        // when Qt is handed over would be caught unfinished.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ran = true;
    });
    ASSERT_TRUE(application);
    EXPECT_EQ(ran, GetParam().runs);
    if (GetParam().runs) {
        EXPECT_NE(ranOn, std::this_thread::get_id());
    }
}

INSTANTIATE_TEST_SUITE_P(StartQt, SideTask,
                         testing::Values(SideTaskCase{"Alone", false, false, true},
                                         SideTaskCase{"LaunchedWithAStartupId", true, false, false},
                                         SideTaskCase{"ShortOfFileDescriptors", false, true, false}),
                         [](const testing::TestParamInfo<SideTaskCase>& info) { return info.param.name; });

} // namespace
