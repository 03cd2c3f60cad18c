#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace rules {

// The random source that places the target and makes the result password's
// blocks.  A reseed mixes the clock into the generator's state rather than
// replacing it, so two reseeds at the same clock reading still lead to
// independent draws.
class RandomSource {
public:
    // A clock reading: any value that changes with time.
    using Clock = std::function<std::uint64_t()>;

    // The system clock, read in nanoseconds.
    static std::uint64_t systemClock();

    explicit RandomSource(std::uint64_t seed = 0x5eed, Clock clock = systemClock);

    void reseed();
    // Uniform in [0, 1); never 1.
    double draw();

private:
    std::mt19937_64 engine_;
    Clock clock_;
};

} // namespace rules
