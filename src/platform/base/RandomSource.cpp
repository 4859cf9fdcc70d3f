#include "platform/base/RandomSource.h"

#include <utility>

float RandomSource::Range(float min, float max)
{
    if (min > max) std::swap(min, max);
    if (min == max) return min;
    // Draw on 24 bits so both ends are reachable and every value is exact in float.
    const std::uint32_t bits = engine_() >> 8;
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    const float v = min + (max - min) * t;
    return v > max ? max : v;
}

int RandomSource::Range(int min, int max)
{
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(engine_);
}
