#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace app {

// What a display said when it was asked for a connection.
enum class DisplayAnswer { Answers, Absent, Silent };

struct XServerAnswer {
    DisplayAnswer answer = DisplayAnswer::Absent;
    int depth = 0; // bits per pixel of the screen, once it answers
};

// Asks the X server that `display` names for a connection, waiting at most
// `limit` for it to take the connection and answer; once it answers, also
// the depth of the screen the display names.
XServerAnswer probeXServer(const std::string& display, std::chrono::milliseconds limit);

// Asks the Wayland compositor listening on `socket` for one round trip,
// waiting at most `limit` for the answer.
DisplayAnswer probeCompositor(const std::string& socket, std::chrono::milliseconds limit);

// The folders Qt looks in for its platform plugins.
std::vector<std::string> platformPluginDirs();
// Whether one of these folders holds Qt's Wayland platform.
bool waylandPluginIn(const std::vector<std::string>& dirs);

} // namespace app
