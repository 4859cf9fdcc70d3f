/*
 * Reads the current engine's clock, which Engine::Frame advances, so an engine must exist.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace Time {
float deltaTime() { return Engine::Current()->time().deltaTime; }
float unscaledDeltaTime() { return Engine::Current()->time().unscaledDeltaTime; }
float time() { return static_cast<float>(Engine::Current()->time().time); }
float unscaledTime() { return static_cast<float>(Engine::Current()->time().unscaledTime); }
float realtimeSinceStartup() { return static_cast<float>(Engine::Current()->time().realtimeSinceStartup); }
float timeScale() { return Engine::Current()->time().timeScale; }
// deltaTime is worked out as a frame begins, so a scale set during a frame first shows in the next
// one's deltaTime.
void SetTimeScale(float scale) { Engine::Current()->time().timeScale = scale < 0.0f ? 0.0f : scale; }
int frameCount() { return static_cast<int>(Engine::Current()->time().frameCount); }
} // namespace Time
