// A program that a test starts and must be sure to end: the e2e harness
// runs the game and its helpers with it.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace x11kit {

// The test's own environment with some variables replaced and some removed.
struct Environment {
    std::map<std::string, std::string> set;
    std::vector<std::string> unset;

    std::vector<std::string> entries() const;
};

struct Launch {
    std::vector<std::string> argv;
    Environment environment;
    std::string input = "/dev/null";
    std::string output = "/dev/null";
    std::string errors = "/dev/null";
    int outputFd = -1;    // when set, the child's standard output instead of the file
    int inheritedFd = -1; // handed to the child as it is, e.g. for Xvfb's -displayfd
};

// A program the test started. It is ended by its own process id, at the
// latest when the object goes, so a failing test leaves nothing running.
class ChildProcess {
public:
    explicit ChildProcess(const Launch& launch);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // The exit status (128 + the signal when killed), or nothing if it is still running.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    void stop();

private:
    void reap(int waitStatus);

    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Whether a program of this name is on the PATH.
bool onPath(const std::string& program);

// Runs a short helper to its end and returns what it printed (empty on failure).
std::string runAndRead(const std::vector<std::string>& argv, const Environment& environment,
                       std::chrono::milliseconds timeout, int* status = nullptr);

} // namespace x11kit
