#pragma once

// Switches its own object off once the sound or timeline on it has finished playing
// (OnFinishPlay), and keeps its object off when its game layer is switched off (OnLayerChange):
// disabled while its own active flag is still on, it switches the object off so that it stays off
// when the layer comes back. Lives with its scene.
//
// The players it waits for are found through IPlayOnEnable on the same object (the timeline player
// and the audio source implement it); without one it only warns.

#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

// A player that may start by itself when its object is switched on: a timeline player or a sound.
class IPlayOnEnable {
public:
    enum class Kind { Timeline, Audio };
    virtual ~IPlayOnEnable() = default;
    virtual Kind PlayerKind() const = 0;
    // Set to play when its object is switched on.
    virtual bool PlaysOnEnable() const = 0;
    virtual bool IsPlaying() const = 0;
};

class DeactivateObject : public Behaviour {
public:
    bool OnLayerChange = false;
    bool OnFinishPlay = false;

    void OnEnable() override;
    void OnDisable() override;

    // True while the wait for the player to finish runs.
    bool IsWaiting() const { return waitRoutine_.IsRunning(); }

    static void Describe(FieldTable<DeactivateObject>& t);

private:
    Routine WaitForFinish();
    IPlayOnEnable* FindPlayer(IPlayOnEnable::Kind kind) const;

    RoutineHandle waitRoutine_;
};
