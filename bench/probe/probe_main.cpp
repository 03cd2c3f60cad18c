// Runs a program and measures it from outside, as a player's desktop sees
// it: when its first window maps, what it costs while it is clicked ten
// times a second, how long each click takes to change its pixels, how long
// until a given window maps, what it costs sitting idle, its peak memory.
// Prints key=value lines.
//
//   probe [options] -- program [arguments]
//     --startup-only       stop as soon as the first window has mapped
//     --start-click        click a bare spot of the first window, then play
//                          in the next window that maps (the game's title)
//     --aim face|centre    where the clicks land: on the face, or the centre
//     --settle S           seconds of play before the CPU is counted (1)
//     --cpu S              seconds over which the CPU is counted (20)
//     --end-window NAME    play ends when a window of this name maps
//     --end-after S        or this many seconds after the play window mapped
//     --box-idle S         once the end window has mapped, wait a second,
//                          then count the CPU over S seconds
//     --idle-from S        no play: count the CPU from S seconds after the
//     --idle-for S         first window mapped, over the next S seconds
//     --latency-log PATH   each click's press to the window's first changed
//                          pixels: server milliseconds, then microseconds
//                          as this side heard it, one click a line
//     --timeout S          give up after this long (90)
//
// The clicks keep to a 100 ms grid laid halfway between the program's own
// repaints, which its 100 ms clock makes: a tick's pixels would otherwise
// pass for a click's.
#include "x11kit/child_process.h"
#include "x11kit/command_line.h"
#include "x11kit/face_finder.h"
#include "x11kit/pixel_watch.h"
#include "x11kit/x_connection.h"

#include <algorithm>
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

struct Options {
    bool startupOnly = false;
    bool startClick = false;
    bool aimAtFace = false;
    double settle = 1;
    double cpu = 20;
    std::string endWindow;
    double endAfter = 0;
    double boxIdle = 0;
    double idleFrom = 0;
    double idleFor = 0;
    std::string latencyLog;
    double timeout = 90;
    std::vector<std::string> program;
};

struct Play {
    double endS = -1; // from the play window's map to the end
    double cpuS = -1;
    double sessionCpuS = -1; // from exec to the end of the CPU's span of play
    int clicks = 0;
    int missed = 0;    // periods in which no face was found to click
    int unchanged = 0; // clicks after which no pixel changed in time
};

// One click's press to the first pixels it changed.
struct Latency {
    std::uint32_t serverMs = 0;
    double heardUs = 0;
};

Clock::duration seconds(double s) { return std::chrono::duration_cast<Clock::duration>(Seconds(s)); }
double msBetween(Clock::time_point a, Clock::time_point b) { return Seconds(b - a).count() * 1000; }

