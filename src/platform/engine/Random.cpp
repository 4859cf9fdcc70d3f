/*
 * Draws from the current engine's generator, so an engine must exist; a seed of -1 wraps to
 * 4294967295.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Engine.h"

namespace Random {
void InitState(int seed) { Engine::Current()->random().Seed(static_cast<std::uint32_t>(seed)); }
float Range(float min, float max) { return Engine::Current()->random().Range(min, max); }
int Range(int min, int max) { return Engine::Current()->random().Range(min, max); }
float value() { return Engine::Current()->random().value(); }
} // namespace Random
