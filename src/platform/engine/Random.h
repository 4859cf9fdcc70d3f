#pragma once

// The one random source of the game: the current engine's (a RandomSource seeded from --seed).

#include "platform/base/RandomSource.h"

namespace Random {
void InitState(int seed);
float Range(float min, float max);
int Range(int min, int max);
float value();
} // namespace Random
