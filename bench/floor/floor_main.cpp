// The floor program: shows the window and, given a path, writes there the
// moments of its first ticks, as many as one game lasts.  With
// --game-rewrites, a press and a tick rewrite what the game's do.
#include "bench/floor/floor_window.h"
#include "bench/tick_log.h"
#include "rules/clock.h"

#include <QApplication>

#include <string>

namespace {
constexpr auto ticksPerGame = std::size_t(rules::ticksPerGame);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    const bool gameRewrites = args.removeAll(QStringLiteral("--game-rewrites")) > 0;
    const std::string logPath = args.size() > 1 ? args[1].toStdString() : std::string();

    TickLog log(ticksPerGame);
    FloorWindow window(gameRewrites ? FloorWindow::Rewrites::TheGames : FloorWindow::Rewrites::OneLabel);
    log.started(TickLog::Clock::now());
    window.onTick = [&log, &logPath] {
        if (log.count() >= ticksPerGame)
            return;
        log.tick();
        if (log.count() == ticksPerGame && !logPath.empty())
            log.writeTo(logPath);
    };
    window.show();
    return QApplication::exec();
}
