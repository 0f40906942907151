/*
 * Stretches one seed into four state words and draws from them. next() advances the state, and
 * below() and unit() scale its upper bits to their ranges. Each draw changes what the later ones
 * return, so equal results need the same seed and the same order of calls.
 */
#include "models/random.h"

#include <chrono>
#include <random>

namespace tavumo {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    // The caller's x moves on too, which is why the constructor's loop gets a different word each
    // time.
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

std::uint64_t unpredictableSeed() {
    std::random_device device;
    const std::uint64_t high = device();
    const std::uint64_t low = device();
    // Mixed with the clock in case the device is deterministic on some platform.
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return ((high << 32) | low) ^ ticks;
}

Random::Random() : Random(unpredictableSeed()) {}

Random::Random(std::uint64_t seed) {
    for (auto& word : s_) word = splitmix64(seed);
}

std::uint64_t Random::next() {
    // The result and t are taken from the old s_[1], before the lines below overwrite it.
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::uint32_t Random::below(std::uint32_t bound) {
    // Lemire's multiply-and-reject: unbiased, and the same on every platform.
    std::uint64_t product = (next() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // This is 2^32 mod bound: for 6, 4294967290 % 6 = 4. Redrawing the low parts under it
        // leaves each result equally likely.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
        while (low < threshold) {
            product = (next() >> 32) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

double Random::unit() {
    // Keeps 53 bits, which a double holds exactly; the largest result is 1 - 2^-53.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

}  // namespace tavumo
