// The heroine's dialogue animation track ("OLD_MainCharacterDialogAnimationTrack" in timeline
// files), still used by authored dialogue timelines: each clip plays, once on its first frame, an
// animation of hers and then her default idle, or then another animation looping ("afterLoop"),
// or only that loop, or (with neither) her default idle. The track has no binding: she is found by
// herself. It hands the game to its timeline from its first playing frame until the graph stops.
//
// Clip params: "animation" and "afterLoop" (animation names of her skeleton, both optional).

#include "characters/MC_Script.h"
#include "characters/skeleton/MC_SkeletonController.h"
#include "core/level/LevelContext.h"
#include "core/timeline/TimelineManager.h"
#include "platform/base/Handle.h"
#include "platform/skeleton/AnimationReference.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/timeline/TimelineTrackRegistry.h"

#include <string>

namespace {

// Her skeleton: the MC_Script of the level's heroine.
MC_SkeletonController* HeroineSkeleton()
{
    LevelContext* level = LevelContext::Current();
    MC_Script* heroine = level ? level->Heroine<MC_Script>() : nullptr;
    return heroine ? heroine->Skeleton() : nullptr;
}


class MainCharacterDialogAnimationBehaviour : public TimelineBehaviourOf<MainCharacterDialogAnimationBehaviour> {
public:
    std::string animation;
    std::string afterLoop;
    bool hasPlayedFirstFrame = false;
    Handle<MC_SkeletonController> skeleton;

    void ReadParams(TimelineParams& p) override
    {
        p.Read("animation", animation);
        p.Read("afterLoop", afterLoop);
    }
    void OnGraphStart() override
    {
        if (!skeleton) skeleton = HeroineSkeleton();
    }
    void ProcessFrame(const FrameInfo& /*info*/, Object* /*boundTarget*/) override
    {
        MC_SkeletonController* her = skeleton.Get();
        if (hasPlayedFirstFrame || !her) return;
        if (!animation.empty() && afterLoop.empty())
            her->StartAnimationThenDefault(her->AnimationNamed(animation), false, 0.0f);
        else if (!animation.empty())
            her->StartAnimationThenLoop(her->AnimationNamed(animation), her->AnimationNamed(afterLoop), false, 0.0f);
        else if (afterLoop.empty())
            her->StartDefaultIdle();
        else
            her->StartLoopAnimation(her->AnimationNamed(afterLoop));
        hasPlayedFirstFrame = true;
    }
};

class MainCharacterDialogAnimationMixerBehaviour : public TimelineMixer {
public:
    Handle<TimelineManager> manager;
    Handle<MC_SkeletonController> skeleton;
    Handle<TimelinePlayer> player;
    bool firstFramePlayed = false;

    void OnGraphStart(Object* /*boundTarget*/) override
    {
        LevelContext* level = LevelContext::Current();
        GameObject* levelObject = level ? level->LevelObject() : nullptr;
        if (levelObject) manager = levelObject->GetComponent<TimelineManager>();
        if (!skeleton) skeleton = HeroineSkeleton();
    }
    void ProcessFrame(const TrackPlayable& playable, Object* /*boundTarget*/) override
    {
        if (!player) player = playable.player;
        TimelinePlayer* playing = player.Get();
        if (firstFramePlayed || !playing || !playing->isPlaying()) return;
        if (TimelineManager* timelines = manager.Get()) timelines->StartControl(playing);
        if (MC_SkeletonController* her = skeleton.Get()) her->StartTimelineAnimationControl();
        firstFramePlayed = true;
    }
    void OnGraphStop(Object* /*boundTarget*/) override
    {
        if (!skeleton || !firstFramePlayed) return;
        if (TimelineManager* timelines = manager.Get()) timelines->EndControl(player.Get());
    }
};

} // namespace

HUSH_REGISTER_TIMELINE_TRACK("OLD_MainCharacterDialogAnimationTrack", MainCharacterDialogAnimationBehaviour,
                             MainCharacterDialogAnimationMixerBehaviour);
