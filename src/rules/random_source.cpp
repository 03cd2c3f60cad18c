#include "rules/random_source.h"

#include <chrono>

namespace rules {

std::uint64_t RandomSource::systemClock()
{
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

RandomSource::RandomSource(std::uint64_t seed, Clock clock) : engine_(seed), clock_(std::move(clock)) {}

namespace {
// SplitMix64's finaliser: spreads every bit of its input over the output.
std::uint64_t mixBits(std::uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
} // namespace

void RandomSource::reseed()
{
    // The new seed depends on the old state as much as on the clock.
    engine_.seed(mixBits(engine_() ^ mixBits(clock_())));
}

double RandomSource::draw()
{
    // The top 53 bits as a fraction: exactly representable, always below 1.
    return double(engine_() >> 11) * 0x1.0p-53;
}

} // namespace rules
