/*
 * Cycles a skeleton figure through blends, one-shots and loops so that their mixing can be
 * watched, with a caption naming what is shown. The button methods hand a fresh coroutine to
 * Replace, which keeps one routine running at a time, so the routines share the figure's tracks
 * without competing. They reach the figure through State and Tree and look it up again as they go,
 * because it may be missing or not yet valid. Skeleton events arrive beside the routines and
 * change only the left hand's attachment.
 */
#include "characters/skeleton/MixTest.h"

#include "characters/skeleton/AnimationBlendTree.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Text.h"

HUSH_REGISTER_COMPONENT(MixTest);
HUSH_REGISTER_COMPONENT(MixTestOperate);

namespace {

// The one-shot mix queues this fixed name, while LoopIdle plays the authored idle; changing one
// does not change the other.
constexpr const char* kIdle = "Solenne_Idle";
constexpr float kBreakTime = 2.0f;
constexpr float kAnimationTime = 2.0f;

} // namespace

void MixTest::Describe(FieldTable<MixTest>& t)
{
    t.Field("idle", &MixTest::idle);
    t.Field("centerWeight", &MixTest::centerWeight, FieldRange{0.0, 1.0, false, ""});
    t.Field("downWeight", &MixTest::downWeight, FieldRange{0.0, 1.0, false, ""});
    t.Field("handLeft", &MixTest::handLeft);
    t.Field("openHandLeft", &MixTest::openHandLeft);
    t.Field("closedHandLeft", &MixTest::closedHandLeft);
    t.Field("blendPoint", &MixTest::blendPoint);
    t.Method("StartPointBlendTest", &MixTest::StartPointBlendTest);
    t.Method("StartBlendTreeRoutine", &MixTest::StartBlendTreeRoutine);
    t.Method("StartOneShotMix", &MixTest::StartOneShotMix);
    // The method is virtual, so the pointer taken here still reaches the override when the object
    // is a MixTestOperate.
    t.Method("StartAnimationRoutine", &MixTest::StartAnimationRoutine);
}

void MixTestOperate::Describe(FieldTable<MixTestOperate>& t) { t.Base<MixTest>(); }

void MixTest::Start()
{
    const LoadedScene* own = gameObject()->scene();
    // The name alone could match an object in another loaded scene, so the candidate must also
    // belong to this object's scene.
    if (Text* text = Engine::Current()->FindFirst<Text>(
            ObjectQuery{.name = "Text"}, [own](const Text& candidate) { return candidate.gameObject()->scene() == own; }))
        textObject_ = Handle<Text>(text);
    StartPointBlendTest();
    if (AnimationState* state = State())
        events_ = state->onEvent.Subscribe(
            [this](TrackEntry& entry, const SkeletonEvent& e) { OnSkeletonEvent(entry.trackIndex(), e.name); });
}

void MixTest::OnDestroy()
{
    // Both handlers capture this, so the subscriptions must end before the object does.
    events_.Reset();
    interrupts_.Reset();
}

// Gives none both for a missing skeleton and for one that is not valid, so callers need a single
// null check.
AnimatedSkeleton* MixTest::Figure()
{
    AnimatedSkeleton* s = GetComponent<AnimatedSkeleton>();
    return s && s->valid() ? s : nullptr;
}

AnimationState* MixTest::State()
{
    AnimatedSkeleton* s = Figure();
    return s ? s->animationState() : nullptr;
}

AnimationBlendTree* MixTest::Tree() { return GetComponent<AnimationBlendTree>(); }

float MixTest::Duration(const std::string& animation)
{
    AnimatedSkeleton* s = Figure();
    const AnimationData* a = s ? s->skeletonData()->FindAnimation(animation) : nullptr;
    return a ? a->duration : 0.0f;
}

std::string MixTest::caption() const
{
    const Text* text = textObject_.Get();
    return text ? text->text : std::string();
}

void MixTest::SetCaption(const std::string& text)
{
    Text* shown = textObject_.Get();
    if (!shown) return;
    shown->text = text;
    // A restart runs the fade from where its first run began, so each name fades in from clear.
    for (TweenAnimation* tween : shown->gameObject()->GetComponents<TweenAnimation>())
        if (tween->id == "FadeIn") {
            tween->Rewind();
            tween->Play();
        }
}

void MixTest::OnSkeletonEvent(int track, const std::string& name)
{
    // Only track 0 counts, so a closing hand on the overlays that the operate one-shot puts on
    // tracks 1 and 2 changes nothing.
    if (track != 0 || name != "HandClosed") return;
    AnimatedSkeleton* s = Figure();
    if (!s) return;
    s->skeleton()->SetAttachment(handLeft, closedHandLeft);
    AnimationState* state = s->animationState();
    // The handler ignores which entry was interrupted, looks the figure up again because it may
    // have gone meanwhile, and then drops its own subscription so that it acts once per closed
    // hand.
    interrupts_ = state->onInterrupt.Subscribe([this](TrackEntry&) {
        if (AnimatedSkeleton* figure = Figure()) figure->skeleton()->SetAttachment(handLeft, openHandLeft);
        interrupts_.Reset();
    });
}

void MixTest::Replace(Routine routine)
{
    // The old routine stops before the tracks are cleared, so it cannot set another animation on
    // them afterwards. At the first start running_ is empty and the tracks are left as they are.
    StopRoutine(running_);
    // What the last routine left on the tracks (a blend's upper tracks) goes with it.
    if (running_ && State()) State()->ClearTracks();
    running_ = StartRoutine(std::move(routine));
}

