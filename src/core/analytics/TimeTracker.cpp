#include "core/analytics/TimeTracker.h"

#include "platform/engine/Time.h"

void TimeTracker::RestartTimer()
{
    startTime = Time::time();
    pauseStartTime = -1.0f;
    totalPauseTime = 0.0f;
    isPausing = false;
}

float TimeTracker::CurrentTimeInSeconds() const { return Time::time() - (startTime + totalPauseTime); }

void TimeTracker::StartPause()
{
    if (!isPausing) pauseStartTime = Time::time();
    isPausing = true;
}

void TimeTracker::PauseEnd()
{
    // Keyed on the pausing flag rather than on a positive start time: a pause begun at game
    // time 0 is a pause too.
    if (!isPausing) return;
    totalPauseTime += Time::time() - pauseStartTime;
    pauseStartTime = -1.0f;
    isPausing = false;
}
