/*
 * Checks the heroine's skeleton controller against a real animated skeleton: which animation
 * plays, what is queued after it, and what reaches her state, her footsteps, her hands, her outfit
 * and her position. Tests ask the controller for animations or set them directly on the animation
 * state, then step the engine by a fixed 1/8 s and read track 0. Reports to her state are gathered
 * as notes and counted. Several effects, such as the done report, arrive one frame after an
 * animation completes, so the frame counts matter. The last test loads scenes from content instead
 * and checks the errors for misspelt names.
 */
#include <gtest/gtest.h>

#include "SkeletonFigure.h"
#include "characters/HeroineFixture.h"
#include "core/audio/FootstepController.h"
#include "platform/content/ContentFixture.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/MeshRenderer.h"

#include <cmath>

namespace {

// A noting state that also notes the skeleton's reports.
class SkeletonNotingState : public NotingState {
public:
    using NotingState::NotingState;
    void AnimDone() override { notes_->push_back("done"); }
    void AnimMakeActionChanges() override { notes_->push_back("action"); }
};

// The heroine of HeroineTest with a real animated skeleton, renderer and footsteps on "Skeleton",
// standing idle in a noting state, at a fixed step of 1/8 s.
class MC_Skeleton : public HeroineTest {
protected:
    // The skeleton object is inactive while it gets its components and tables, and the animation
    // state is fetched once it is active again. The idle state is entered after one frame, and the
    // notes from the setup are then dropped so that tests count only their own.
    MC_Skeleton()
    {
        engine.SetStep(0.125f);
        GameObject* o = skeleton->gameObject();
        o->SetActive(false);
        animated = o->AddComponent<AnimatedSkeleton>();
        animated->skeletonDataAsset = figure.asset;
        animated->initialSkinName = "Solenne_Army";
        animated->animationName = "Idle";
        renderer = o->AddComponent<MeshRenderer>();
        steps = o->AddComponent<FootstepController>();
        skeleton->animationsWithType = {{MC_Animation::Idle, figure.Ref("Idle")},
                                        {MC_Animation::Walk, figure.Ref("Walk")},
                                        {MC_Animation::PickUp, figure.Ref("Pick")}};
        // Looping is decided by this list and not by the caller: a listed animation loops
        // whichever arguments it is started with.
        skeleton->loopingAnimations = {figure.Ref("Idle"), figure.Ref("Walk")};
        skeleton->handLeft = "HandLeft";
        skeleton->openHandLeft = "Open";
        skeleton->closedHandLeft = "Closed";
        // The controller woke with the fixture, before its table was filled.
        skeleton->ChangeDefaultIdle(figure.Ref("Idle"));
        o->SetActive(true);
        state = animated->animationState();
        idle = State<SkeletonNotingState>(MC_StateType::StandIdle);
        engine.RunFrames(1);
        controller->ChangeStateTo(MC_StateType::StandIdle);
        notes.clear();
    }

    // Turns seconds into whole frames, rounding to the nearest. Use multiples of 0.125, since 0.3
    // would run two frames, or 0.25 s.
    void Run(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds / 0.125f))); }
    // Name of the animation on track 0, or "none" when the track has no entry.
    std::string Playing() const
    {
        const TrackEntry* e = state->GetCurrent(0);
        return e ? e->animation().name : std::string("none");
    }
    int Count(const std::string& note) const { return static_cast<int>(std::count(notes.begin(), notes.end(), note)); }

    SkeletonFigure figure;
    AnimatedSkeleton* animated = nullptr;
    MeshRenderer* renderer = nullptr;
    FootstepController* steps = nullptr;
    AnimationState* state = nullptr;
    SkeletonNotingState* idle = nullptr;
};

} // namespace

// The second argument asks for a wait on the animation's end, which is what fills doneTrack. A
// repeated request for the playing animation, by kind or by reference, is dropped whole: its wait
// flag, speed and delay have no effect.
TEST_F(MC_Skeleton, RequestingThePlayingAnimationChangesNothing)
{
    skeleton->StartAnimation(MC_Animation::Walk, true, 1.0f, 0.0f);
    TrackEntry* walk = state->GetCurrent(0);
    ASSERT_EQ(Playing(), "Walk");
    EXPECT_TRUE(walk->loop);
    EXPECT_EQ(skeleton->doneTrack.get(), walk);
    Run(0.25);
    skeleton->StartAnimation(MC_Animation::Walk, false, 2.0f, 0.0f);
    skeleton->StartAnimation(figure.Ref("Walk"), false, 3.0f, 0.5f);
    EXPECT_EQ(state->GetCurrent(0), walk) << "the same entry goes on";
    EXPECT_EQ(walk->next(), nullptr);
    EXPECT_FLOAT_EQ(walk->trackTime, 0.25f);
    EXPECT_FLOAT_EQ(walk->timeScale, 1.0f);
    EXPECT_EQ(skeleton->doneTrack.get(), walk) << "the wait flag is kept";
}

