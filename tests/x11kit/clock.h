// The kit's one clock, and waiting on it for something to come true.
#pragma once

#include <chrono>
#include <functional>

namespace x11kit {

using Clock = std::chrono::steady_clock;

// Polls until the condition holds or the time is up; returns whether it held.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = std::chrono::milliseconds(10));

} // namespace x11kit
