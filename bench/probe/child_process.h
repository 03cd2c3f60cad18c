#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// The program under measure, run as the probe's child so that its start,
// its CPU time and its memory can be read from outside.
class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Forks and execs; throws std::runtime_error when the exec fails.
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The moment the child called exec, as the child read the clock.
    Clock::time_point execAt() const { return execAt_; }
    bool running() const;
    // CPU time of all its threads so far, in nanoseconds.
    long long cpuNs() const;
    // The most resident memory it has had so far (VmHWM), in KiB.
    long peakResidentKiB() const;
    // Asks it to end, then forces it; the peak resident memory the kernel
    // kept for it (ru_maxrss), in KiB.
    long stop();

private:
    pid_t pid_ = -1;
    Clock::time_point execAt_;
};