// The new loop is queued behind the playing one: 0.125 s plus 0.25 s is still short of the 0.5 s
// delay, and one more frame reaches it. No wait was asked for, so doneTrack stays empty.
TEST_F(MC_Skeleton, LoopingAnimationWithADelayLoopsAfterItAndNothingFollows)
{
    // The delay counts in the playing entry's time, which is 0.125 s in.
    skeleton->StartAnimation(figure.Ref("Walk"), false, 1.0f, 0.5f);
    Run(0.25);
    EXPECT_EQ(Playing(), "Idle");
    Run(0.125);
    EXPECT_EQ(Playing(), "Walk");
    EXPECT_TRUE(state->GetCurrent(0)->loop);
    EXPECT_EQ(state->GetCurrent(0)->next(), nullptr) << "no idle after a loop";
    EXPECT_EQ(skeleton->doneTrack, nullptr);
}

// Two kinds of gap are covered: an animation kind with no entry in the table, and a reference
// whose name the skeleton lacks. Both leave the idle running.
TEST_F(MC_Skeleton, MissingAnimationsAreReportedAndPlayNothing)
{
    LogCapture warnings;
    skeleton->StartAnimation(MC_Animation::Run, false, 1.0f, 0.0f);
    EXPECT_TRUE(warnings.Contains(LogLevel::Warning, "No animiation for animRef")) << "a kind without an animation";
    skeleton->StartLoopAnimation(figure.Ref("Solenne_Moonwalk"));
    skeleton->StartAnimation(figure.Ref("Solenne_Moonwalk"), false, 1.0f, 0.0f);
    // One warning from each of the two calls above.
    EXPECT_EQ(warnings.Count("has no animation 'Solenne_Moonwalk'"), 2) << "a name made at run time";
    EXPECT_EQ(Playing(), "Idle");
    Run(0.5);
    EXPECT_EQ(Playing(), "Idle");
}

