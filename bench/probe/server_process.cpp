/*
 * Finds the process serving a local X display and adds up a process's CPU time from Linux's /proc.
 * The total is a running count, so the cost of a span is the difference of two readings.
 */
#include "bench/probe/server_process.h"

#include <xcb/xcb.h>

#include <fstream>
#include <stdexcept>

#include <dirent.h>
#include <sys/socket.h>

pid_t xServerPid(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    ucred peer{};
    socklen_t size = sizeof peer;
    // The checks run in this order because a failed connection has no socket to ask about.
    const bool known = !xcb_connection_has_error(connection) &&
                       getsockopt(xcb_get_file_descriptor(connection), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
                       peer.pid > 0;
    xcb_disconnect(connection);
    if (!known)
        throw std::runtime_error("the X server of " + display + " is no local process");
    return peer.pid;
}

long long processCpuNs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    long long total = 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') {
            // schedstat's first field is the time spent on a CPU, in nanoseconds.
            std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
            // Starting at zero lets a thread that ends before its file is read add nothing.
            long long ns = 0;
            in >> ns;
            total += ns;
        }
    closedir(dir);
    return total;
}
