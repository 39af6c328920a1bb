// A small seeded pseudo-random source whose sequence is the same on every
// machine and standard library (the standard distributions are not), for
// generated maps and pictures that must come out identical each time.
#pragma once

#include <cstdint>

namespace hortana::domain {

class SeededRandom final
{
public:
    explicit SeededRandom(std::uint64_t seed) : m_state(seed) {}

    // SplitMix64.
    std::uint64_t nextBits()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1), 53 bits.
    double nextDouble() { return static_cast<double>(nextBits() >> 11) * 0x1.0p-53; }

    // Uniform in 0..bound − 1. Every call takes one draw, whatever the bound,
    // so the sequence after it does not depend on the bound.
    int nextInt(int bound)
    {
        const std::uint64_t bits = nextBits();
        if (bound <= 1)
            return 0;
        return static_cast<int>((bits >> 32) * static_cast<std::uint64_t>(bound) >> 32);
    }

private:
    std::uint64_t m_state;
};

} // namespace hortana::domain
