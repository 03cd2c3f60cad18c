/*
 * Settles where the windows will be shown from three environment variables and at most two probes
 * of the machine. The variables are read into plain strings and the probes are passed in as
 * functions, so the decision itself touches neither the process nor the machine. The same strings
 * then word the error line.
 */
#include "app/display_check.h"

#include <QDir>
#include <QLibraryInfo>

#include <xcb/xcb.h>

#include <cstdlib>

namespace app {

namespace {
// An unset variable and one set to nothing both give "", so callers cannot tell them apart.
std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

DisplayCheck::Environment DisplayCheck::fromProcess()
{
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY")};
}

namespace {
bool xServerAnswers()
{
    // With a null name xcb reads DISPLAY itself. The result is never null: a failed connection is
    // an object that carries its error and must still be disconnected.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return ok;
}

bool waylandPlugin()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}
} // namespace

DisplayCheck::Probes DisplayCheck::machine() { return {xServerAnswers, waylandPlugin}; }

DisplayCheck::Plan DisplayCheck::plan(const Environment& env, const Probes& probes)
{
    // Asking for "xcb" by name still goes through the probe, and without a server it ends in
    // NoDisplay even if Wayland is there. Any other value, "wayland;xcb" for instance, is passed
    // on unprobed.
    if (!env.qpaPlatform.empty() && env.qpaPlatform != "xcb")
        return Plan::LeaveToQt;
    if (probes.xServerAnswers())
        return Plan::Xcb;
    // Without Qt's Wayland platform, Qt would abort where this explains.
    if (env.qpaPlatform.empty() && !env.waylandDisplay.empty() && probes.waylandPlugin())
        return Plan::LeaveToQt;
    return Plan::NoDisplay;
}

std::string DisplayCheck::noDisplayMessage(const Environment& env)
{
    const std::string which = env.display.empty() ? "(DISPLAY is not set)" : "\"" + env.display + "\"";
    return "poronetta: cannot open the X display " + which + "; run it inside a graphical session";
}

} // namespace app
