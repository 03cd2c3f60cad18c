#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// Reading what the benchmark runs left behind and reducing it to figures.
namespace figures {

// The probe's key=value lines; empty when the run left no file.
std::map<std::string, double> readProbe(const std::string& path);

// A clock's log: when it started, then each tick, in seconds of the
// monotonic clock.  Empty when the run left no log.
struct TickLog {
    double start = 0;
    std::vector<double> ticks;
};
std::optional<TickLog> readTicks(const std::string& path);

// Lateness of each tick behind an ideal grid of the interval, laid from the
// first tick, in seconds.
std::vector<double> lateness(const std::vector<double>& ticks, double interval);
// From the timer's start to its last tick, in seconds.
double span(const TickLog& log);

// A probe's click latencies, one click a line: the server's milliseconds
// and the probe's microseconds from the press to the first changed pixels,
// then, where the line has it, the server's milliseconds from the release
// (below zero when the pixels changed while the button was down). Empty when
// the run left no file.
struct Latencies {
    std::vector<double> serverMs;
    std::vector<double> heardUs;
    std::vector<double> afterReleaseMs;
};
Latencies readLatencies(const std::string& path);

// Nearest-rank percentile (0 to 100) and median; NaN for no values.
double percentile(std::vector<double> values, double p);
double median(const std::vector<double>& values);
double highest(const std::vector<double>& values);

// A Google Benchmark CSV file: the named column of each row, by row name.
std::map<std::string, std::map<std::string, double>> readBenchmarkCsv(const std::string& path);

} // namespace figures
