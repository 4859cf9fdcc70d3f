#pragma once

// Plays an authored list of animations on one NPC, one after the other, with delays, timed loops
// and turns between them, and calls back when the list is done. The NPC walk handler and the
// walking guards use it: a guard stops, plays its sequence and walks on at the callback. Lives with
// its object; its play routine ends with it.

#include "items/security/GuardSeams.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/AnimationReference.h"

#include <functional>
#include <vector>

class NPC_SkeletonController;

class AnimationSequence : public Behaviour, public IGuardSequence {
public:
    enum class AnimEndEvent { Turn = 0, None = 1 };

    // One record of the list.
    struct SequenceData {
        AnimationReference animation;
        // Loop for time seconds instead of playing once; a time of 0 or less moves on after a frame.
        bool loop = false;
        float time = -1.0f;
        float delay = 0.0f; // seconds before the record starts
        // Turn: the NPC faces the other way once the next record has started.
        AnimEndEvent end = AnimEndEvent::None;

        static void Describe(FieldTable<SequenceData>& t);
    };

    Handle<NPC_SkeletonController> npcController;
    std::vector<SequenceData> animationData;

    // Stops a running play (without its callback) and plays the list from its first record.
    void StartAnimation(std::function<void()> done) override;
    bool IsInProgress() const override;
    // Stops the running play; its callback is not called.
    void Stop() override;
    // Turn: the NPC turns; None: nothing. For animation events bound in content.
    void AnimEnd(AnimEndEvent endEvent);

    static void Describe(FieldTable<AnimationSequence>& t);

private:
    Routine Play(std::function<void()> done);

    RoutineHandle playRoutine_;
};
