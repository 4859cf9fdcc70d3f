#pragma once

// The tween timer: when its item takes focus it runs a timer of game time, plays the tweens of an
// id and may switch to a close-up camera; when the time is up it completes the tweens, makes its
// changes, gives the camera back and finishes. A second focus while it runs starts no second
// timer. Lives with its object.

#include "items/actions/SceneAction.h"

#include <string>

class SceneActionTweenTimer : public SceneAction {
public:
    float TimeInSec = 0.0f;
    // Empty: no tweens.
    std::string tweenID;
    bool StopSoundOnDone = true;
    // The close-up camera while the timer runs; none: no camera change.
    Handle<VirtualCamera> timerCamera;

    // Not authored.
    bool readyToFinish = false;
    // The live camera when the timer started (none when that was not a plain camera).
    Handle<VirtualCamera> cameraBefore;

    // Replaces the base focus (no icon): the timer and the sound, the tweens, the camera.
    void AddFocus() override;
    bool IsReadyToFinish() override { return readyToFinish; }
    ActionSubType GetActionType() override { return ActionSubType::Timer; }
    void CreateFromEditor() override {}
    bool IsTimerRunning() const { return timerRoutine.IsRunning(); }

    static void Describe(FieldTable<SceneActionTweenTimer>& t);

private:
    Routine Timer();
    void TimeUp();

    RoutineHandle timerRoutine;
};
