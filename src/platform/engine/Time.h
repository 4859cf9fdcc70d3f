#pragma once

// Frame time of the current engine (its clock is a TimeState). Scaled values follow the time scale
// (0 stops game time, 2 doubles it); unscaled and real values do not.

#include "platform/base/TimeState.h"

namespace Time {
float deltaTime();
float unscaledDeltaTime();
// Scaled game time since the run began, in seconds.
float time();
float unscaledTime();
float realtimeSinceStartup();
float timeScale();
// Negative scales are refused (clamped to 0).
void SetTimeScale(float scale);
int frameCount();
} // namespace Time