// Pick lasts 1 s, so it plays from 0.5 s to 1.5 s after the request. The loop is back in the frame
// where Pick ends, and the done report follows one frame later.
TEST_F(MC_Skeleton, OneShotQueuedDuringALoopPlaysAfterItsDelayThenTheLoopResumes)
{
    Run(1.0);
    ASSERT_EQ(Playing(), "Idle");
    skeleton->StartAnimation(MC_Animation::PickUp, true, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(state->GetCurrent(0)->trackTime, 0.0f) << "the loop restarts, so the delay counts from now";
    Run(0.375);
    EXPECT_EQ(Playing(), "Idle");
    Run(0.125);
    EXPECT_EQ(Playing(), "Pick");
    EXPECT_FALSE(state->GetCurrent(0)->loop);
    EXPECT_EQ(skeleton->doneTrack.get(), state->GetCurrent(0));
    EXPECT_EQ(Count("done"), 0);
    Run(1.0);
    EXPECT_EQ(Playing(), "Idle");
    EXPECT_TRUE(state->GetCurrent(0)->loop);
    Run(0.125);
    EXPECT_EQ(Count("done"), 1) << "the awaited one-shot's end reaches her state once";
    EXPECT_EQ(Count("action"), 1);
    // The resumed loop completes passes in this time, and these must not be reported as done.
    Run(4.0);
    EXPECT_EQ(Playing(), "Idle");
    EXPECT_EQ(Count("done"), 1);
}

// Events count only on track 0; the same animation on track 1 changes nothing. StepIn lowers the
// tile layer by one and StepOut raises it by one, and the cases starting at 0 and 2 show that it
// stays within that range.
TEST_F(MC_Skeleton, SkeletonEventsOnTrackZeroReachTheirReceivers)
{
    struct Case {
        const char* animation;
        int track;
        int zBefore;
        int zAfter;
        int steps;
        int actions;
    };
    const Case cases[] = {
        {"Walk", 0, 1, 1, 2, 0},    {"Walk", 1, 1, 1, 0, 0},    {"Pick", 0, 1, 1, 0, 1},
        {"Pick", 1, 1, 1, 0, 0},    {"StepIn", 0, 1, 0, 0, 0},  {"StepIn", 0, 0, 0, 0, 0},
        {"StepOut", 0, 1, 2, 0, 0}, {"StepOut", 0, 2, 2, 0, 0}, {"StepOut", 1, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " on track " + std::to_string(c.track) + " from tile layer " +
                     std::to_string(c.zBefore));
        // Clears what the case before left on either track, so that its events cannot be counted
        // here.
        state->ClearTracks();
        mc->MoveToTileLayer(c.zBefore);
        steps->stepsRequested = 0;
        notes.clear();
        // Played once, so that a second pass cannot add events within the second that follows.
        state->SetAnimation(c.track, c.animation, false);
        Run(1.0);
        EXPECT_EQ(mc->zLayer, c.zAfter);
        EXPECT_EQ(steps->stepsRequested, c.steps);
        EXPECT_EQ(Count("action"), c.actions);
    }
}

// An empty end matches any animation, but a transition with both ends empty matches nothing. With
// Walk giving way to Idle, "Walk to any" and "any to Idle" each make one step, while a wrong name
// on either end makes none.
TEST_F(MC_Skeleton, AnAnimationStartMakesAStepAtTheFirstListedTransitionItMatches)
{
    struct Case {
        const char* from; // "" for an empty end
        const char* to;
        int steps;
    };
    // Walk is playing when Idle starts, mixing from it over 0.5 s (the mixing-out walk reports no
    // step events of its own).
    const Case cases[] = {{"", "", 0},     {"", "Idle", 1},     {"", "Pick", 0},     {"Walk", "", 1},
                          {"Pick", "", 0}, {"Walk", "Idle", 1}, {"Pick", "Idle", 0}, {"Walk", "Pick", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        state->SetAnimation(0, "Walk", true);
        Run(0.125f);
        FootstepController::AnimationMix mix;
        if (*c.from) mix.from = figure.Ref(c.from);
        if (*c.to) mix.to = figure.Ref(c.to);
        // A transition that matches nothing first: the first match counts, once.
        FootstepController::AnimationMix never;
        never.to = figure.Ref("StepIn");
        // The same transition is listed twice, so a count of 2 would show that the search went on
        // after its first match.
        steps->stepOnTransitionStart = {never, mix, mix};
        // Reset after Walk has started, since starting it or its own step events may already have
        // asked for steps.
        steps->stepsRequested = 0;
        state->SetAnimation(0, "Idle", true);
        engine.RunFrames(1);
        EXPECT_EQ(steps->stepsRequested, c.steps);
    }
}

// Pick closes the hand, and the next animation that interrupts the track opens it again. When the
// open attachment is missing the hand stays closed and the attempt is repeated at the following
// interrupt.
TEST_F(MC_Skeleton, ClosedHandOpensAtTheNextInterruptOnceTheOpenHandExists)
{
    skeleton->openHandLeft = "Missing";
    state->SetAnimation(0, "Pick", false);
    Run(0.25);
    EXPECT_EQ(skeleton->GetAttachmentName("HandLeft"), "Closed");
    state->SetAnimation(0, "Walk", true);
    Run(0.125);
    EXPECT_EQ(skeleton->GetAttachmentName("HandLeft"), "Closed") << "no open hand to show";
    skeleton->openHandLeft = "Open";
    state->SetAnimation(0, "Idle", true);
    Run(0.125);
    EXPECT_EQ(skeleton->GetAttachmentName("HandLeft"), "Open") << "the handler stayed until it could open the hand";
    // Closed by hand, outside any Pick, so only a handler that was still registered could open it
    // again.
    animated->skeleton()->SetAttachment("HandLeft", "Closed");
    state->SetAnimation(0, "Walk", true);
    Run(0.125);
    EXPECT_EQ(skeleton->GetAttachmentName("HandLeft"), "Closed") << "and left once it did";
}

// The present skin decides which outfit comes next: the worker overall gives way to the army
// outfit, and the other skins tried here give way to the overall.
TEST_F(MC_Skeleton, ChangeClothesAlternatesTheTwoOutfits)
{
    EXPECT_FALSE(mc->HasChangedToOtherClothes());
    mc->ChangeClothes();
    EXPECT_EQ(skeleton->GetSkinName(), "Solenne_WorkerOverall");
    EXPECT_TRUE(mc->HasChangedToOtherClothes());
    EXPECT_TRUE(skeleton->wearsWorkerOverall);
    mc->ChangeClothes();
    EXPECT_EQ(skeleton->GetSkinName(), "Solenne_Army");
    EXPECT_FALSE(mc->HasChangedToOtherClothes());
    mc->ChangeClothes();
    EXPECT_EQ(skeleton->GetSkinName(), "Solenne_WorkerOverall");

    // Any other skin, or none, goes to the worker overall first.
    GameObject* other = GameObject::Create("Other");
    // Inactive until its asset is set; no skin is named, so its skin name starts out empty.
    other->SetActive(false);
    other->AddComponent<AnimatedSkeleton>()->skeletonDataAsset = figure.asset;
    auto* plain = other->AddComponent<MC_SkeletonController>();
    other->SetActive(true);
    ASSERT_EQ(plain->GetSkinName(), "");
    plain->ChangeClothes();
    EXPECT_EQ(plain->GetSkinName(), "Solenne_WorkerOverall");
}

// The first part checks the mix time on a loop, which queues nothing behind it. The second checks
// what follows a one-shot: the given animation, or the default idle when null is passed.
TEST_F(MC_Skeleton, MixTimeMinusOneKeepsTheConfiguredMixAndAOneShotQueuesTheIdle)
{
    struct Case {
        float mixTime;
        float mixDuration;
    };
    // Walk to Idle has a configured mix of 0.5 s, which -1 leaves in place. Zero is a real value
    // and makes a hard cut.
    for (const Case c : {Case{-1.0f, 0.5f}, Case{0.0f, 0.0f}, Case{0.3f, 0.3f}}) {
        SCOPED_TRACE(c.mixTime);
        state->SetAnimation(0, "Walk", true);
        Run(0.125);
        skeleton->StartAnimationWithMixTime(figure.Ref("Idle"), true, c.mixTime, nullptr);
        EXPECT_FLOAT_EQ(state->GetCurrent(0)->mixDuration, c.mixDuration);
        EXPECT_EQ(state->GetCurrent(0)->next(), nullptr);
    }
    const AnimationReference walk = figure.Ref("Walk");
    // The cast gives both list elements one pointer type; a bare nullptr beside &walk would not
    // let the loop deduce it.
    for (const AnimationReference* after : {static_cast<const AnimationReference*>(nullptr), &walk}) {
        skeleton->StartAnimationWithMixTime(figure.Ref("Pick"), false, -1.0f, after);
        const TrackEntry* next = state->GetCurrent(0)->next();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->animation().name, after ? "Walk" : "Idle");
        EXPECT_TRUE(next->loop);
        EXPECT_FLOAT_EQ(next->delay(), 1.0f) << "starts at the one-shot's end";
    }

    // Without an AnimatedSkeleton on the object, playing fails with a GameError that wraps the
    // cause. Its message gives the animation, the loop flag and the follower, here the default
    // idle because null was passed.
    auto* bare = GameObject::Create("Bare")->AddComponent<MC_SkeletonController>();
    bare->ChangeDefaultIdle(figure.Ref("Idle"));
    try {
        bare->StartAnimationWithMixTime(figure.Ref("Pick"), false, -1.0f, nullptr);
        ADD_FAILURE() << "a controller without a skeleton cannot play";
    } catch (const GameError& e) {
        EXPECT_EQ(e.message(), "Pick False Idle");
        EXPECT_NE(e.cause(), nullptr);
    }
}

// The first vector moves her when the animation starts and the second once it has completed: 0 to
// 0.5, then to 1.5. StepIn lasts 0.5 s, and both the second move and the done report wait for the
// frame after its end.
TEST_F(MC_Skeleton, MovesAtStartAndOneFrameAfterTheAnimationCompletes)
{
    mc->SetPosition({0, 0, 0});
    skeleton->StartAnimation(figure.Ref("StepIn"), Vector3(0.5f, 0, 0), Vector3(1, 0, 0), true, 0.0f);
    EXPECT_FLOAT_EQ(heroine->transform().position().x, 0.5f);
    Run(0.5);
    EXPECT_FLOAT_EQ(heroine->transform().position().x, 0.5f) << "complete in this frame";
    EXPECT_EQ(Count("done"), 0);
    Run(0.125);
    EXPECT_FLOAT_EQ(heroine->transform().position().x, 1.5f);
    EXPECT_EQ(Count("done"), 1);

    // Forward is her facing: facing left, +x moves her left; deferred, after the current animation.
    mc->ChangeGazeXDirection();
    state->SetAnimation(0, "Pick", false);
    // The last flag defers the move to the end of the playing animation, Pick with its 1 s.
    // Without it, as in the call further down, the move happens at once.
    skeleton->TranslateInMoveDirection({1, 0, 0}, false, true);
    Run(1.0);
    EXPECT_FLOAT_EQ(heroine->transform().position().x, 1.5f);
    Run(0.125);
    EXPECT_FLOAT_EQ(heroine->transform().position().x, 0.5f);
    skeleton->TranslateInMoveDirection({0.25f, 0, 0}, false, false);
    EXPECT_FLOAT_EQ(heroine->transform().position().x, 0.25f);
}

// Idle has run 0.25 s of its 2 s, hence 0.125, and the mix from Walk has run 0.25 s of its 0.5 s,
// hence 0.5. A kind without an animation answers false, or the default mix time, instead of
// failing.
TEST_F(MC_Skeleton, ProgressAndMixQueries)
{
    state->SetAnimation(0, "Walk", true);
    Run(0.125);
    skeleton->StartAnimation(MC_Animation::Idle, false, 1.0f, 0.0f);
    Run(0.25);
    EXPECT_TRUE(skeleton->IsMixing());
    EXPECT_FLOAT_EQ(skeleton->NormalizedMixTime(), 0.5f);
    EXPECT_TRUE(skeleton->IsMixingFromAnimation(MC_Animation::Walk));
    EXPECT_FALSE(skeleton->IsMixingFromAnimation(MC_Animation::Run)) << "a kind without an animation";
    EXPECT_FLOAT_EQ(skeleton->NormalizedAnimTime(), 0.125f);
    EXPECT_TRUE(skeleton->IsCurrentAnimation(MC_Animation::Idle));
    EXPECT_FALSE(skeleton->IsCurrentAnimation(MC_Animation::Run));
    EXPECT_FLOAT_EQ(skeleton->GetMixTime(MC_Animation::Walk, MC_Animation::Idle), 0.5f);
    EXPECT_FLOAT_EQ(skeleton->GetMixTime(MC_Animation::Run, MC_Animation::Idle), 0.0f) << "the default mix";
    Run(0.25);
    EXPECT_FALSE(skeleton->IsMixing());

    skeleton->StartLoopAnimationAtTime(MC_Animation::Walk, 0.25f);
    EXPECT_FLOAT_EQ(skeleton->NormalizedAnimTime(), 0.25f);
    // One second is a whole number of Walk passes, so the position within the loop comes out the
    // same.
    Run(1.0);
    EXPECT_FLOAT_EQ(skeleton->NormalizedAnimTime(), 0.25f) << "wrapped for a loop";
}

// One call has to show up in three places: the controller's current colour, the colour drawn by
// the renderer, and the colour the heroine reports.
TEST_F(MC_Skeleton, TintGoesToTheTintControllerAndTheRenderer)
{
    skeleton->SetShaderColor(Color(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(skeleton->GetCurrentColor(), Color(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(renderer->Tint(), Color(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(mc->GetColor(), Color(0.5f, 0.25f, 1.0f));
}

// Uses the content fixture, since the errors under test arise while a scene is loaded and need no
// heroine.
class MC_SkeletonContent : public ContentTest {};

// The hand names are checked against the skeleton at load, and the error names the field at fault.
TEST_F(MC_SkeletonContent, AMisspeltHandIsReportedAtLoad)
{
    Write("skeletons/Figure.json", kSkeletonFigure);
    // Builds a scene with one skeleton object in which only the slot and the closed attachment
    // vary; the open attachment is valid in each.
    auto scene = [](const std::string& slot, const std::string& closed) {
        return R"({"objects": [{"name": "Skeleton", "components": [
            {"type": "AnimatedSkeleton", "fields": {"skeletonDataAsset": "skeletons/Figure.json"}},
            {"type": "MC_SkeletonController", "fields": {"handLeft": ")" +
               slot + R"(", "openHandLeft": "Open", "closedHandLeft": ")" + closed + R"("}}]}]})";
    };
    Write("scenes/Good.json", scene("HandLeft", "Closed"));
    Write("scenes/Slot.json", scene("HandLetf", "Closed"));
    Write("scenes/Closed.json", scene("HandLeft", "Fist"));
    EXPECT_TRUE(SceneErrors("scenes/Good.json").empty());
    const auto slot = SceneErrors("scenes/Slot.json");
    // One error only: with the slot unknown, the two attachments that belong in it are not
    // reported as well. The assertion also guards the index below.
    ASSERT_EQ(slot.size(), 1u);
    EXPECT_NE(slot[0].find("handLeft"), std::string::npos) << slot[0];
    EXPECT_NE(slot[0].find("no slot 'HandLetf'"), std::string::npos) << slot[0];
    const auto closed = SceneErrors("scenes/Closed.json");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_NE(closed[0].find("closedHandLeft"), std::string::npos) << closed[0];
}
