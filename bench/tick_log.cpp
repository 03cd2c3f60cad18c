/*
 * Writes the recorded moments as text, replacing any file already at the path.
 */
#include "bench/tick_log.h"

#include <cstdio>

namespace {
long long nanoseconds(TickLog::Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}
} // namespace

bool TickLog::writeTo(const std::string& path) const
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    std::fprintf(file, "%lld\n", nanoseconds(start_));
    for (const Clock::time_point at : ticks_)
        std::fprintf(file, "%lld\n", nanoseconds(at));
    // Closing flushes the buffered lines, so its failure means a failed write.
    return std::fclose(file) == 0;
}
