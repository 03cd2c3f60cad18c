/*
 * Reads the text files of measurements into numbers and computes the statistics drawn from them.
 * The readers skip lines they cannot use, and a file that cannot be opened gives an empty result.
 * The statistics answer an empty input with NaN, or lateness with an empty list, so a missing
 * measurement cannot pass for a zero.
 */
#include "bench/table/figures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace figures {

namespace {
constexpr double nothing = std::numeric_limits<double>::quiet_NaN();

// One CSV line split at commas, with the quotes around names taken off.
std::vector<std::string> cells(const std::string& line)
{
    // Commas split even inside quotes, so names must not contain any. Two commas in a row give an
    // empty cell, which keeps later cells in their columns.
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) {
        cell.erase(std::remove(cell.begin(), cell.end(), '"'), cell.end());
        out.push_back(cell);
    }
    return out;
}
} // namespace

std::map<std::string, double> readProbe(const std::string& path)
{
    std::map<std::string, double> values;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // Only the first equals sign splits the line, and a repeated key keeps its last value.
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = std::strtod(line.c_str() + equals + 1, nullptr);
    }
    return values;
}

std::optional<TickLog> readTicks(const std::string& path)
{
    std::ifstream in(path);
    long long ns = 0;
    // The first number is the start and the rest are ticks, all turned from nanoseconds into
    // seconds. A file with only a start gives a log without ticks.
    if (!(in >> ns))
        return std::nullopt;
    TickLog log;
    log.start = double(ns) / 1e9;
    while (in >> ns)
        log.ticks.push_back(double(ns) / 1e9);
    return log;
}

Latencies readLatencies(const std::string& path)
{
    Latencies latencies;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        double ms = 0, us = 0, afterRelease = 0;
        if (!(fields >> ms >> us))
            continue;
        latencies.serverMs.push_back(ms);
        latencies.heardUs.push_back(us);
        // The third field is optional, so this list can be shorter than the other two and its
        // indexes need not match theirs.
        if (fields >> afterRelease)
            latencies.afterReleaseMs.push_back(afterRelease);
    }
    return latencies;
}

std::vector<double> lateness(const std::vector<double>& ticks, double interval)
{
    std::vector<double> late;
    // Each tick is held against a grid laid from the first one, so delays do not shift the grid.
    // Ticks at 1.0, 1.1 and 1.25 with interval 0.1 are late by 0, 0 and 0.05.
    for (std::size_t k = 0; k < ticks.size(); ++k)
        late.push_back(ticks[k] - (ticks.front() + double(k) * interval));
    return late;
}

double span(const TickLog& log) { return log.ticks.empty() ? nothing : log.ticks.back() - log.start; }

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return nothing;
    std::sort(values.begin(), values.end());
    // This is the nearest rank, with no interpolation: p 95 of 10 values gives ceil(9.5) = 10, the
    // highest. The clamp lifts rank 0, from p 0, to the first value.
    const auto rank = std::size_t(std::ceil(p / 100 * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double median(const std::vector<double>& values)
{
    if (values.empty())
        return nothing;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // An even count averages the middle two: 1, 2, 4, 9 gives 3.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double highest(const std::vector<double>& values)
{
    return values.empty() ? nothing : *std::max_element(values.begin(), values.end());
}

std::map<std::string, std::map<std::string, double>> readBenchmarkCsv(const std::string& path)
{
    std::map<std::string, std::map<std::string, double>> rows;
    std::ifstream in(path);
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> row = cells(line);
        if (row.empty())
            continue;
        // Column names come from this row, and whatever precedes it is ignored because the header
        // is still empty.
        if (row.front() == "name") {
            header = row;
            continue;
        }
        // Column 0 is the row's name, so values start at 1. Empty cells get no entry, which keeps
        // them distinct from zero.
        for (std::size_t i = 1; !header.empty() && i < row.size() && i < header.size(); ++i)
            if (!row[i].empty())
                rows[row.front()][header[i]] = std::strtod(row[i].c_str(), nullptr);
    }
    return rows;
}

} // namespace figures
