// Prints the whole-program figures of the game beside the floor's, from
// the files that bench/run.sh leaves in its results folder.
//   bench_table RESULTS RUNS
#include "bench/table/figures.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {
using figures::median;

// 279 ticks of tickSeconds. Measured lengths are divided by this, so a game of ideal length comes
// out as 1.
constexpr double gameSeconds = 27.9;
constexpr double tickSeconds = 0.1;

// Names the result files: file("wm-game", 3, ".lat") is wm-game-3.lat inside dir. Runs are
// numbered from 1 to count.
struct Runs {
    std::string dir;
    int count;
    std::string file(const std::string& kind, int run, const char* ext) const
    {
        return dir + "/" + kind + "-" + std::to_string(run) + ext;
    }
};

// One probe figure of every run of one kind.
std::vector<double> probed(const Runs& runs, const std::string& kind, const std::string& key, double scale = 1)
{
    // A run without the file or the key adds nothing, so the list can be shorter than runs.count
    // and its median covers only the runs that have the figure.
    std::vector<double> values;
    for (int run = 1; run <= runs.count; ++run) {
        const auto probe = figures::readProbe(runs.file(kind, run, ".txt"));
        if (const auto it = probe.find(key); it != probe.end())
            values.push_back(it->second * scale);
    }
    return values;
}

// One probe figure of the quick extra runs of each run (EXTRA-RUN-K.txt,
// K from 1 up to the first that left no file), pooled.
std::vector<double> pooled(const Runs& runs, const std::string& extra, const std::string& key)
{
    std::vector<double> values;
    for (int run = 1; run <= runs.count; ++run)
        for (int k = 1;; ++k) {
            const std::string suffix = std::string("-").append(std::to_string(k)).append(".txt");
            const auto probe = figures::readProbe(runs.file(extra, run, suffix.c_str()));
            if (probe.empty())
                break;
            // A start-up that failed half-way left its file without the figure.
            if (const auto it = probe.find(key); it != probe.end())
                values.push_back(it->second);
        }
    return values;
}

// The start-ups of every whole-program run of one kind and the quick extra
// ones of each run, pooled.
std::vector<double> startups(const Runs& runs, const std::string& kind, const std::string& extra)
{
    std::vector<double> values = probed(runs, kind, "startup_ms");
    const std::vector<double> quick = pooled(runs, extra, "startup_ms");
    values.insert(values.end(), quick.begin(), quick.end());
    return values;
}

// Two probe figures of every run of one kind, added run by run.
std::vector<double> summed(const Runs& runs, const std::string& kind, const std::string& a, const std::string& b)
{
    std::vector<double> values;
    for (int run = 1; run <= runs.count; ++run) {
        const auto probe = figures::readProbe(runs.file(kind, run, ".txt"));
        const auto first = probe.find(a), second = probe.find(b);
        if (first != probe.end() && second != probe.end())
            values.push_back(first->second + second->second);
    }
    return values;
}

// One figure of every tick log of one kind.
std::vector<double> ticked(const Runs& runs, const std::string& kind,
                           const std::function<double(const figures::TickLog&)>& of)
{
    // Logs without ticks are left out because their figures would be NaN, and a NaN among the
    // values would break the ordering that median sorts by.
    std::vector<double> values;
    for (int run = 1; run <= runs.count; ++run)
        if (const auto log = figures::readTicks(runs.file(kind, run, ".ticks")); log && !log->ticks.empty())
            values.push_back(of(*log));
    return values;
}

// The click latencies of every run of one kind, pooled.
figures::Latencies clicked(const Runs& runs, const std::string& kind)
{
    figures::Latencies all;
    for (int run = 1; run <= runs.count; ++run) {
        const auto one = figures::readLatencies(runs.file(kind, run, ".lat"));
        all.serverMs.insert(all.serverMs.end(), one.serverMs.begin(), one.serverMs.end());
        all.heardUs.insert(all.heardUs.end(), one.heardUs.begin(), one.heardUs.end());
        all.afterReleaseMs.insert(all.afterReleaseMs.end(), one.afterReleaseMs.begin(), one.afterReleaseMs.end());
    }
    return all;
}

// In milliseconds. With 279 ticks the rank is ceil(276.21) = 277, the third largest lateness, so
// two bad ticks in a run do not show here.
double lateP99(const figures::TickLog& log)
{
    return figures::percentile(figures::lateness(log.ticks, tickSeconds), 99) * 1000;
}
// In milliseconds, and not below 0: the grid is laid from the first tick, whose own lateness is 0.
double lateWorst(const figures::TickLog& log)
{
    return figures::highest(figures::lateness(log.ticks, tickSeconds)) * 1000;
}
// The span begins at the timer's start and not at the first tick, so 279 ticks cover 279
// intervals. A span of 27.93 s gives about 1.0011.
double lengthRatio(const figures::TickLog& log) { return figures::span(log) / gameSeconds; }

