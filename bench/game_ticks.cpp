// The game as it ships, set up by the same start-up code, with one addition
// for measuring: every tick of the game clock is timed, and the ticks of
// the first game are written to the path given.
// The shipped program never writes a file; this build is for benchmarks only.
#include "app/application_setup.h"
#include "app/program_flow.h"
#include "bench/tick_log.h"
#include "rules/clock.h"

#include <QApplication>

#include <string>

namespace {
constexpr auto ticksPerGame = std::size_t(rules::ticksPerGame);

// When the game clock's QTimer started: it is running already when the game
// window has just been made, and knows how long it has left.
TickLog::Clock::time_point clockStart(const app::ProgramFlow& flow)
{
    const QTimer& clock = flow.gameView()->timers().at(1)->clock();
    return TickLog::Clock::now() - (clock.intervalAsDuration() - clock.remainingTimeAsDuration());
}

// Times each tick of Timer2 before the game's own handler runs it.
void timeTicks(app::ProgramFlow& flow, TickLog& log, const std::string& path)
{
    log.started(clockStart(flow));
    toolkit::Timer& timer2 = flow.game()->timer2;
    timer2.onTimer = [&log, path, handler = std::move(timer2.onTimer)] {
        if (log.count() < ticksPerGame) {
            log.tick();
            // Written before the last tick runs: its handler waits in the result box.
            if (log.count() == ticksPerGame)
                log.writeTo(path);
        }
        handler();
    };
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    qputenv("QT_QPA_PLATFORM", "xcb");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    app::setUpApplication();

    TickLog log(ticksPerGame);
    const std::string path = argv[1];
    app::ProgramFlow flow;
    flow.start();
    windows::TitleScreen& title = *flow.title();
    title.showGame = [&flow, &log, path, showGame = std::move(title.showGame)] {
        showGame();
        timeTicks(flow, log, path);
    };
    return QApplication::exec();
}
