#pragma once

// One engine's frame clock; the game reads it through Time:: (platform/engine/Time.h). Scaled
// values follow the time scale (0 stops game time, 2 doubles it); unscaled and real values do not.
// Headless runs use a fixed step, so a run is repeatable; their real time advances by the same
// fixed step.

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float timeScale = 1.0f;
    long long frameCount = 0;
};
