/*
 * Starts a program by fork and exec, samples its CPU time and peak memory from /proc while it
 * lives, and ends it by signal. A close-on-exec pipe carries the start time and any exec error
 * back to the constructor, which throws on failure. pid_ stays positive until stop() has reaped
 * the child, so the destructor stops only a child not yet collected.
 */
#include "child_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {
[[noreturn]] void execChild(const std::vector<std::string>& argv, int report)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // The pipe closes on exec: the parent learns the time, then that exec worked.
    const auto at = ChildProcess::Clock::now().time_since_epoch().count();
    if (write(report, &at, sizeof at) != sizeof at)
        _exit(127);
    execvp(args[0], args.data());
    const int error = errno;
    (void)!write(report, &error, sizeof error);
    // _exit skips the exit handlers and stdio buffers copied from the parent.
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

ChildProcess::ChildProcess(const std::vector<std::string>& argv)
{
    int report[2];
    if (argv.empty() || pipe2(report, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot start the program");
    pid_ = fork();
    if (pid_ == 0)
        execChild(argv, report[1]);
    // With this write end still open, the second read would never see end of file and would block
    // after a successful exec.
    close(report[1]);
    Clock::rep at = 0;
    int error = 0;
    const bool timed = read(report[0], &at, sizeof at) == sizeof at;
    // A successful exec closes the pipe, so this read returns 0; a whole int arrives only when
    // execvp failed.
    const bool failed = read(report[0], &error, sizeof error) == sizeof error;
    close(report[0]);
    if (pid_ < 0 || !timed || failed)
        throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(error));
    execAt_ = Clock::time_point(Clock::duration(at));
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0)
        stop();
}

bool ChildProcess::running() const
{
    // Looks without reaping: stop() still collects the child's usage.
    siginfo_t info{};
    // While the child runs, waitid succeeds but leaves si_pid at 0.
    return pid_ > 0 && waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

long long ChildProcess::cpuNs() const
{
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    // Only threads still listed are summed: one that has exited takes its time with it, so a later
    // total can be lower.
    long long total = 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            total += threadCpuNs(tasks + "/" + entry->d_name);
    closedir(dir);
    return total;
}

long ChildProcess::peakResidentKiB() const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

long ChildProcess::stop()
{
    kill(pid_, SIGTERM);
    rusage usage{};
    // 200 polls 10 ms apart give the child about 2 seconds to exit before SIGKILL.
    for (int i = 0; i < 200; ++i) {
        if (wait4(pid_, nullptr, WNOHANG, &usage) == pid_) {
            pid_ = -1;
            return usage.ru_maxrss;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    wait4(pid_, nullptr, 0, &usage);
    pid_ = -1;
    return usage.ru_maxrss;
}
