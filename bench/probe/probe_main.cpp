// Runs a program and measures it from outside, as a player's desktop sees
// it: when its first window maps, what it costs while it is clicked ten
// times a second, how long until a given window maps, its peak memory.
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
//     --timeout S          give up after this long (90)
#include "tests/support/x11/child_process.h"
#include "tests/support/x11/command_line.h"
#include "tests/support/x11/face_finder.h"
#include "tests/support/x11/x_connection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {
using x11kit::ChildProcess;
using x11kit::Mapped;
using x11kit::Point;
using x11kit::WindowId;
using x11kit::XConnection;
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
    double timeout = 90;
    std::vector<std::string> program;
};

struct Play {
    double endS = -1; // from the play window's map to the end
    double cpuS = -1;
    int clicks = 0;
    int missed = 0; // periods in which no face was found to click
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
    Player(const Options& options, XConnection& display, ChildProcess& child, Mapped window)
        : options_(options),
          display_(display),
          child_(child),
          window_(window),
          nextClick_(window.at + milliseconds(100)),
          cpuFrom_(window.at + seconds(options.settle)),
          cpuTo_(cpuFrom_ + seconds(options.cpu))
    {
    }

    Play run(Clock::time_point deadline)
    {
        const Clock::time_point endBy = options_.endWindow.empty() ? window_.at + seconds(options_.endAfter) : deadline;
        while (result_.endS < 0)
            step(endBy);
        if (cpuEnd_ < 0)
            throw std::runtime_error("play ended before the CPU was counted");
        result_.cpuS = double(cpuEnd_ - cpuStart_) / 1e9;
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
        return cpuStart_ < 0 ? cpuFrom_ : cpuEnd_ < 0 ? cpuTo_ : Clock::time_point::max();
    }

    void noteMap(const Mapped& map)
    {
        if (!options_.endWindow.empty() && display_.name(map.window) == options_.endWindow)
            result_.endS = Seconds(map.at - window_.at).count();
    }

    void sample(Clock::time_point now)
    {
        if (cpuStart_ < 0 && now >= cpuFrom_)
            cpuStart_ = child_.cpuNs();
        else if (cpuStart_ >= 0 && cpuEnd_ < 0 && now >= cpuTo_)
            cpuEnd_ = child_.cpuNs();
    }

    void click()
    {
        nextClick_ += milliseconds(100);
        if (result_.endS >= 0)
            return;
        const auto at = target(display_, window_.window, options_.aimAtFace);
        if (!at) {
            ++result_.missed;
            return;
        }
        display_.click(at->x, at->y);
        ++result_.clicks;
    }

    const Options& options_;
    XConnection& display_;
    ChildProcess& child_;
    Mapped window_;
    Clock::time_point nextClick_, cpuFrom_, cpuTo_;
    long long cpuStart_ = -1, cpuEnd_ = -1;
    Play result_;
};

void report(const char* key, double value) { std::printf("%s=%.6g\n", key, value); }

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
    if (!options.startupOnly) {
        const Mapped play = options.startClick ? startGame(display, first.window, deadline) : first;
        report("play_map_ms", msBetween(child.execAt(), play.at));
        const Play result = Player(options, display, child, play).run(deadline);
        report("end_s", result.endS);
        report("cpu_s", result.cpuS);
        report("clicks", result.clicks);
        report("missed", result.missed);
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
