#pragma once

// The game's own random numbers. A fixed algorithm (xoshiro256**, seeded through splitmix64)
// and our own bounded draw, so one seed deals the same cards with every compiler and standard
// library; the standard distributions differ between libraries.

#include <array>
#include <cstdint>

namespace tavumo {

class Random {
public:
    // Seeded unpredictably: a different game every run.
    Random();
    explicit Random(std::uint64_t seed);

    std::uint64_t next();
    // Uniform in [0, bound); bound must be at least 1.
    std::uint32_t below(std::uint32_t bound);
    // Uniform in [0, 1).
    double unit();

    // A seed for a separate generator (the computer's), taken from this one.
    std::uint64_t deriveSeed() { return next(); }

private:
    std::array<std::uint64_t, 4> s_{};
};

// One value from the operating system's entropy source, for unseeded games.
std::uint64_t unpredictableSeed();

}  // namespace tavumo