void MixTest::StartPointBlendTest() { Replace(PointBlendTest()); }
void MixTest::StartBlendTreeRoutine() { Replace(BlendTreeRoutine()); }
void MixTest::StartOneShotMix() { Replace(OneShotMix()); }
void MixTest::StartAnimationRoutine() { Replace(LookRoutine()); }
void MixTestOperate::StartAnimationRoutine() { Replace(NoMixOperate()); }

void MixTest::Loop(const std::string& animation)
{
    if (AnimationState* state = State()) state->SetAnimation(0, animation, true);
    SetCaption(animation);
}

void MixTest::LoopIdle()
{
    if (AnimationState* state = State()) state->SetAnimation(0, idle, true);
}

Routine MixTest::PointBlendTest()
{
    while (true) {
        AnimationBlendTree* tree = Tree();
        // The blend's duration is added to these 5 seconds: if StartBlendAnimation returns 1.5,
        // the second wait is 6.5 and the round takes 8.5. Without a tree the round still waits 2 +
        // 5 seconds and then looks again.
        float wait = 5.0f;
        if (tree && blendPoint) {
            // The position is read anew each round, so moving the point takes effect in the next
            // one.
            tree->CalculateWeightsFromTouchPoint(blendPoint->transform().position());
            SetCaption(tree->GetString());
        }
        co_await Wait::Seconds{2.0f};
        // The tree is fetched again because it may have gone during the two seconds of waiting.
        if ((tree = Tree()) && State()) wait += tree->StartBlendAnimation();
        co_await Wait::Seconds{wait};
    }
}

Routine MixTest::BlendTreeRoutine()
{
    static constexpr Vector2 kGoals[] = {{0.0f, -0.5f}, {0.5f, -0.5f}, {1.0f, -0.5f}};
    while (true) {
        for (const Vector2 goal : kGoals) {
            AnimationBlendTree* tree = Tree();
            if (!tree) co_return;
            tree->CalculateWeights(goal);
            SetCaption(tree->GetString());
            Debug::Log(tree->GetString());
            co_await Wait::Seconds{2.0f};
            const float duration = State() ? tree->StartBlendAnimation() : 0.0f;
            co_await Wait::Seconds{duration};
        }
    }
}

void MixTest::PlayOneShot()
{
    // Has no null check: OneShotMix calls this only after finding a state.
    AnimationState* state = State();
    state->SetAnimation(0, "Solenne_Touch_Center_Down", false);
    SetCaption("Solenne_Touch_Center_Down");
}

void MixTestOperate::PlayOneShot()
{
    AnimationState* state = State();
    state->SetAnimation(0, "Solenne_Pickup_Center_Up", false);
    // The idle is queued on track 0 alone, so these overlays stay on their tracks until
    // ClearTracks at the start of the next round.
    state->SetAnimation(1, "Solenne_Pickup_Front_Up", false)->alpha = 0.25f;
    state->SetAnimation(2, "Solenne_Pickup_Center_HalfUp", false)->alpha = 0.25f;
    SetCaption("Solenne_Pickup_Center_Up");
}

Routine MixTest::OneShotMix()
{
    while (State()) {
        State()->ClearTracks();
        PlayOneShot();
        State()->AddAnimation(0, kIdle, true, 0.0f);
        // The queued idle is not current yet, so this measures the one-shot: 1.5 seconds long
        // gives a wait of 2.5. The added second also keeps the loop suspending when the duration
        // is 0.
        co_await Wait::Seconds{Duration(State()->GetCurrent(0)->animation().name) + 1.0f};
    }
}

Routine MixTest::LookRoutine()
{
    struct Step {
        const char* animation;
        float time;
    };
    static constexpr Step kSteps[] = {{"Solenne_LookDownStandRight", kAnimationTime},
                                      {"Solenne_LookRightStandRight_Amazed", kAnimationTime},
                                      {"Solenne_LookRightStandRight_Subtle", 1.0f},
                                      {"Solenne_LookUpStandRight", kAnimationTime}};
    while (State()) {
        for (const Step& step : kSteps) {
            // LoopIdle leaves the caption alone, so the previous look's name stays up during the
            // break. A round takes 8 seconds of breaks, 7 of looks and 5 of idle, 20 in all.
            LoopIdle();
            co_await Wait::Seconds{kBreakTime};
            Loop(step.animation);
            co_await Wait::Seconds{step.time};
        }
        LoopIdle();
        SetCaption(idle.name());
        co_await Wait::Seconds{5.0f};
    }
}

// The strings are taken by value because the coroutine goes on using its parameters after
// suspending, when a caller's temporary would be gone.
Routine MixTestOperate::TestAnimation(std::string animation, std::string /*idleName*/, float idleTime)
{
    AnimationState* state = State();
    if (!state) co_return;
    std::shared_ptr<TrackEntry> entry = state->SetAnimation(0, animation, false);
    SetCaption(animation);
    while (!entry->IsComplete()) co_await Wait::NextFrame{};
    LoopIdle();
    co_await Wait::Seconds{idleTime};
}

Routine MixTestOperate::NoMixOperate()
{
    static constexpr const char* kOperate[] = {"Solenne_Operate_Center_Up",    "Solenne_Operate_Center_HalfUp",
                                               "Solenne_Operate_Center_Center", "Solenne_Operate_Center_Down",
                                               "Solenne_Operate_Front_Up",      "Solenne_Operate_Front_Center",
                                               "Solenne_Operate_Front_Down"};
    while (State()) {
        // Each animation finishes its idle before the next begins. If the state goes away
        // mid-round, the remaining calls return at once and the outer check ends the routine.
        for (const char* animation : kOperate) co_await TestAnimation(animation, kIdle, 2.0f);
    }
}
