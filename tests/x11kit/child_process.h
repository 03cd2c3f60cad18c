// A program that a test or a benchmark starts and must be sure to end: the
// e2e harness runs the game and its helpers with it, the benchmark probe the
// program it measures, the private desktop its X server, window manager and
// command.
#pragma once

#include "x11kit/clock.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace x11kit {

// This process's own environment with some variables replaced and some removed.
struct Environment {
    std::map<std::string, std::string> set;
    std::vector<std::string> unset;

    std::vector<std::string> entries() const;
};

// What to start. An empty file name leaves the child this process's own
// stream there, as a benchmark's program keeps the probe's.
struct Launch {
    std::vector<std::string> argv;
    Environment environment;
    std::string input = "/dev/null";
    std::string output = "/dev/null";
    std::string errors = "/dev/null";
    int outputFd = -1;    // when set, the child's standard output instead of the file
    int inheritedFd = -1; // handed to the child as it is, e.g. for Xvfb's -displayfd
};

// A program this process started. It is ended by its own process id, at the
// latest when the object goes, so a failing test leaves nothing running; and
// it goes when this process dies, however that happens.
class ChildProcess {
public:
    // Forks and execs; throws std::runtime_error when the program cannot run.
    explicit ChildProcess(const Launch& launch);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The moment the child called exec, as the child read the clock.
    Clock::time_point execAt() const { return execAt_; }
    bool running();
    // The exit status (128 + the signal when killed), or nothing if it is still running.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // Waits however long it takes: for a program that ends by itself or is told to.
    std::optional<int> waitForExit();
    // Asks it to end, then forces it after three seconds.
    void stop();

    // CPU time of all its threads so far, in nanoseconds; -1 once it has ended.
    long long cpuNs() const;
    // The most resident memory it has had so far (VmHWM), in KiB; -1 once it has ended.
    long peakResidentKiB() const;
    // The peak resident memory the kernel kept for it (ru_maxrss), in KiB,
    // once it has ended and been collected.
    std::optional<long> maxResidentKiB() const { return maxResidentKiB_; }

private:
    bool collect(int flags);

    pid_t pid_ = -1;
    Clock::time_point execAt_;
    std::optional<int> status_;
    std::optional<long> maxResidentKiB_;
};

// Whether a program of this name is on the PATH.
bool onPath(const std::string& program);

// Runs a short helper to its end and returns what it printed (empty on failure).
std::string runAndRead(const std::vector<std::string>& argv, const Environment& environment,
                       std::chrono::milliseconds timeout, int* status = nullptr);

} // namespace x11kit
