// Runs a program and measures it from outside, as a player's desktop sees
// it: when its first window maps and when it first shows text, what it and
// the X server cost while it is clicked, how long each click takes to change
// its pixels, how long until a given window maps, what it costs sitting
// idle, its peak memory. Prints key=value lines.
//
//   probe [options] -- program [arguments]
//     --startup-only       stop as soon as the first window has mapped
//     --first-text         with --startup-only: once it has first shown text
//     --start-click        click a bare spot of the first window, then play
//                          in the next window that maps (the game's title)
//     --aim face|centre    where the clicks land: on the face, or the centre
//     --rate N             clicks a second (10)
//     --hold MS            how long each press is held down (0: a click of
//                          no length, press and release at once)
//     --settle S           seconds of play before the CPU is counted (1)
//     --cpu S              seconds over which the CPU is counted (20)
//     --end-window NAME    play ends when a window of this name maps
//     --end-after S        or this many seconds after the play window mapped
//     --box-idle S         once the end window has mapped, wait a second,
//                          then count the CPU over S seconds
//     --idle-from S        no play: count the CPU from S seconds after the
//     --idle-for S         first window mapped, over the next S seconds
//     --latency-log PATH   each click's press to the window's first changed
//                          pixels: server milliseconds, microseconds as
//                          this side heard it, then server milliseconds
//                          from the release, one click a line
//     --timeout S          give up after this long (90)
//
// With a latency log the clicks keep to a grid laid halfway between the
// program's own repaints, which its 100 ms clock makes: a tick's pixels
// would otherwise pass for a click's.
#include "bench/probe/first_text.h"
#include "bench/probe/options.h"
#include "bench/probe/player.h"
#include "bench/probe/press_watch.h"
#include "bench/probe/server_process.h"
#include "x11kit/child_process.h"
#include "x11kit/command_line.h"
#include "x11kit/x_connection.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {
using namespace x11kit;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using std::chrono::milliseconds;

Clock::duration seconds(double s) { return std::chrono::duration_cast<Clock::duration>(Seconds(s)); }
double msBetween(Clock::time_point a, Clock::time_point b) { return Seconds(b - a).count() * 1000; }

Options parse(int argc, char** argv)
{
    Options options;
    x11kit::CommandLine line(argc, argv);
    while (const auto option = line.nextOption()) {
        if (option == "--startup-only")
            options.startupOnly = true;
        else if (option == "--first-text")
            options.firstText = true;
        else if (option == "--rate")
            options.rate = std::stod(line.value());
        else if (option == "--hold")
            options.holdMs = std::stoi(line.value());
        else if (option == "--start-click")
            options.startClick = true;
        else if (option == "--aim")
            options.aimAtFace = line.value() == "face";
        else if (option == "--settle")
            options.settle = std::stod(line.value());
        else if (option == "--cpu")
            options.cpu = std::stod(line.value());
        else if (option == "--end-window")
            options.endWindow = line.value();
        else if (option == "--end-after")
            options.endAfter = std::stod(line.value());
        else if (option == "--box-idle")
            options.boxIdle = std::stod(line.value());
        else if (option == "--idle-from")
            options.idleFrom = std::stod(line.value());
        else if (option == "--idle-for")
            options.idleFor = std::stod(line.value());
        else if (option == "--latency-log")
            options.latencyLog = line.value();
        else if (option == "--timeout")
            options.timeout = std::stod(line.value());
        else
            throw std::runtime_error("unknown option " + *option);
    }
    if (options.rate <= 0 || options.holdMs < 0 || options.holdMs >= 1000 / options.rate)
        throw std::runtime_error("a press must end before the next one: --rate above 0, --hold under its period");
    options.program = line.command();
    return options;
}

Mapped mapped(std::optional<Mapped> map, const char* what)
{
    if (!map)
        throw std::runtime_error(std::string("no ") + what + " mapped in time");
    return *map;
}

