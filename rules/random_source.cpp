/*
 * Yields fractions from 0 up to, but excluding, 1 from a seeded engine that a clock reading can
 * stir again.
 */
#include "random_source.h"

#include <chrono>

namespace rules {

std::uint64_t RandomSource::systemClock()
{
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

RandomSource::RandomSource(std::uint64_t seed, Clock clock) : engine_(seed), clock_(std::move(clock)) {}

void RandomSource::reseed()
{
    const std::uint64_t reading = clock_();
    // Drawing from the engine first carries its past into the new seed, so equal clock readings
    // need not repeat a sequence.
    const std::uint64_t state = engine_();
    std::seed_seq mix{std::uint32_t(state), std::uint32_t(state >> 32), std::uint32_t(reading),
                      std::uint32_t(reading >> 32)};
    engine_.seed(mix);
}

double RandomSource::draw()
{
    // The top 53 bits as a fraction: exactly representable, always below 1.
    return double(engine_() >> 11) * 0x1.0p-53;
}

} // namespace rules