// Callers pass conditions that are false for NaN, so a figure with no data prints as MISSED.
const char* verdict(bool met) { return met ? "met" : "MISSED"; }

void printHeader(const Runs& runs)
{
    std::printf("The game beside the floor (a minimal Qt window): medians of %d alternating runs each\n\n", runs.count);
    // The rows below repeat these column widths in their own formats; change them together.
    std::printf("%-52s %10s %10s %7s  %-14s %s\n", "figure", "game", "floor", "ratio", "target", "");
}

// A figure held to a ratio of the floor's (a limit of 0: reported only).
void ratioRow(const char* name, const std::vector<double>& game, const std::vector<double>& floor, const char* format,
              double limit)
{
    const double g = median(game), f = median(floor), ratio = g / f;
    std::printf("%-52s ", name);
    std::printf(format, g);
    std::printf(" ");
    std::printf(format, f);
    if (limit <= 0) {
        std::printf(" %7.3f  (reported)\n", ratio);
        return;
    }
    char limitText[32];
    std::snprintf(limitText, sizeof limitText, "<= %.2f x", limit);
    std::printf(" %7.3f  %-14s %s\n", ratio, limitText, verdict(ratio <= limit));
}

// A figure with a limit of its own, the floor's beside it for comparison.
void limitRow(const char* name, const std::vector<double>& game, const std::vector<double>& floor, const char* format,
              double limit, const char* unit)
{
    const double g = median(game);
    // The dash stays when there is no floor to compare with; the verdict depends on the game's
    // median alone.
    char floorText[32] = "-";
    if (!floor.empty())
        std::snprintf(floorText, sizeof floorText, format, median(floor));
    char limitText[32];
    std::snprintf(limitText, sizeof limitText, "<= %g %s", limit, unit);
    std::printf("%-52s ", name);
    std::printf(format, g);
    std::printf(" %10s %7s  %-14s %s\n", floorText, "", limitText, verdict(g <= limit));
}

// Which of a click's latencies a row shows: from the press in the server's
// time or in the probe's, or from the release in the server's.
enum class Span { pressServer, pressHeard, release };

const std::vector<double>& spanOf(const figures::Latencies& clicks, Span span)
{
    return span == Span::pressServer  ? clicks.serverMs
           : span == Span::pressHeard ? clicks.heardUs
                                      : clicks.afterReleaseMs;
}

// Median and 99th percentile of the pooled clicks of one kind, each a value
// to keep under its limit (a limit of 0: reported only).
void latencyRows(const char* name, const figures::Latencies& game, const figures::Latencies& floor, Span span,
                 double medianLimit, double p99Limit)
{
    const auto& g = spanOf(game, span);
    const auto& f = spanOf(floor, span);
    const char* unit = span == Span::pressHeard ? "us" : "ms";
    for (const auto& [what, p, limit] : {std::tuple{"median", 50.0, medianLimit}, std::tuple{"p99", 99.0, p99Limit}}) {
        char label[96];
        std::snprintf(label, sizeof label, "%s %s, %s (%zu)", name, what, unit, g.size());
        const double gv = figures::percentile(g, p), fv = figures::percentile(f, p);
        std::printf("%-52s %10.0f %10.0f %7.3f  ", label, gv, fv, gv / fv);
        if (limit > 0) {
            char limitText[32];
            std::snprintf(limitText, sizeof limitText, "<= %g %s", limit, unit);
            std::printf("%-14s %s\n", limitText, verdict(gv <= limit));
        } else {
            std::printf("(reported)\n");
        }
    }
}

void lengthRow(const char* name, const std::vector<double>& game, const std::vector<double>& floor)
{
    const double g = median(game), f = median(floor);
    // The limit works both ways, too short as well as too long, and 0.001 of a game is 27.9 ms.
    // Unlike in limitRow, a floor that is given must meet it too.
    const bool met = std::abs(g - 1) <= 0.001 && (floor.empty() || std::abs(f - 1) <= 0.001);
    char floorText[32] = "-";
    if (!floor.empty())
        std::snprintf(floorText, sizeof floorText, "%.5f", f);
    std::printf("%-52s %10.5f %10s %7s  %-14s %s\n", name, g, floorText, "", "1 +- 0.001", verdict(met));
}

