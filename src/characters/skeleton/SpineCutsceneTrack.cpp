/*
 * Plays timeline clips on the SpineSkeletonController bound to the track. The mixer takes the
 * character over on its first playing frame, then compares each input's weight with the one it
 * stored a frame earlier to notice a clip that has just ended. A clip starts its animation on its
 * first processed frame, applies its start offset on the next one and moves by its velocity on
 * both and after. The ending clip gets ClipEnded from the mixer, which says whether another clip
 * is active. When the graph stops, the flags and weights are cleared so that a replay begins anew.
 */
#include "characters/skeleton/SpineCutsceneTrack.h"

#include "characters/skeleton/AnimationBlendTree.h"
#include "characters/skeleton/MC_SkeletonController.h"
#include "characters/skeleton/SpineSkeletonController.h"
#include "core/level/LevelContext.h"
#include "core/timeline/TimelineManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/AnimationReference.h"
#include "platform/timeline/TimelinePlayer.h"

#include <algorithm>
#include <sstream>

HUSH_REGISTER_TIMELINE_TRACK("SpineCutsceneTrack", SpineCutsceneBehaviour, SpineCutsceneMixerBehaviour);

namespace {

// Compared with a squared length, so a vector shorter than about 0.00001 counts as zero.
constexpr float kZero = 1e-10f;
constexpr float kReachExtra = 0.1f;

bool IsZero(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < kZero; }

// Splits at underscores: "Solenne_Touch_Start" gives Solenne, Touch and Start, and an empty name
// gives no words.
std::vector<std::string> Words(const std::string& name)
{
    std::vector<std::string> out;
    std::stringstream in(name);
    for (std::string word; std::getline(in, word, '_');) out.push_back(word);
    return out;
}

bool Has(const std::vector<std::string>& words, const char* word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A reference may resolve to an object or to a component on it; null and other kinds give null.
GameObject* ObjectOf(Object* target)
{
    if (auto* o = dynamic_cast<GameObject*>(target)) return o;
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
    return nullptr;
}


} // namespace

bool SpineCutsceneBehaviour::ShowReachPosition() const
{
    if (animation.empty()) return false;
    const std::vector<std::string> words = Words(animation);
    if (!Has(words, "Solenne")) return false;
    // An Operate name is decided here alone: the three Center_HalfUp animations play as plain
    // clips, and the Pickup and Touch words are not looked at.
    if (Has(words, "Operate"))
        return animation != "Solenne_Operate_Center_HalfUp_End" && animation != "Solenne_Operate_Center_HalfUp_Loop" &&
               animation != "Solenne_Operate_Center_HalfUp_Start";
    return Has(words, "Pickup") || Has(words, "Touch");
}

// A goal name of one or two characters counts as none.
bool SpineCutsceneBehaviour::IsBlendTree() const { return ShowReachPosition() && reachGoal.size() > 2; }

// With no animation the clip lasts 1 second. An animation of 2 seconds gives 2 for a plain clip
// and 2.1 for a reach clip.
float SpineCutsceneBehaviour::Duration(float animationLength) const
{
    if (animation.empty() || animationLength < 0.0f) return 1.0f;
    return animationLength + (IsBlendTree() ? kReachExtra : 0.0f);
}

MC_Animation SpineCutsceneBehaviour::GetBlendAnimation(GameObject* skeleton) const
{
    if (!skeleton) return MC_Animation::NumOfAnimation;
    AnimationReference wanted;
    wanted.animationName = animation;
    for (const AnimationBlendTree* tree : skeleton->GetComponents<AnimationBlendTree>())
        if (tree->ContainsAnimation(wanted)) return tree->animType;
    return MC_Animation::NumOfAnimation;
}

bool SpineCutsceneBehaviour::TakesGameControl(const Object* boundTarget) const
{
    return dynamic_cast<const MC_SkeletonController*>(boundTarget) != nullptr;
}

void SpineCutsceneBehaviour::ReadParams(TimelineParams& p)
{
    p.Read("animation", animation);
    p.Read("loop", loop);
    p.Read("mixTime", mixTime);
    p.Read("velocity", velocity);
    p.Read("turnOnStart", turnOnStart);
    p.Read("moveOnStart", moveOnStart);
    p.Read("moveOnEnd", moveOnEnd);
    p.Read("afterLoop", afterLoop);
    p.Read("updateGame", updateGame);
    p.Read("reachGoal", reachGoal);
}

// The goal is resolved once per graph start, so FirstFrame needs no lookup by name.
void SpineCutsceneBehaviour::OnGraphStart()
{
    if (IsBlendTree() && player()) reachGoalResolved = ObjectOf(player()->ResolveExposed(reachGoal));
}

void SpineCutsceneBehaviour::OnGraphStop()
{
    if (!spineController) return;
    hasPlayedFirstFrame = false;
    hasPlayedSecondFrame = false;
}

// The handle is stored before the activity test, because the later moves and ClipEnded work
// through it even if the animation was not started here.
void SpineCutsceneBehaviour::FirstFrame(Object* boundTarget)
{
    SpineSkeletonController* controller = dynamic_cast<SpineSkeletonController*>(boundTarget);
    spineController = controller;
    if (!controller || !controller->gameObject()->activeInHierarchy()) return;
    if (!animation.empty()) {
        auto* heroine = dynamic_cast<MC_SkeletonController*>(controller);
        GameObject* goal = reachGoalResolved.Get();
        bool reached = false;
        // A reach needs the heroine's controller, a resolved goal and a blend tree that holds the
        // animation. If one is missing, reached stays false and the animation is played the plain
        // way below.
        if (heroine && goal) {
            const MC_Animation kind = GetBlendAnimation(heroine->gameObject());
            if (kind != MC_Animation::NumOfAnimation) {
                heroine->StartReachAnimation(kind, false, goal->transform().position(), 0.0f);
                reached = true;
            } else {
                Console::LogError("Timeline", "Could not find blendtree " + animation);
            }
        }
        if (!reached) {
            // Kept in a local because its address is passed on; an empty afterLoop passes null,
            // which leaves the choice of idle to the controller.
            const AnimationReference idle = controller->AnimationNamed(afterLoop);
            controller->StartAnimationWithMixTime(controller->AnimationNamed(animation), loop, mixTime,
                                                  afterLoop.empty() ? nullptr : &idle);
        }
        controller->GetCurrentGoundTile();
    }
    if (turnOnStart) controller->Turn();
}

void SpineCutsceneBehaviour::ProcessFrame(const FrameInfo& info, Object* boundTarget)
{
    bool firstFrame = !hasPlayedFirstFrame;
    if (info.clipTime < info.previousClipTime) {
        // The timeline jumped back: the clip starts over.
        hasPlayedFirstFrame = false;
        hasPlayedSecondFrame = false;
        firstFrame = true;
    }
    if (firstFrame) {
        FirstFrame(boundTarget);
        hasPlayedFirstFrame = true;
    } else if (!hasPlayedSecondFrame && !IsZero(moveOnStart)) {
        // The start offset waits for the frame after the animation was started. With a zero
        // moveOnStart this branch is not entered and the second-frame flag stays false.
        if (SpineSkeletonController* controller = spineController.Get())
            controller->TranslateInMoveDirection(moveOnStart, updateGame, false);
        hasPlayedSecondFrame = true;
    }
    SpineSkeletonController* controller = spineController.Get();
    // Velocity is in units per second: 2 units over a frame of 0.02 seconds moves her 0.04.
    if (controller && !IsZero(velocity))
        controller->TranslateInMoveDirection(velocity * info.deltaTime, updateGame, false);
}

// The end move is passed on as deferred. A one-shot needs nothing more, since its idle was queued
// when it started; a loop would run on, so it is replaced here unless another clip is already
// active.
void SpineCutsceneBehaviour::ClipEnded(bool newClipStarted)
{
    SpineSkeletonController* controller = spineController.Get();
    if (!controller) return;
    if (!IsZero(moveOnEnd)) controller->TranslateInMoveDirection(moveOnEnd, updateGame, true);
    if (!loop || newClipStarted) return;
    if (!afterLoop.empty())
        controller->StartAnimationWithMixTime(controller->AnimationNamed(afterLoop), true, -1.0f, nullptr);
    else
        controller->StartDefaultIdleFromTimeline();
}

// Without a level object the manager and the player stay unknown. The mixer then still takes the
// character, but does not notify a TimelineManager.
void SpineCutsceneMixerBehaviour::OnGraphStart(Object* /*boundTarget*/)
{
    LevelContext* level = LevelContext::Current();
    GameObject* levelObject = level ? level->LevelObject() : nullptr;
    if (!levelObject) return;
    manager = levelObject->GetComponent<TimelineManager>();
    levelFound_ = true;
}

void SpineCutsceneMixerBehaviour::ProcessFrame(const TrackPlayable& playable, Object* boundTarget)
{
    // The player is known only with the level object, as its manager is.
    if (levelFound_ && !player) player = playable.player;
    TimelinePlayer* known = player.Get();
    // A known player must be playing, so evaluating a paused timeline does not take control; an
    // unknown player counts as playing.
    if (!firstFramePlayed && (!known || known->isPlaying())) {
        firstFramePlayed = true;
        SpineSkeletonController* controller = dynamic_cast<SpineSkeletonController*>(boundTarget);
        spineController = controller;
        if (controller) {
            controller->StartTimelineAnimationControl();
            TimelineManager* timelines = manager.Get();
            if (dynamic_cast<MC_SkeletonController*>(controller) && known && timelines) timelines->StartControl(known);
        }
    }
    const int count = playable.inputCount();
    // Starting from 0 means that no input can look as if it ended on the first frame.
    if (static_cast<int>(lastInputWeights.size()) < count) lastInputWeights.assign(static_cast<std::size_t>(count), 0.0f);
    SpineCutsceneBehaviour* ended = nullptr;
    bool someActive = false;
    for (int i = 0; i < count; ++i) {
        const float previous = lastInputWeights[static_cast<std::size_t>(i)];
        const float current = playable.GetInputWeight(i);
        lastInputWeights[static_cast<std::size_t>(i)] = current;
        // Only the step from a positive weight to exactly 0 ends a clip: 0.3 then 0 does, 0 then 0
        // does not.
        if (previous > 0.0f && current == 0.0f)
            ended = dynamic_cast<SpineCutsceneBehaviour*>(playable.GetInputBehaviour(i));
        else if (current > 0.0f)
            someActive = true;
    }
    // Called after the loop, so that someActive also covers inputs with a higher index than the
    // ended one.
    if (ended) ended->ClipEnded(someActive);
}

void SpineCutsceneMixerBehaviour::OnGraphStop(Object* /*boundTarget*/)
{
    SpineSkeletonController* controller = spineController.Get();
    if (!controller) return;
    firstFramePlayed = false;
    lastInputWeights.clear();
    controller->EndTimelineAnimationControl();
    if (TimelineManager* timelines = manager.Get()) timelines->EndControl(player.Get());
}
