#pragma once

// A seedable random source; each engine owns one, which the game reads through Random::
// (platform/engine/Random.h). A run's seed can be set from the command line, so scripted runs
// repeat exactly.

#include <cstdint>
#include <random>

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 1) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // Uniform in [min, max], both ends included; the ends may come in either order.
    float Range(float min, float max);
    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform in [0, 1].
    float value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};
