// The judge of a traced run flags only what the game must never do, and the
// calls that changed the disk are told from those that did not.
#include "tests/e2e/trace_log.h"

#include <gtest/gtest.h>

using e2e::TraceLog;

namespace {
// The only program that execve may start in the rows below; the path must match exactly.
const std::string game = "/opt/game/poronetta";
// Makes X7 the one accepted socket, so the row with X70 checks that a longer number is not
// mistaken for it.
const std::string display = ":7";

// Shared by both tables: in the first, finding means that judge gives a reason; in the second,
// that the call changed the disk.
struct TracedCall {
    const char* call;
    bool finding;
};

// Several rows come in pairs that differ in one point. A mkdir that fails with EEXIST is harmless
// while one returning 0 is not, but the failed execve of dbus-launch is still a finding, since
// starting another program counts even as an attempt. Opening /dev/null with O_RDWR is a finding
// here, as judge makes no exception for /dev.
const TracedCall calls[] = {
    {R"(openat(AT_FDCWD, "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", O_RDONLY) = 7)", false},
    {R"(openat(AT_FDCWD, "/home/player/.cache/x", O_RDONLY|O_CLOEXEC) = -1 ENOENT (No such file or directory))", false},
    {R"(openat(AT_FDCWD, "/dev/null", O_RDWR) = 12)", true},
    {R"(openat(AT_FDCWD, "/home/player/.cache/fontconfig/x.cache-8.NEW", O_WRONLY|O_CREAT|O_EXCL, 0666) = 5)", true},
    {R"(open("/tmp/O_RDWR", O_RDONLY) = 3)", false},
    {R"(openat(AT_FDCWD, "/tmp", O_RDWR|O_TMPFILE, 0600) = 4)", true},
    {R"(creat("/tmp/score", 0644) = 3)", true},
    {R"(mkdir("/tmp/runtime", 0700) = -1 EEXIST (File exists))", false},
    {R"(mkdir("/tmp/runtime-root", 0700) = 0)", true},
    {R"(mkdirat(AT_FDCWD, "/home/player/.config/x", 0755) = 0)", true},
    {R"(execve("/opt/game/poronetta", ["/opt/game/poronetta"], 0x7ffd /* 40 vars */) = 0)", false},
    {R"(execve("/usr/bin/dbus-launch", ["dbus-launch", "--autolaunch"], 0x55 /* 47 vars */) = -1 ENOENT (No such file or directory))",
     true},
    {R"(socket(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0) = 3)", false},
    {R"(socket(AF_INET, SOCK_DGRAM|SOCK_CLOEXEC, IPPROTO_IP) = 5)", true},
    {R"(socket(AF_NETLINK, SOCK_RAW|SOCK_CLOEXEC, NETLINK_ROUTE) = 6)", true},
    {R"(connect(3, {sa_family=AF_UNIX, sun_path=@"/tmp/.X11-unix/X7"}, 20) = 0)", false},
    {R"(connect(3, {sa_family=AF_UNIX, sun_path="/tmp/.X11-unix/X7"}, 110) = 0)", false},
    {R"(connect(3, {sa_family=AF_UNIX, sun_path=@"/tmp/.X11-unix/X70"}, 21) = 0)", true},
    {R"(connect(4, {sa_family=AF_UNIX, sun_path="/run/user/0/bus"}, 110) = 0)", true},
    {R"(connect(5, {sa_family=AF_INET, sin_port=htons(53), sin_addr=inet_addr("127.0.0.53")}, 16) = 0)", true},
};
} // namespace

// Compares only whether there is a reason, not its wording. EXPECT lets the loop go on after a
// mismatch, and the printed call tells which row failed.
TEST(TraceJudgeTest, FlagsOnlyWhatTheGameMustNotDo)
{
    for (const TracedCall& traced : calls)
        EXPECT_EQ(TraceLog::judge(traced.call, game, display).has_value(), traced.finding) << traced.call;
}

namespace {
// Here success and place matter as well as the kind of call: the /dev/null row that judge flags is
// false, and so is the open for writing that ended in EACCES. The relative path "core" counts,
// being under neither /dev/ nor /proc/. In the openat2 row the flags stand inside braces, where
// the text search still finds them. The successful access is false because its name is not among
// the changing calls.
const TracedCall fileCalls[] = {
    {R"(openat(AT_FDCWD, "/home/player/.cache/fontconfig/x.cache-8.NEW", O_WRONLY|O_CREAT|O_EXCL, 0666) = 5)", true},
    {R"(openat(AT_FDCWD, "/home/player/.cache/fontconfig/x.cache-8", O_RDONLY) = 5)", false},
    {R"(openat(AT_FDCWD, "/tmp/x", O_WRONLY|O_CREAT, 0666) = -1 EACCES (Permission denied))", false},
    {R"(openat(AT_FDCWD, "/dev/null", O_RDWR) = 12)", false},
    {R"(openat(AT_FDCWD, "core", O_WRONLY|O_CREAT|O_TRUNC, 0600) = 3)", true},
    {R"(openat2(AT_FDCWD, "/var/x", {flags=O_RDWR|O_CREAT, mode=0600}, 24) = 3)", true},
    {R"(mkdir("/runtime-root", 0700) = 0)", true},
    {R"(mkdir("/dev/null/runtime-root", 0700) = -1 ENOTDIR (Not a directory))", false},
    {R"(mkdir("/tmp/runtime-root", 0700) = -1 EEXIST (File exists))", false},
    {R"(creat("/tmp/score", 0644) = 3)", true},
    {R"(unlink("/tmp/.X99-lock") = 0)", true},
    {R"(renameat2(AT_FDCWD, "/tmp/a", AT_FDCWD, "/tmp/b", 0) = 0)", true},
    {R"(chmod("/tmp/runtime-root", 0700) = 0)", true},
    {R"(statx(AT_FDCWD, "/runtime-root/flatpak-info", AT_STATX_SYNC_AS_STAT, STATX_ALL, 0x7ffc) = -1 ENOENT (No such file or directory))",
     false},
    {R"(access("/usr/share/fonts", R_OK) = 0)", false},
};
} // namespace

// Needs neither the game's path nor the display, as writesToDisk judges a call by its own text
// alone.
TEST(TraceJudgeTest, TellsTheCallsThatChangedTheDisk)
{
    for (const TracedCall& traced : fileCalls)
        EXPECT_EQ(TraceLog::writesToDisk(traced.call), traced.finding) << traced.call;
}