void latenessRow(const char* name, const std::vector<double>& game, const std::vector<double>& floor, double limit)
{
    char g[32], f[32];
    // Shows the median run with the worst run in brackets, but only the median is judged: 1.40
    // (2.60) meets a limit of 2. Two columns of 14 take the same 29 places as the header's 10, 10
    // and 7 with their spaces.
    std::snprintf(g, sizeof g, "%.2f (%.2f)", median(game), figures::highest(game));
    std::snprintf(f, sizeof f, "%.2f (%.2f)", median(floor), figures::highest(floor));
    if (limit > 0)
        std::printf("%-52s %14s %14s  <= %.0f ms        %s\n", name, g, f, limit, verdict(median(game) <= limit));
    else
        std::printf("%-52s %14s %14s  (reported)\n", name, g, f);
}

// The CPU of the program and the X server together at each click rate, and
// at twice the scale, held to the floor's; the program's alone beside it.
void printClickRates(const Runs& runs)
{
    for (const auto& [label, kind] :
         {std::tuple{"1 click a second", "rate1"}, std::tuple{"10 clicks a second", "rate10"},
          std::tuple{"20 clicks a second", "rate20"}, std::tuple{"50 clicks a second", "rate50"},
          std::tuple{"10 clicks a second, scale 2", "scale2"}}) {
        const std::string game = std::string(kind) + "-game", floor = std::string(kind) + "-floor";
        const auto withServer = [&](const std::string& who) {
            return summed(runs, who, "cpu_ms_per_s", "server_ms_per_s");
        };
        const std::vector<double> gameBoth = withServer(game);
        const std::string both = std::string("CPU + X server, ") + label + ", ms/s";
        ratioRow(both.c_str(), gameBoth, withServer(floor), "%10.2f", 1.0);
        const std::string alone = std::string("  the program alone, ") + label;
        ratioRow(alone.c_str(), probed(runs, game, "cpu_ms_per_s"), probed(runs, floor, "cpu_ms_per_s"), "%10.2f", 0);
        // The floor whose labels change as the game's do, where it ran.
        if (const std::vector<double> rewritten = withServer(std::string(kind) + "-rewrites"); !rewritten.empty())
            ratioRow("  beside a floor with the game's rewrites", gameBoth, rewritten, "%10.2f", 0);
    }
}

// From exec to the first text on the screen, warm and on a cold font cache.
void printFirstText(const Runs& runs)
{
    for (const auto& [label, kind] :
         {std::tuple{"exec to first painted text, ms", "start"}, std::tuple{"  on a cold font cache, ms", "cold"}}) {
        const std::vector<double> game = pooled(runs, std::string(kind) + "-game", "first_text_ms");
        const std::vector<double> floor = pooled(runs, std::string(kind) + "-floor", "first_text_ms");
        const std::string name = std::string(label) + " (" + std::to_string(game.size()) + ")";
        ratioRow(name.c_str(), game, floor, "%10.1f", 1.0);
    }
}

// Presses held 30 ms: what the player sees from the press, and from the
// release, at which a click of the game's toolkit is complete.
void printHeldPresses(const Runs& runs)
{
    const figures::Latencies game = clicked(runs, "held-game"), floor = clicked(runs, "held-floor");
    latencyRows("  held 30 ms, from the press:", game, floor, Span::pressServer, 0, 0);
    latencyRows("  held 30 ms, from the release:", game, floor, Span::release, 2, 5);
}

