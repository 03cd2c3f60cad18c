/*
 * Reads the strace files of one run into a list of lines, each with its process id, and sorts them
 * by matching their text. The constructor does all the reading; the queries afterwards only walk
 * that list. Two separate sets of rules use the same small parsers for a call's name, first path,
 * flags and result: one picks out what the game must not do, partly whether or not the call
 * succeeded, the other only calls that succeeded in changing the disk.
 */
#include "tests/e2e/trace_log.h"

#include <fstream>
#include <set>

namespace e2e {

namespace {
// A line without a parenthesis, such as "+++ exited with 0 +++", gives an empty name, which
// matches none of the rules.
std::string callName(const std::string& call)
{
    const auto open = call.find('(');
    return open == std::string::npos ? std::string() : call.substr(0, open);
}

// What the call returned: the text after its last " = ".
std::string result(const std::string& call)
{
    // Searching from the end passes over the arguments. A failed call gives "-1 EEXIST (File
    // exists)", and a line with no result gives an empty string.
    const auto equals = call.rfind(") = ");
    return equals == std::string::npos ? std::string() : call.substr(equals + 4);
}

// The first quoted argument, and where the text after it begins.
std::string firstPath(const std::string& call, std::size_t* after = nullptr)
{
    const auto start = call.find('"');
    if (start == std::string::npos)
        return {};
    std::size_t end = start + 1;
    // A backslash takes the next character with it, so an escaped quote does not end the path. In
    // a string cut short, end can pass the end of the call, which is why the caller clamps the
    // offset.
    while (end < call.size() && call[end] != '"')
        end += call[end] == '\\' ? 2 : 1;
    if (after)
        *after = end + 1;
    return call.substr(start + 1, end - start - 1);
}

bool opensForWriting(const std::string& call)
{
    std::size_t after = 0;
    firstPath(call, &after);
    // Looks only behind the path, so open("/tmp/O_RDWR", O_RDONLY) is not taken for a write
    // because of its file name. Without a quoted path the offset stays 0 and the whole call is
    // searched.
    const std::string flags = call.substr(std::min(after, call.size()));
    for (const char* flag : {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_TMPFILE"})
        if (flags.find(flag) != std::string::npos)
            return true;
    return false;
}

bool toTheDisplay(const std::string& call, const std::string& display)
{
    // The closing quote belongs to the pattern: display ":7" gives X7", which does not match the
    // socket X70.
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(display.find(':') + 1) + "\"";
    // strace writes an abstract socket's name with an @ before the quote, so both spellings are
    // accepted.
    return call.find("sa_family=AF_UNIX") != std::string::npos &&
           (call.find("sun_path=\"" + socket) != std::string::npos ||
            call.find("sun_path=@\"" + socket) != std::string::npos);
}
} // namespace

std::optional<std::string> TraceLog::judge(const std::string& call, const std::string& game, const std::string& display)
{
    const std::string name = callName(call);
    // The result is not looked at, so even a failed attempt to open for writing is reported; mkdir
    // below counts only when it returned 0.
    if ((name == "open" || name == "openat") && opensForWriting(call))
        return "opens a file for writing";
    if (name == "creat")
        return "creates a file";
    if ((name == "mkdir" || name == "mkdirat") && result(call) == "0")
        return "makes a directory";
    if (name == "execve" && firstPath(call) != game)
        return "starts another program";
    if (name == "socket" && call.rfind("socket(AF_UNIX,", 0) != 0)
        return "makes a network socket";
    if (name == "connect" && !toTheDisplay(call, display))
        return "connects elsewhere than to the X display";
    return std::nullopt;
}

TraceLog::TraceLog(const std::filesystem::path& dir, const std::string& prefix)
{
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string file = entry.path().filename();
        // The dot keeps out files whose prefix merely begins alike: "trace" takes trace.123 but
        // not trace2.123. What follows the dot is kept as the process id.
        if (file.rfind(prefix + ".", 0) != 0)
            continue;
        std::ifstream in(entry.path());
        for (std::string call; std::getline(in, call);)
            lines_.push_back({file.substr(prefix.size() + 1), call});
    }
}

std::vector<std::string> TraceLog::findings(const std::string& game, const std::string& display) const
{
    std::vector<std::string> found;
    for (const Line& line : lines_)
        if (const auto reason = judge(line.call, game, display))
            found.push_back(line.pid + ": " + *reason + ": " + line.call);
    return found;
}

bool TraceLog::writesToDisk(const std::string& call)
{
    const std::string returned = result(call);
    // A call that failed, or whose result is not on its line, changed nothing that can be told
    // from the trace.
    if (returned.empty() || returned.starts_with("-1"))
        return false;
    const std::string path = firstPath(call);
    if (path.starts_with("/dev/") || path.starts_with("/proc/"))
        return false;
    const std::string name = callName(call);
    if (name == "open" || name == "openat" || name == "openat2")
        return opensForWriting(call);
    // Calls that change the disk whatever their flags; the open family is decided above by its
    // flags instead.
    static const std::set<std::string> changing{
        "creat", "mkdir",    "mkdirat", "mknod",     "mknodat",  "rename",    "renameat", "renameat2",
        "link",  "linkat",   "symlink", "symlinkat", "unlink",   "unlinkat",  "rmdir",    "truncate",
        "chmod", "fchmodat", "chown",   "lchown",    "fchownat", "utimensat", "utimes",   "utime"};
    return changing.contains(name);
}

std::vector<std::string> TraceLog::diskWrites() const
{
    std::vector<std::string> found;
    for (const Line& line : lines_)
        if (writesToDisk(line.call))
            found.push_back(line.pid + ": " + line.call);
    return found;
}

} // namespace e2e
