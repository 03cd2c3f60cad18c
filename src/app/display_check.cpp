/*
 * Chooses the Qt platform to start on, or words a one-line refusal. plan() tries the candidates in
 * order through tryX() and tryWayland(), which return a Finding only when a display will not do;
 * the findings gather in that order and refusal() joins them. Environment and probes come in as
 * arguments, so the choice itself reads no variable and opens no display: fromProcess() and
 * machine() supply the real ones.
 */
#include "app/display_check.h"

#include <cstdlib>
#include <optional>
#include <ranges>
#include <sstream>

namespace app {

namespace {
// An unset variable and an empty one look the same to the callers.
std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Why one display cannot show the game's windows.
struct Finding {
    // Absent and Silent mean that no display answered; Shallow and NoPlugin, that one did but
    // cannot be used.
    enum class Kind { Absent, Silent, Shallow, NoPlugin } kind;
    std::string display; // "the X display \":0\"", as the line names it
    // Set for Shallow only.
    int depth = 0;
};

using Findings = std::vector<Finding>;

// A Wayland display without a runtime directory cannot even be looked for.
std::string unreachable(const std::string& display) { return display + " (XDG_RUNTIME_DIR is not set)"; }

// Gives nullopt when the display will do. The depth counts only once the server has answered.
std::optional<Finding> tryX(const DisplayCheck::Environment& env, const DisplayCheck::Probes& probes)
{
    const std::string display = "the X display " + (env.display.empty() ? "(DISPLAY is not set)" : quoted(env.display));
    const DisplayCheck::XAnswer x = probes.xServer();
    switch (x.answer) {
    case DisplayCheck::Answer::Absent: return Finding{Finding::Kind::Absent, display};
    case DisplayCheck::Answer::Silent: return Finding{Finding::Kind::Silent, display};
    case DisplayCheck::Answer::Answers: break;
    }
    if (x.depth < DisplayCheck::minimumDepth)
        return Finding{Finding::Kind::Shallow, display, x.depth};
    return std::nullopt;
}

std::optional<Finding> tryWayland(const DisplayCheck::Environment& env, const DisplayCheck::Probes& probes)
{
    const std::string display = "the Wayland display " +
                                quoted(env.waylandDisplay.empty() ? "wayland-0" : env.waylandDisplay);
    const std::string socket = DisplayCheck::waylandSocket(env);
    if (socket.empty())
        return Finding{Finding::Kind::Absent, unreachable(display)};
    switch (probes.compositor(socket)) {
    case DisplayCheck::Answer::Absent: return Finding{Finding::Kind::Absent, display};
    case DisplayCheck::Answer::Silent: return Finding{Finding::Kind::Silent, display};
    case DisplayCheck::Answer::Answers: break;
    }
    // Asked last, so that the missing plugin is named only where a compositor did answer.
    if (!probes.waylandPlugin())
        return Finding{Finding::Kind::NoPlugin, display};
    return std::nullopt;
}

// Tells whether the advice to run inside a graphical session fits: a shallow screen or a missing
// plugin means there is a session already.
bool nothingAnswered(const Findings& findings)
{
    for (const Finding& finding : findings)
        if (finding.kind != Finding::Kind::Absent && finding.kind != Finding::Kind::Silent)
            return false;
    return true;
}

// One line for everything tried, in the order it was tried: "cannot open A
// nor B; C did not answer within 10 s".
std::string refusal(const Findings& findings, const std::string& qpaPlatform)
{
    std::ostringstream line;
    line << "poronetta: ";
    std::optional<Finding::Kind> previous;
    for (const Finding& finding : findings) {
        // Only neighbouring Absent findings share one "cannot open". Absent, Silent, Absent makes
        // three clauses parted by semicolons, the last with its own "cannot open".
        const bool joinsPrevious = finding.kind == Finding::Kind::Absent && previous == Finding::Kind::Absent;
        if (previous && !joinsPrevious)
            line << "; ";
        previous = finding.kind;
        switch (finding.kind) {
        case Finding::Kind::Absent: line << (joinsPrevious ? " nor " : "cannot open ") << finding.display; break;
        case Finding::Kind::Silent:
            line << finding.display << " did not answer within " << DisplayCheck::answerLimit.count() << " s";
            break;
        case Finding::Kind::Shallow:
            line << finding.display << " has a screen of " << finding.depth
                 << " bits per pixel, and the game needs a screen of " << DisplayCheck::minimumDepth << " bits or more";
            break;
        case Finding::Kind::NoPlugin:
            line << finding.display << " needs Qt's Wayland platform, which the package qt6-wayland brings";
            break;
        }
    }
    // A platform asked for by name is reported instead of the advice, as the setting itself may be
    // the cause.
    if (!qpaPlatform.empty())
        line << "; QT_QPA_PLATFORM asks for " << quoted(qpaPlatform);
    else if (nothingAnswered(findings))
        line << "; run it inside a graphical session";
    return line.str();
}

// Drops empty entries: ";xcb;;wayland" gives xcb and wayland, and ";" alone gives an empty list,
// which plan() treats like an unset variable.
std::vector<std::string> entries(const std::string& platforms)
{
    std::vector<std::string> list;
    for (const auto entry : std::views::split(platforms, ';'))
        if (!entry.empty())
            list.emplace_back(entry.begin(), entry.end());
    return list;
}

std::string joined(std::vector<std::string>::const_iterator from, std::vector<std::string>::const_iterator to)
{
    std::string list;
    for (auto entry = from; entry != to; ++entry)
        list += (list.empty() ? "" : ";") + *entry;
    return list;
}

// An entry is a platform's name, perhaps followed by ":" and its arguments.
std::string platformName(const std::string& entry) { return entry.substr(0, entry.find(':')); }
// Matches by prefix, so that variants such as "wayland-egl" count too.
bool isWayland(const std::string& name) { return name.rfind("wayland", 0) == 0; }
} // namespace

DisplayCheck::Environment DisplayCheck::fromProcess()
{
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("XDG_RUNTIME_DIR")};
}

