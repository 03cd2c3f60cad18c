// Starting, watching and ending the programs of a test, and reading what short helpers print.
#include "x11kit/child_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs programs for tests as child processes and keeps hold of them until they are reaped. The
// constructor forks and learns over a pipe whether the program really started. After that, collect
// reaps the child once and stores the status that the other methods go by, and the destructor ends
// a child that still runs. runAndRead puts these together for a short helper: it starts it, reads
// its output and waits for its end under one shared deadline.
extern char** environ;

namespace x11kit {

using namespace std::chrono_literals;

// A name in set or unset drops the inherited entry, and the set ones are added last. With PATH in
// set, the old PATH goes and the new one stands at the end; a name in both is set.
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
// The pointers lead into the strings themselves, so texts must outlive the result and stay
// unchanged. exec knows the end of the list by the null.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (auto& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Puts the file on the descriptor; an empty name keeps what is there.
bool redirect(const std::string& file, int flags, int onto)
{
    if (file.empty())
        return true;
    const int fd = open(file.c_str(), flags, 0600);
    return fd >= 0 && dup2(fd, onto) >= 0;
}

// Between fork and exec only async-signal-safe calls are allowed. The report
// pipe closes on exec: the parent learns the time, then that exec worked.
[[noreturn]] void becomeChild(const Launch& launch, char* const* argv, char* const* envp, int report)
{
    const bool outputOk = launch.outputFd >= 0 ? dup2(launch.outputFd, 1) >= 0
                                               : redirect(launch.output, O_WRONLY | O_CREAT | O_TRUNC, 1);
    if (!redirect(launch.input, O_RDONLY, 0) || !outputOk || !redirect(launch.errors, O_WRONLY | O_CREAT | O_TRUNC, 2))
        _exit(127);
    if (launch.inheritedFd >= 0)
        fcntl(launch.inheritedFd, F_SETFD, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL); // a test runner killed on a timeout takes its children along
    const auto at = Clock::now().time_since_epoch().count();
    if (write(report, &at, sizeof at) != sizeof at)
        _exit(127);
    execvpe(argv[0], argv, envp);
    const int error = errno;
    (void)!write(report, &error, sizeof error);
    _exit(127);
}

long long threadCpuNs(const std::string& task)
{
    // schedstat's first field is the time spent on a CPU, in nanoseconds.
    std::ifstream in(task + "/schedstat");
    long long ns = 0;
    in >> ns;
    return ns;
}
} // namespace

ChildProcess::ChildProcess(const Launch& launch)
{
    int report[2];
    if (launch.argv.empty())
        throw std::invalid_argument("no program to start");
    if (pipe2(report, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    // Built before the fork, as the child may not allocate memory after it.
    std::vector<std::string> args = launch.argv;
    std::vector<std::string> env = launch.environment.entries();
    const std::vector<char*> argv = pointers(args);
    const std::vector<char*> envp = pointers(env);
    pid_ = fork();
    if (pid_ == 0)
        becomeChild(launch, argv.data(), envp.data(), report[1]);
    const int forkError = errno;
    // With the parent's write end left open, the reads below would never see the end of the pipe.
    close(report[1]);
    Clock::rep at = 0;
    int error = 0;
    // For a forked child, no time means it failed before exec, a time and then an error number
    // means exec failed, and a time and then the end of the pipe means the program runs.
    const bool timed = pid_ > 0 && read(report[0], &at, sizeof at) == sizeof at;
    const bool failed = timed && read(report[0], &error, sizeof error) == sizeof error;
    close(report[0]);
    if (pid_ < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(forkError));
    if (!timed || failed) {
        // The destructor does not run when a constructor throws, so the dead child is reaped here.
        waitForExit();
        const std::string why = failed ? std::string(": ") + std::strerror(error) : "";
        throw std::runtime_error("cannot run " + launch.argv[0] + why);
    }
    execAt_ = Clock::time_point(Clock::duration(at));
}

ChildProcess::~ChildProcess() { stop(); }

// Reaps the child if it has ended (or, without WNOHANG, once it does), keeping
// its status and the memory figure that only the reaping hands over.
bool ChildProcess::collect(int flags)
{
    int waitStatus = 0;
    rusage usage{};
    // Once a status is stored the pid is not waited on again, since the system may have given it
    // to another process.
    if (status_ || wait4(pid_, &waitStatus, flags, &usage) != pid_)
        return status_.has_value();
    // As a shell reports it: an exit code as it is, a death by SIGTERM (15) as 143.
    status_ = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    maxResidentKiB_ = usage.ru_maxrss;
    return true;
}

bool ChildProcess::running() { return !collect(WNOHANG); }

// Looks every 5 ms and returns empty if time runs out with the child still running. A timeout of
// zero still looks once.
std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (running() && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    return status_;
}

std::optional<int> ChildProcess::waitForExit()
{
    // A signal that this process handles cuts the wait short; it goes on.
    while (!collect(0) && errno == EINTR) {
    }
    return status_;
}

// Asks first and gives the child three seconds to finish. SIGKILL cannot be caught, so the last
// wait has no limit.
void ChildProcess::stop()
{
    if (!running())
        return;
    kill(pid_, SIGTERM);
    if (waitForExit(3s))
        return;
    kill(pid_, SIGKILL);
    waitForExit();
}

// Adds up the threads that exist now, so the time of threads already ended is not in it. Gives -1
// once the child is reaped or its directory cannot be opened.
long long ChildProcess::cpuNs() const
{
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* dir = status_ ? nullptr : opendir(tasks.c_str());
    if (!dir)
        return -1;
    long long total = 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            total += threadCpuNs(tasks + "/" + entry->d_name);
    closedir(dir);
    return total;
}

long ChildProcess::peakResidentKiB() const
{
    if (status_)
        return -1;
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        // The last entry has no colon, so it ends at the string's length: in /bin:/usr/bin the
        // ends are 4 and 13, and start 14 stops the loop.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

namespace {
// Reads the pipe until it closes or the deadline passes.
std::string readUntil(int fd, Clock::time_point deadline)
{
    std::string text;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd readable{fd, POLLIN, 0};
        // The time left is checked before poll, which takes a negative timeout as no limit at all.
        if (left.count() <= 0 || poll(&readable, 1, int(left.count())) <= 0)
            return text;
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return text;
        text.append(buffer, std::size_t(got));
    }
}
} // namespace

std::string runAndRead(const std::vector<std::string>& argv, const Environment& environment,
                       std::chrono::milliseconds timeout, int* status)
{
    if (status)
        *status = -1;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return {};
    Launch launch{argv, environment};
    launch.outputFd = fds[1];
    std::optional<ChildProcess> child;
    try {
        child.emplace(launch);
    } catch (const std::runtime_error&) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    // The child holds its own copy; this one must go, or the read would not end when the child
    // does.
    close(fds[1]);
    const auto deadline = Clock::now() + timeout;
    const std::string text = readUntil(fds[0], deadline);
    close(fds[0]);
    // Only the time that the reading left over is spent here, and max turns a passed deadline into
    // zero.
    const auto exitStatus = child->waitForExit(std::max(
        std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())));
    if (status)
        *status = exitStatus.value_or(-1);
    return text;
}

} // namespace x11kit