// The title screen starts the game on a click anywhere off its two commands.
Mapped startGame(XConnection& display, WindowId title, Clock::time_point deadline)
{
    const std::string name = display.name(title);
    std::this_thread::sleep_for(milliseconds(300));
    const auto at = display.clientArea(title);
    if (!at)
        throw std::runtime_error("the first window went away");
    display.click(at->x + 20, at->y + 80);
    for (;;) {
        const Mapped next = mapped(display.nextMap(deadline), "game window");
        if (next.window != title && display.name(next.window) == name)
            return next;
    }
}

void report(const char* key, double value) { std::printf("%s=%.6g\n", key, value); }

// The CPU the program uses, in milliseconds a second, over a span that
// starts at the given moment.
double idleMsPerSecond(const ChildProcess& child, Clock::time_point from, double forS)
{
    std::this_thread::sleep_until(from);
    const long long before = child.cpuNs();
    std::this_thread::sleep_until(from + seconds(forS));
    const long long after = child.cpuNs();
    if (before < 0 || after < 0)
        throw std::runtime_error("the program ended while idle");
    return double(after - before) / 1e6 / forS;
}

void writeLatencies(const std::string& path, const std::vector<Latency>& latencies)
{
    std::ofstream out(path);
    for (const Latency& latency : latencies)
        out << latency.serverMs << ' ' << latency.heardUs << ' ' << latency.afterReleaseMs << '\n';
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void play(const Options& options, const char* name, XConnection& display, ChildProcess& child, const Mapped& first,
          Clock::time_point deadline)
{
    const Mapped play = options.startClick ? startGame(display, first.window, deadline) : first;
    report("play_map_ms", msBetween(child.execAt(), play.at));
    PressWatch presses(name);
    Player player(options, display, presses, child, xServerPid(name), play);
    const Play result = player.run(deadline);
    report("end_s", result.endS);
    report("cpu_s", result.cpuS);
    report("server_cpu_s", result.serverCpuS);
    report("cpu_ms_per_s", result.cpuS * 1000 / options.cpu);
    report("server_ms_per_s", result.serverCpuS * 1000 / options.cpu);
    report("session_cpu_s", result.sessionCpuS);
    report("clicks", result.clicks);
    report("missed", result.missed);
    report("unchanged", result.unchanged);
    if (!options.latencyLog.empty())
        writeLatencies(options.latencyLog, player.latencies());
    if (options.boxIdle > 0 && !options.endWindow.empty())
        report("box_idle_ms_per_s", idleMsPerSecond(child, play.at + seconds(result.endS + 1), options.boxIdle));
}

int measure(const Options& options)
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        throw std::runtime_error("no DISPLAY to measure on");
    XConnection display(name);
    // Listening before the program starts: its first map must not go unheard,
    // nor the creation of the window it first paints.
    display.watchMaps();
    std::optional<FirstText> text;
    if (options.firstText)
        text.emplace(name);
    x11kit::Launch launch;
    launch.argv = options.program;
    // The program keeps the probe's streams: what it says lands in the run's log.
    launch.input = launch.output = launch.errors = "";
    ChildProcess child(launch);
    const Clock::time_point deadline = child.execAt() + seconds(options.timeout);
    const Mapped first = mapped(display.nextMap(deadline), "window");
    report("startup_ms", msBetween(child.execAt(), first.at));
    if (text) {
        const auto shown = text->wait(deadline);
        if (!shown)
            throw std::runtime_error("the first window showed no text in time");
        report("first_text_ms", msBetween(child.execAt(), *shown));
    }
    if (options.idleFor > 0)
        report("idle_ms_per_s", idleMsPerSecond(child, first.at + seconds(options.idleFrom), options.idleFor));
    else if (!options.startupOnly)
        play(options, name, display, child, first, deadline);
    if (!child.running())
        throw std::runtime_error("the program ended by itself");
    report("hwm_kib", double(child.peakResidentKiB()));
    child.stop();
    report("maxrss_kib", double(child.maxResidentKiB().value_or(-1)));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    try {
        return measure(parse(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "probe: %s\n", error.what());
        return 1;
    }
}
