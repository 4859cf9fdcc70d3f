#pragma once

// The skeleton mix test screens: developer screens, not play. MixTest sits on a figure of the
// heroine's skeleton (its AnimatedSkeleton and an AnimationBlendTree on the same object) and
// cycles through her animations so that their mixing and the blend tree's weights can be watched;
// the caption (the text of the scene object "Text" of its own scene) names what plays and fades
// in again with its tweens of id "FadeIn". From its start it runs the point blend test for ever;
// the other routines start from the screen's buttons, each replacing the one running and what it
// left on the tracks. While an animation on track 0 closes her left hand (its event
// "HandClosed"), the hand slot shows the closed attachment until a track is next interrupted.
// MixTestOperate is its twin, with the operate animations in place of the look animations. Both
// live with their object.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/AnimationReference.h"

#include <string>

class AnimatedSkeleton;
class AnimationBlendTree;
class AnimationState;
class Text;

class MixTest : public Behaviour {
public:
    AnimationReference idle;
    // Authored; not read.
    float centerWeight = 0.5f;
    float downWeight = 0.0f;
    std::string handLeft;
    std::string openHandLeft;
    std::string closedHandLeft;
    Handle<GameObject> blendPoint;

    // Finds the caption, starts the point blend test and listens to the skeleton's events.
    void Start() override;
    void OnDestroy() override;

    // The caption's text (empty without a caption).
    std::string caption() const;
    // Sets the caption and restarts its "FadeIn" tweens.
    void SetCaption(const std::string& text);

    // The routines the screen's buttons start; each stops the one running.
    void StartPointBlendTest();
    void StartBlendTreeRoutine();
    void StartOneShotMix();
    // The screen's own animation routine: the look animations here, the operate ones on the twin.
    virtual void StartAnimationRoutine();

    static void Describe(FieldTable<MixTest>& t);

protected:
    AnimationState* State();
    AnimatedSkeleton* Figure();
    AnimationBlendTree* Tree();
    // The duration of the named animation of the figure's data; 0 when it has none.
    float Duration(const std::string& animation);
    // Plays the named animation looping on track 0 with its name as caption.
    void Loop(const std::string& animation);
    void LoopIdle();
    void Replace(Routine routine);
    // The animations of the one-shot mix: track 0 at full strength, others over it at alpha 0.25.
    virtual void PlayOneShot();

private:
    Routine PointBlendTest();
    Routine BlendTreeRoutine();
    Routine OneShotMix();
    Routine LookRoutine();
    void OnSkeletonEvent(int track, const std::string& name);

    Handle<Text> textObject_;
    RoutineHandle running_;
    Subscription events_;
    Subscription interrupts_;
};

class MixTestOperate : public MixTest {
public:
    // The no-mix operate routine.
    void StartAnimationRoutine() override;

    static void Describe(FieldTable<MixTestOperate>& t);

protected:
    void PlayOneShot() override;

private:
    // Plays the named animation once on track 0 with its name as caption, waits for it to
    // complete, then idles for idleTime. idleName is not used.
    Routine TestAnimation(std::string animation, std::string idleName, float idleTime);
    Routine NoMixOperate();
};
