#pragma once

// The skeleton cutscene track ("SpineCutsceneTrack" in timeline files): animates one skeleton
// character (the heroine or an NPC) through the SpineSkeletonController bound to the track. Each
// clip plays one animation of the character, or, for the heroine's reach clips, a blended reach
// toward a goal object; it may turn her, move her once at its start, steadily while it plays and
// once more at its end, and loop with a follow-up animation. A track bound to the heroine's
// skeleton hands the game to its timeline from its first frame until the graph stops.
//
// Clip params (all optional): "animation" and "afterLoop" (animation names of the bound
// character's skeleton), "loop", "mixTime" (0.5), "velocity", "moveOnStart", "moveOnEnd"
// ([x, y] or [x, y, z], x forward), "turnOnStart", "updateGame" (true) and "reachGoal" (the name of
// an exposed reference of the player).

#include "core/timeline/TimelineControlTrack.h"
#include "platform/base/Handle.h"
#include "platform/math/Vector.h"
#include "platform/timeline/TimelineTrackRegistry.h"

#include <string>
#include <vector>

class GameObject;
class SpineSkeletonController;
class TimelineManager;
enum class MC_Animation;

class SpineCutsceneBehaviour : public TimelineBehaviourOf<SpineCutsceneBehaviour>, public ITimelineControlTrack {
public:
    // Authored.
    std::string animation;
    bool loop = false;
    float mixTime = 0.5f;
    Vector3 velocity;
    bool turnOnStart = false;
    Vector3 moveOnStart;
    Vector3 moveOnEnd;
    std::string afterLoop;
    bool updateGame = true;
    std::string reachGoal;

    // Per play.
    bool hasPlayedFirstFrame = false;
    bool hasPlayedSecondFrame = false;
    Handle<SpineSkeletonController> spineController;
    Handle<GameObject> reachGoalResolved;

    // A heroine reach animation, by the words of the animation's name.
    bool ShowReachPosition() const;
    // A reach animation with a named goal: such a clip is a reach clip.
    bool IsBlendTree() const;
    // The clip's length for an animation of animationLength seconds (negative: none).
    float Duration(float animationLength) const;
    // The kind of the first blend tree on the heroine's skeleton object that holds the animation;
    // NumOfAnimation when none does.
    MC_Animation GetBlendAnimation(GameObject* skeleton) const;
    // The mixer's notice that this clip's weight fell to 0.
    void ClipEnded(bool newClipStarted);

    bool TakesGameControl(const Object* boundTarget) const override;
    void ReadParams(TimelineParams& params) override;
    void OnGraphStart() override;
    void OnGraphStop() override;
    void ProcessFrame(const FrameInfo& info, Object* boundTarget) override;

private:
    void FirstFrame(Object* boundTarget);
};

class SpineCutsceneMixerBehaviour : public TimelineMixer {
public:
    Handle<SpineSkeletonController> spineController;
    Handle<TimelineManager> manager;
    Handle<TimelinePlayer> player;
    bool firstFramePlayed = false;
    std::vector<float> lastInputWeights;

    void OnGraphStart(Object* boundTarget) override;
    void OnGraphStop(Object* boundTarget) override;
    void ProcessFrame(const TrackPlayable& playable, Object* boundTarget) override;

private:
    bool levelFound_ = false;
};
