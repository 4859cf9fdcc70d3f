#pragma once

// A stopwatch on the game clock with pauses subtracted: how long a scene has been loaded. One per
// loaded scene, owned by AnalyticsManager from the scene's load to its unload.

class TimeTracker {
public:
    float startTime = -1.0f;
    float pauseStartTime = -1.0f;
    float totalPauseTime = 0.0f;
    bool isPausing = false;

    // Starts at the current game time with no pauses.
    void RestartTimer();
    // now - (startTime + totalPauseTime); a pause still running is not subtracted.
    float CurrentTimeInSeconds() const;
    float CurrentTimeInMinutes() const { return CurrentTimeInSeconds() / 60.0f; }
    // Begins a pause unless one runs.
    void StartPause();
    // Ends the running pause and adds its length; nothing when none runs.
    void PauseEnd();
};
