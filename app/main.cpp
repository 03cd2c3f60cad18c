#include "app/application_setup.h"
#include "app/display_check.h"
#include "app/program_flow.h"

#include <QApplication>

#include <cstdio>

using app::DisplayCheck;

namespace {
// Checked before Qt starts: without a display Qt would abort the program.
bool prepareDisplay()
{
    const DisplayCheck::Environment env = DisplayCheck::fromProcess();
    switch (DisplayCheck::plan(env, DisplayCheck::machine())) {
    case DisplayCheck::Plan::Xcb:
        // The game places its windows itself, which a Wayland compositor would not allow.
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    case DisplayCheck::Plan::LeaveToQt: return true;
    case DisplayCheck::Plan::NoDisplay: break;
    }
    std::fprintf(stderr, "%s\n", DisplayCheck::noDisplayMessage(env).c_str());
    return false;
}
} // namespace

int main(int, char** argv)
{
    if (!prepareDisplay())
        return 1;
    // The game talks to nothing but the display.  Qt's accessibility bridge
    // would reach for the session bus (or, with none, start dbus-launch), yet
    // the windows paint themselves and would show a screen reader nothing.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // The game takes no command line: Qt sees only the program's name.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    app::setUpApplication();

    app::ProgramFlow flow;
    flow.start();
    return QApplication::exec();
}
