// Starting, watching and ending the programs of a test, and reading what short helpers print.
#include "tests/support/x11/child_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Launches a program by fork and exec with its standard streams redirected, tracks it by polling
// waitpid, and ends it when its owner goes away. All the strings a child needs are built before
// the fork, so the new process only makes system calls until exec. The exit status is stored once,
// and running, waitForExit and stop all rely on it. runAndRead builds on this to collect a
// helper's output through a pipe under one deadline.
extern char** environ;

namespace x11kit {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Inherited entries whose names are in `set` or `unset` are left out first, then `set` is
// appended: with A=1 inherited and A=2 set, only A=2 remains.
std::vector<std::string> Environment::entries() const
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        const bool dropped = set.count(name) || std::find(unset.begin(), unset.end(), name) != unset.end();
        if (!dropped)
            result.push_back(text);
    }
    for (const auto& [name, value] : set)
        result.push_back(name + "=" + value);
    return result;
}

namespace {
// The pointers borrow from `texts`, which must stay alive and unchanged while they are in use. The
// closing null is how exec finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (auto& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Between fork and exec only async-signal-safe calls are allowed.
[[noreturn]] void becomeChild(const Launch& launch, char* const* argv, char* const* envp)
{
    const int in = open(launch.input.c_str(), O_RDONLY);
    const int out = launch.outputFd >= 0 ? launch.outputFd
                                         : open(launch.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(launch.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The copies dup2 makes on 0, 1 and 2 stay open across exec even where the original descriptor
    // is close-on-exec, as the pipe from runAndRead is.
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
        _exit(127);
    // Clears close-on-exec, so that this descriptor reaches the started program.
    if (launch.inheritedFd >= 0)
        fcntl(launch.inheritedFd, F_SETFD, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL); // a test runner killed on a timeout takes its children along
    execvpe(argv[0], argv, envp);
    _exit(127);
}
} // namespace

ChildProcess::ChildProcess(const Launch& launch)
{
    if (launch.argv.empty())
        throw std::invalid_argument("no program to start");
    std::vector<std::string> args = launch.argv;
    std::vector<std::string> env = launch.environment.entries();
    const std::vector<char*> argv = pointers(args);
    const std::vector<char*> envp = pointers(env);
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0)
        becomeChild(launch, argv.data(), envp.data());
}

ChildProcess::~ChildProcess()
{
    stop();
}

void ChildProcess::reap(int waitStatus)
{
    // An exit code of 3 stays 3, while death by SIGKILL (9) becomes 137.
    status_ = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

bool ChildProcess::running()
{
    // Once the child is reaped its pid may be reused, so a stored status stops any further wait or
    // signal.
    if (status_)
        return false;
    int waitStatus = 0;
    if (waitpid(pid_, &waitStatus, WNOHANG) == pid_)
        reap(waitStatus);
    return !status_;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (running() && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    return status_;
}

void ChildProcess::stop()
{
    if (!running())
        return;
    kill(pid_, SIGTERM);
    // Allows three seconds for an orderly end; SIGKILL cannot be caught, so the wait after it may
    // block.
    if (waitForExit(3s))
        return;
    kill(pid_, SIGKILL);
    int waitStatus = 0;
    if (waitpid(pid_, &waitStatus, 0) == pid_)
        reap(waitStatus);
}

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        // The last entry has no colon, so its end is the string's length; `start` then passes that
        // length and ends the loop.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

std::string runAndRead(const std::vector<std::string>& argv, const Environment& environment,
                       std::chrono::milliseconds timeout, int* status)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return {};
    Launch launch{argv, environment};
    launch.outputFd = fds[1];
    ChildProcess child(launch);
    // While the parent held the write end open, read would never report end of file.
    close(fds[1]);
    std::string text;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd readable{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, int(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, std::size_t(got));
    }
    close(fds[0]);
    const auto exitStatus = child.waitForExit(std::max(std::chrono::milliseconds(0),
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())));
    // -1 means the child had not exited by the deadline; its destructor then stops it on return.
    if (status)
        *status = exitStatus.value_or(-1);
    return text;
}

} // namespace x11kit
