// The termination signals reach the program through its event loop: a
// signal runs the handler later, from the loop, with its number, never from
// inside the signal; and once the watch goes, the signal's default is back.
#include "qt/unix_signals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

class UnixSignalsTest : public testing::TestWithParam<int> {};

std::optional<int> awaitSignal(const std::optional<int>& heard)
{
    const QDeadlineTimer deadline(1000);
    while (!heard && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return heard;
}

TEST_P(UnixSignalsTest, ReachTheHandlerFromTheEventLoop)
{
    const int number = GetParam();
    std::optional<int> heard;
    {
        const qt::UnixSignals watch({SIGTERM, SIGHUP, SIGINT}, [&heard](int n) { heard = n; });
        ASSERT_EQ(std::raise(number), 0);
        EXPECT_FALSE(heard) << "the handler ran inside the signal";
        EXPECT_EQ(awaitSignal(heard), std::optional<int>(number));
    }
    struct sigaction now = {};
    ASSERT_EQ(sigaction(number, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the signal's default action was not restored";
}

TEST(UnixSignals, SignalsTheyWereNotGivenKeepTheirAction)
{
    const qt::UnixSignals watch({SIGTERM}, [](int) {});
    struct sigaction hup = {};
    ASSERT_EQ(sigaction(SIGHUP, nullptr, &hup), 0);
    EXPECT_EQ(hup.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signal, UnixSignalsTest, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? "TERM" : info.param == SIGHUP ? "HUP" : "INT";
                         });

} // namespace