DisplayCheck::Probes DisplayCheck::machine(const Environment& env)
{
    // The display name is captured by value, so the probes may outlive env. Nothing is probed
    // until plan() calls them.
    return {[display = env.display] { return probeXServer(display, answerLimit); },
            [](const std::string& socket) { return probeCompositor(socket, answerLimit); },
            [] { return waylandPluginIn(platformPluginDirs()); }};
}

// The first member of the result is the platform for Qt, the second the refusal; each return fills
// just one of them.
DisplayCheck::Plan DisplayCheck::plan(const Environment& env, const Probes& probes)
{
    Findings findings;
    // True when the display will do; otherwise keeps the finding for the refusal, so a later
    // success simply discards what was gathered.
    const auto tried = [&](std::optional<Finding> finding) {
        if (finding)
            findings.push_back(*finding);
        return !finding;
    };
    const std::vector<std::string> list = entries(env.qpaPlatform);
    if (list.empty()) {
        // The game places its windows itself, which a Wayland compositor
        // would not allow: an X server, XWayland too, comes first.
        if (tried(tryX(env, probes)))
            return {"xcb", {}};
        // Without a request by name, Wayland is tried only if WAYLAND_DISPLAY is set. A list that
        // names wayland tries it regardless, with "wayland-0" as the default.
        if (!env.waylandDisplay.empty() && tried(tryWayland(env, probes)))
            return {"wayland", {}};
        return {{}, refusal(findings, {})};
    }
    // Asked for by name: each platform of the list in turn, as Qt would.
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        // Only the bare name is compared, while the whole entry is returned, so its arguments
        // reach Qt. Entries that failed are left out: with "xcb;offscreen;minimal" and no X
        // server, the result is "offscreen;minimal".
        const std::string name = platformName(*entry);
        if (name == "xcb") {
            if (tried(tryX(env, probes)))
                return {*entry, {}};
        } else if (isWayland(name)) {
            if (tried(tryWayland(env, probes)))
                return {*entry, {}};
        } else {
            // Platforms without a display server of their own are Qt's to start.
            return {joined(entry, list.end()), {}};
        }
    }
    return {{}, refusal(findings, env.qpaPlatform)};
}

std::string DisplayCheck::waylandSocket(const Environment& env)
{
    const std::string name = env.waylandDisplay.empty() ? "wayland-0" : env.waylandDisplay;
    // The default above keeps name from being empty, so front() is valid. An absolute path needs
    // no runtime directory; otherwise "wayland-1" under "/run/user/1000" becomes
    // "/run/user/1000/wayland-1", and an empty result means there is nowhere to look.
    if (name.front() == '/')
        return name;
    if (env.runtimeDir.empty())
        return {};
    return env.runtimeDir + "/" + name;
}

std::string DisplayCheck::platformFailure(const std::string& platform)
{
    return "poronetta: cannot show a window on Qt's platform " + quoted(platform);
}

} // namespace app
