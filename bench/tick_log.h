#pragma once

#include <chrono>
#include <string>
#include <vector>

// The moments a clock ticked, kept in memory while it runs and written out
// once: the first line is when the timer started, then one line per tick,
// each in nanoseconds of the monotonic clock the probe reads too.
class TickLog {
public:
    using Clock = std::chrono::steady_clock;

    explicit TickLog(std::size_t ticks) { ticks_.reserve(ticks); }

    void started(Clock::time_point at) { start_ = at; }
    void tick() { ticks_.push_back(Clock::now()); }
    std::size_t count() const { return ticks_.size(); }
    // False when the file could not be written.
    bool writeTo(const std::string& path) const;

private:
    Clock::time_point start_{};
    std::vector<Clock::time_point> ticks_;
};
