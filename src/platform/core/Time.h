#pragma once

// Frame time of the current engine. Scaled values follow the time scale (0 stops game time,
// 2 doubles it); unscaled and real values do not. Headless runs use a fixed step, so a run is
// repeatable; their real time advances by the same fixed step.

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float timeScale = 1.0f;
    long long frameCount = 0;
};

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
