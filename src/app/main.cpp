#include "app/application_setup.h"
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/platform_start.h"
#include "app/program_flow.h"
#include "qt/qt_clipboard.h"
#include "qt/unix_signals.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

using app::DisplayCheck;

int main(int argc, char** argv)
{
    // --help and --version answer on the terminal, with or without a display.
    const app::CommandLine commandLine = app::CommandLine::read(argc, argv);
    if (!commandLine.play)
        return app::answer(commandLine, stdout, stderr);
    // Checked before Qt starts: without a display to show on, Qt would abort
    // the program or wait for good.
    const DisplayCheck::Environment env = DisplayCheck::fromProcess();
    const DisplayCheck::Plan plan = DisplayCheck::plan(env, DisplayCheck::machine(env));
    if (plan.platform.empty()) {
        std::fprintf(stderr, "%s\n", plan.refusal.c_str());
        return 1;
    }
    // The game talks to nothing but the display.  Qt's accessibility bridge
    // would reach for the session bus (or, with none, start dbus-launch), yet
    // the windows paint themselves and would show a screen reader nothing.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // The windows are small and repaint a few labels at each click and tick.
    // Through shared memory, Qt would wait for the X server at every repaint
    // that overlaps the one before, until the server has read it; sent over
    // the connection, the pixels are the server's at once and nothing waits.
    qputenv("QT_XCB_NO_MITSHM", "1");
    // Qt sees only the program's name: the options are the game's own.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    app::dropAMissingRuntimeFolder();
    const std::unique_ptr<QApplication> application = app::startQt(plan.platform, qtArgc, qtArgv);
    if (!application)
        return 1;
    app::setUpApplication();

    app::ProgramFlow flow;
    // A session that logs out, kill and Ctrl+C close the windows as a close
    // request would, so that the result on the clipboard reaches a clipboard
    // manager; the status then reads as the signal's, as a shell reports it.
    const qt::UnixSignals endSignals({SIGTERM, SIGHUP, SIGINT}, [&flow](int number) { flow.closeAll(128 + number); });
    flow.start();
    const int status = QApplication::exec();
    qt::handOverToAClipboardManager(app::clipboardHandOverLimit);
    return status;
}