Options parse(int argc, char** argv)
{
    Options options;
    x11kit::CommandLine line(argc, argv);
    while (const auto option = line.nextOption()) {
        if (option == "--startup-only")
            options.startupOnly = true;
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

std::optional<Point> target(XConnection& display, WindowId window, bool face)
{
    const auto at = display.clientArea(window);
    if (!at)
        return std::nullopt;
    if (!face)
        return Point{at->x + at->width / 2, at->y + at->height / 2};
    const auto shot = display.capture(window);
    const auto found = shot ? x11kit::findFace(*shot) : std::nullopt;
    if (!found)
        return std::nullopt;
    return Point{at->x + found->centre().x, at->y + found->centre().y};
}

// Clicks every 100 ms on a fixed grid; counts the CPU over its window of
// the play; ends at the end window's map or after the given time.
class Player {
public:
    Player(const Options& options, XConnection& display, PixelWatch& pixels, ChildProcess& child, Mapped window)
        : options_(options),
          display_(display),
          pixels_(pixels),
          child_(child),
          window_(window),
          nextClick_(window.at + milliseconds(100)),
          cpuFrom_(window.at + seconds(options.settle)),
          cpuTo_(cpuFrom_ + seconds(options.cpu)),
          sessionTo_(window.at + seconds(options.cpu))
    {
        pixels_.watch(window.window);
    }

    const std::vector<Latency>& latencies() const { return latencies_; }

    Play run(Clock::time_point deadline)
    {
        const Clock::time_point endBy = options_.endWindow.empty() ? window_.at + seconds(options_.endAfter) : deadline;
        while (result_.endS < 0)
            step(endBy);
        if (cpuEnd_ < 0 || sessionEnd_ < 0)
            throw std::runtime_error("play ended before the CPU was counted");
        result_.cpuS = double(cpuEnd_ - cpuStart_) / 1e9;
        result_.sessionCpuS = double(sessionEnd_) / 1e9;
        return result_;
    }

private:
    // Waits for whatever comes first: a map, a click, a CPU reading, the end.
    void step(Clock::time_point endBy)
    {
        if (const auto map = display_.nextMap(std::min({nextClick_, nextSample(), endBy})))
            noteMap(*map);
        const Clock::time_point now = Clock::now();
        if (now >= endBy && result_.endS < 0) {
            if (!options_.endWindow.empty())
                throw std::runtime_error("the end window never mapped");
            result_.endS = Seconds(now - window_.at).count();
        }
        sample(now);
        if (now >= nextClick_)
            click();
    }

    Clock::time_point nextSample() const
    {
        Clock::time_point next = Clock::time_point::max();
        if (sessionEnd_ < 0)
            next = sessionTo_;
        if (cpuEnd_ < 0)
            next = std::min(next, cpuStart_ < 0 ? cpuFrom_ : cpuTo_);
        return next;
    }

    void noteMap(const Mapped& map)
    {
        if (!options_.endWindow.empty() && display_.name(map.window) == options_.endWindow)
            result_.endS = Seconds(map.at - window_.at).count();
    }

    void sample(Clock::time_point now)
    {
        if (sessionEnd_ < 0 && now >= sessionTo_)
            sessionEnd_ = child_.cpuNs();
        if (cpuStart_ < 0 && now >= cpuFrom_)
            cpuStart_ = child_.cpuNs();
        else if (cpuStart_ >= 0 && cpuEnd_ < 0 && now >= cpuTo_)
            cpuEnd_ = child_.cpuNs();
    }

    void click()
    {
        if (!phased_) {
            phased_ = true;
            layGrid();
            return;
        }
        nextClick_ += milliseconds(100);
        if (result_.endS >= 0)
            return;
        const auto at = target(display_, window_.window, options_.aimAtFace);
        if (!at) {
            ++result_.missed;
            return;
        }
        const Clock::time_point answerBy = Clock::now() + answerWithin;
        const auto press = pixels_.click(at->x, at->y, answerBy);
        ++result_.clicks;
        const auto changed = press ? pixels_.nextDamage(answerBy) : std::nullopt;
        if (!changed) {
            ++result_.unchanged;
            return;
        }
        latencies_.push_back({changed->serverMs - press->serverMs,
                              std::chrono::duration<double, std::micro>(changed->heardAt - press->sentAt).count()});
    }

    // Lays the click grid halfway between two of the program's repaints:
    // before the first click only its clock changes its pixels.
    void layGrid()
    {
        const Clock::time_point waitUntil = Clock::now() + milliseconds(150);
        std::optional<x11kit::Damage> last;
        while (const auto damage = pixels_.nextDamage(Clock::now()))
            last = damage;
        if (const auto fresh = pixels_.nextDamage(waitUntil))
            last = fresh;
        nextClick_ = last ? last->heardAt + milliseconds(50) : Clock::now();
        while (nextClick_ < Clock::now())
            nextClick_ += milliseconds(100);
    }

    // Long past any answer a program gives, short of the next click.
    static constexpr milliseconds answerWithin{40};

    const Options& options_;
    XConnection& display_;
    PixelWatch& pixels_;
    ChildProcess& child_;
    Mapped window_;
    Clock::time_point nextClick_, cpuFrom_, cpuTo_, sessionTo_;
    long long cpuStart_ = -1, cpuEnd_ = -1, sessionEnd_ = -1;
    bool phased_ = false;
    Play result_;
    std::vector<Latency> latencies_;
};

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
        out << latency.serverMs << ' ' << latency.heardUs << '\n';
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

int measure(const Options& options)
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        throw std::runtime_error("no DISPLAY to measure on");
    XConnection display(name);
    // Listening before the program starts: its first map must not go unheard.
    display.watchMaps();
    x11kit::Launch launch;
    launch.argv = options.program;
    // The program keeps the probe's streams: what it says lands in the run's log.
    launch.input = launch.output = launch.errors = "";
    ChildProcess child(launch);
    const Clock::time_point deadline = child.execAt() + seconds(options.timeout);
    const Mapped first = mapped(display.nextMap(deadline), "window");
    report("startup_ms", msBetween(child.execAt(), first.at));
    if (options.idleFor > 0) {
        report("idle_ms_per_s", idleMsPerSecond(child, first.at + seconds(options.idleFrom), options.idleFor));
    } else if (!options.startupOnly) {
        const Mapped play = options.startClick ? startGame(display, first.window, deadline) : first;
        report("play_map_ms", msBetween(child.execAt(), play.at));
        PixelWatch pixels(name);
        Player player(options, display, pixels, child, play);
        const Play result = player.run(deadline);
        report("end_s", result.endS);
        report("cpu_s", result.cpuS);
        report("session_cpu_s", result.sessionCpuS);
        report("clicks", result.clicks);
        report("missed", result.missed);
        report("unchanged", result.unchanged);
        if (!options.latencyLog.empty())
            writeLatencies(options.latencyLog, player.latencies());
        if (options.boxIdle > 0 && !options.endWindow.empty())
            report("box_idle_ms_per_s", idleMsPerSecond(child, play.at + seconds(result.endS + 1), options.boxIdle));
    }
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
