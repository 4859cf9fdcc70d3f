// An NPC's dialogue animation track ("OLD_SpineDialogStateTrack" in timeline files), still used
// by authored dialogue timelines, bound to the NPC's NPC_SkeletonController. Each clip acts once,
// on its first frame with time moving: its animation once and then the NPC's idle, or then another
// animation looping ("afterLoop"); with only "afterLoop", that becomes the NPC's default idle for
// good and starts; with neither, the NPC goes to its idle. The track never takes the game: on its
// first frame it takes the NPC out of timeline control, so that a one-shot returns it to its idle.
//
// Clip params: "animation" and "afterLoop" (animation names of the NPC's skeleton, both optional).

#include "characters/npc/NPC_SkeletonController.h"
#include "platform/base/Handle.h"
#include "platform/skeleton/AnimationReference.h"
#include "platform/timeline/TimelineTrackRegistry.h"

#include <string>

namespace {


class SpineDialogStateBehaviour : public TimelineBehaviourOf<SpineDialogStateBehaviour> {
public:
    std::string animation;
    std::string afterLoop;
    bool hasPlayedFirstFrame = false;

    void ReadParams(TimelineParams& p) override
    {
        p.Read("animation", animation);
        p.Read("afterLoop", afterLoop);
    }
    void ProcessFrame(const FrameInfo& info, Object* boundTarget) override
    {
        auto* npc = dynamic_cast<NPC_SkeletonController*>(boundTarget);
        if (!npc || hasPlayedFirstFrame || info.deltaTime == 0.0f) return;
        if (!animation.empty() && afterLoop.empty()) {
            npc->StartAnimationThenDefault(npc->AnimationNamed(animation));
        } else if (!animation.empty()) {
            npc->StartAnimationThenLoop(npc->AnimationNamed(animation), npc->AnimationNamed(afterLoop));
        } else if (!afterLoop.empty()) {
            npc->ChangeDefaultIdle(npc->AnimationNamed(afterLoop));
            npc->GoToIdle();
        } else {
            npc->GoToIdle();
        }
        hasPlayedFirstFrame = true;
    }
};

class SpineDialogStateMixerBehaviour : public TimelineMixer {
public:
    Handle<NPC_SkeletonController> spineController;
    bool firstFramePlayed = false;

    void ProcessFrame(const TrackPlayable& /*playable*/, Object* boundTarget) override
    {
        if (firstFramePlayed) return;
        auto* npc = dynamic_cast<NPC_SkeletonController*>(boundTarget);
        if (!npc) return;
        spineController = npc;
        // Released, not taken: in the timeline state an NPC would hold a one-shot's last pose.
        npc->EndTimelineAnimationControl();
        firstFramePlayed = true;
    }
    void OnGraphStop(Object* /*boundTarget*/) override
    {
        NPC_SkeletonController* npc = spineController.Get();
        if (npc && firstFramePlayed) npc->EndTimelineAnimationControl();
    }
};

} // namespace

HUSH_REGISTER_TIMELINE_TRACK("OLD_SpineDialogStateTrack", SpineDialogStateBehaviour, SpineDialogStateMixerBehaviour);
