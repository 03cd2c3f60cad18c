#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The system calls of a program and all its processes, as strace -ff wrote
// them (one file per process), judged for what the game must never do.
class TraceLog {
public:
    // Calls that open files, make directories, start programs or connect.
    static constexpr const char* tracedCalls = "openat,open,creat,socket,connect,mkdir,mkdirat,execve";

    TraceLog(const std::filesystem::path& dir, const std::string& prefix);

    std::size_t calls() const { return lines_.size(); }
    // Every call that writes to the disk, starts a program other than the
    // game, or makes a socket that is not the connection to this X display;
    // each as "process id: call".
    std::vector<std::string> findings(const std::string& game, const std::string& display) const;
    // The reason one traced call is a finding, or nothing if it is harmless.
    static std::optional<std::string> judge(const std::string& call, const std::string& game,
                                            const std::string& display);

    // Every call that made or changed a file or folder outside /dev and
    // /proc, traced with trace=%file; each as "process id: call".
    std::vector<std::string> diskWrites() const;
    static bool writesToDisk(const std::string& call);

private:
    struct Line {
        std::string pid;
        std::string call;
    };
    std::vector<Line> lines_;
};

} // namespace e2e
