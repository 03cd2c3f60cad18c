// The X server's own process, as the kernel knows the far end of the
// connection to it, and the CPU any process has used: the server's share of
// a program's drawing counts in what that program costs.
#pragma once

#include <string>

#include <sys/types.h>

// Throws std::runtime_error when the display is no local one.
pid_t xServerPid(const std::string& display);
// CPU time of all the process's threads so far, in nanoseconds; -1 once it has ended.
long long processCpuNs(pid_t pid);