void printWholeProgram(const Runs& runs)
{
    // A start-up varies by milliseconds from one to the next, so each run
    // adds quick ones to the whole programs' own.
    for (const auto& [label, kind, extra] : {std::tuple{"start-up: exec to first window viewable, ms", "", "start"},
                                             std::tuple{"start-up with openbox, ms", "wm-", "wm-start"}}) {
        const std::vector<double> game = startups(runs, std::string(kind) + "game", std::string(extra) + "-game");
        const std::vector<double> floor = startups(runs, std::string(kind) + "floor", std::string(extra) + "-floor");
        const std::string name = std::string(label) + " (" + std::to_string(game.size()) + ")";
        ratioRow(name.c_str(), game, floor, "%10.1f", 1.0);
    }
    printFirstText(runs);
    // The game's result box is Qt's own message box, whose dialog, layout and
    // button code the floor's one window never loads: about a megabyte.
    ratioRow("peak resident memory (VmHWM), MiB", probed(runs, "game", "hwm_kib", 1.0 / 1024),
             probed(runs, "floor", "hwm_kib", 1.0 / 1024), "%10.2f", 1.2);
    ratioRow("CPU over 20 s of play, 10 clicks a second, s", probed(runs, "game", "cpu_s"),
             probed(runs, "floor", "cpu_s"), "%10.3f", 1.5);
    ratioRow("CPU, exec to 20 s of play, no window manager, s", probed(runs, "game", "session_cpu_s"),
             probed(runs, "floor", "session_cpu_s"), "%10.3f", 1.15);
    ratioRow("CPU, exec to 20 s of play, openbox, s", probed(runs, "wm-game", "session_cpu_s"),
             probed(runs, "wm-floor", "session_cpu_s"), "%10.3f", 1.15);
    printClickRates(runs);
    limitRow("idle CPU on the title after its slide, ms a second", probed(runs, "title", "idle_ms_per_s"), {}, "%10.3f",
             1, "ms/s");
    limitRow("idle CPU under the result box, ms a second", probed(runs, "game", "box_idle_ms_per_s"), {}, "%10.3f", 1,
             "ms/s");
    // Press to pixels in server time, then as the probe's clock saw it.
    latencyRows("click to pixels (clicks):", clicked(runs, "game"), clicked(runs, "floor"), Span::pressServer, 2, 5);
    latencyRows("  with openbox:", clicked(runs, "wm-game"), clicked(runs, "wm-floor"), Span::pressServer, 2, 5);
    latencyRows("  other cores busy:", clicked(runs, "busy-game"), clicked(runs, "busy-floor"), Span::pressServer, 2,
                5);
    latencyRows("  the probe's clock:", clicked(runs, "game"), clicked(runs, "floor"), Span::pressHeard, 0, 0);
    latencyRows("  the probe's clock, other cores busy:", clicked(runs, "busy-game"), clicked(runs, "busy-floor"),
                Span::pressHeard, 0, 0);
    printHeldPresses(runs);
    lengthRow("one game in the window, map to result box / 27.9 s", probed(runs, "game", "end_s", 1 / gameSeconds), {});
    lengthRow("279 ticks in-process, timer start to last / 27.9 s", ticked(runs, "ticks", lengthRatio),
              ticked(runs, "floor", lengthRatio));
    latenessRow("clock tick lateness p99, ms: median (highest)", ticked(runs, "ticks", lateP99),
                ticked(runs, "floor", lateP99), 2);
    latenessRow("clock tick lateness worst, ms: median (highest)", ticked(runs, "ticks", lateWorst),
                ticked(runs, "floor", lateWorst), 0);
}

void handlerRow(const std::map<std::string, std::map<std::string, double>>& rows, const std::string& name,
                const char* label, bool targeted)
{
    // Google Benchmark adds "_median" to the name of the row that sums up repeated runs, so
    // "click" is looked up as "click_median".
    const auto it = rows.find(name + "_median");
    if (it == rows.end()) {
        std::printf("  %-50s %10s\n", label, "no figure");
        return;
    }
    const auto& row = it->second;
    // Takes the column as nanoseconds, the library's default unit: 150000 becomes 150 us. A row
    // that is found must have real_time, since at throws without it.
    const double us = row.at("real_time") / 1000;
    std::printf("  %-50s %10.2f", label, us);
    // Only benchmarks that count their paints have this column filled, and those must fill px as
    // well.
    if (row.count("paints"))
        std::printf("   %.2f paints, %.0f px each", row.at("paints"), row.at("px"));
    // A low time is not enough where paints are counted: with less than one paint per event the
    // repaint was not in the time, so the target is missed.
    if (targeted)
        std::printf("   < 200 us  %s", verdict(us < 200 && (!row.count("paints") || row.at("paints") >= 1)));
    std::printf("\n");
}

void printHandlers(const Runs& runs)
{
    // A missing file gives an empty map, and each of its rows then prints "no figure" while the
    // rest of the table goes on.
    const auto bare = figures::readBenchmarkCsv(runs.dir + "/handlers.csv");
    const auto view = figures::readBenchmarkCsv(runs.dir + "/view.csv");
    std::printf("\nOne event, Google Benchmark medians, microseconds\n");
    handlerRow(view, "clickWithView", "click with the view, repaint included", true);
    handlerRow(view, "tickWithView", "clock tick with the view, repaint included", true);
    handlerRow(view, "titleShown", "title screen made, shown and first painted", false);
    handlerRow(bare, "click", "click, bare elements", false);
    handlerRow(bare, "jump", "jump, bare elements", false);
    handlerRow(bare, "clockTick", "clock tick, bare elements", false);
    handlerRow(bare, "resultText", "result text composition", false);
    handlerRow(bare, "gameEnd", "game end, bare elements", false);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_table RESULTS RUNS\n");
        return 2;
    }
    // atoi makes 0 of text that is no number; the loops over runs then read nothing and the
    // medians are NaN.
    const Runs runs{argv[1], std::atoi(argv[2])};
    printHeader(runs);
    printWholeProgram(runs);
    printHandlers(runs);
    // Missed targets do not change the exit status: 0 says that the table was printed, not that
    // the limits were met.
    return 0;
}
