#pragma once

#include "app/display_check.h"

#include <chrono>
#include <string>
#include <vector>

namespace app {

// Asks the X server that `display` names for a connection, waiting at most
// `limit` for it to take the connection and answer; once it answers, also
// the depth of the screen the display names.
DisplayCheck::XAnswer probeXServer(const std::string& display, std::chrono::milliseconds limit);

// Asks the Wayland compositor listening on `socket` for one round trip,
// waiting at most `limit` for the answer.
DisplayCheck::Answer probeCompositor(const std::string& socket, std::chrono::milliseconds limit);

// The folders Qt looks in for its platform plugins.
std::vector<std::string> platformPluginDirs();
// Whether one of these folders holds Qt's Wayland platform.
bool waylandPluginIn(const std::vector<std::string>& dirs);

} // namespace app
