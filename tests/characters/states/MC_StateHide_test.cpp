/*
 * Follows the heroine into a hiding place and out again through the phases of the hide state. The
 * fixture builds one action with an animation for going in and one for coming out; mc starts the
 * state with it, and the frames then carry her from phase to phase. The notes record when the
 * action's sound and changes come, and taps are sent in different phases to see which of them
 * count.
 */
#include "ItemStatesFixture.h"

#include "core/shared/AnimationCustom.h"
#include "items/actions/SceneActionHide.h"

namespace {

// A hide action that notes its sound too.
class NotingHide : public Noting<SceneActionHide> {
public:
    using Noting::Noting;
    void PlaySound(float) override { Note("sound"); }
};

// Any state the hide state is asked from.
class PlainState : public MC_State {};

class HideTest : public ItemStatesTest {
protected:
    // The two animations end their phases differently: going in makes its changes when the
    // animation is done, coming out at a custom time of 0.3 s. The tests below rely on both.
    HideTest()
    {
        // The hiding place at column 10 (x 0.6), entered from column 9 (x -0.6).
        action = Action<NotingHide>(0.6f);
        action->startHidePosition = {-0.6f, groundY};
        action->useHideColor = true;
        action->hiddenColor = {0.4f, 0.4f, 0.6f, 1.0f};
        action->startHide = Custom("StartHide", "Solenne_HideStart", "Solenne_HideLoop", AnimationCustom::ActionEvent::OnAnimationDone);
        action->endHide = Custom("EndHide", "Solenne_HideEnd", "", AnimationCustom::ActionEvent::OnCustomTime);
        action->endHide->CustomEventTime = 0.3f;
    }
    AnimationCustom* Custom(const char* name, const char* animation, const char* loop, AnimationCustom::ActionEvent moment)
    {
        auto* c = GameObject::Create(name, action->gameObject())->AddComponent<AnimationCustom>();
        c->customAnimation = AnimationReference(animated->skeletonDataAsset, animation);
        // Only the first character is looked at, so an empty name leaves afterLoop as it was
        // built; loop must not be null.
        if (*loop) c->afterLoop = AnimationReference(animated->skeletonDataAsset, loop);
        c->actionChangeEvent = moment;
        return c;
    }
    bool RunUntilPhase(MC_StateHide::HideState phase, float seconds)
    {
        // The loop stops as soon as the phase is reached, and the comparison after it also counts
        // a phase reached in the very last frame.
        for (int i = 0; i < static_cast<int>(seconds / kStep) && hide->mcHideState != phase; ++i) base.engine.Frame();
        return hide->mcHideState == phase;
    }

    NotingHide* action = nullptr;
};

TEST_F(HideTest, SheStepsInAtTheHidingXAndIsHiddenAtTheAnimationsEndInItsTint)
{
    // She starts 0.3 left of the hiding x, so the exact -0.6 below proves that the state moved
    // her, before a frame has run.
    StandAt(-0.9f, 1);
    mc->StartHideState(action);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::ItemHide);
    EXPECT_FLOAT_EQ(Position().x, -0.6f);
    EXPECT_EQ(hide->mcHideState, MC_StateHide::HideState::HideInProgress);
    EXPECT_EQ(Playing(), "Solenne_HideStart");
    // She is already out of the guards' senses while going in, not first when hidden.
    EXPECT_FALSE(mc->CanBeSensedByGuard());
    ASSERT_TRUE(RunUntilPhase(MC_StateHide::HideState::Hiding, 2.0f));
    EXPECT_EQ(notes, (std::vector<std::string>{"sound ItemHide", "changes ItemHide"}));
    Run(0.2f);
    EXPECT_EQ(Playing(), "Solenne_HideLoop");
    EXPECT_NEAR(mc->GetColor().r, 0.4f, 0.01f) << "the fade to the hidden tint is over";
    EXPECT_NEAR(mc->GetColor().b, 0.6f, 0.01f);
}

TEST_F(HideTest, KeptInSheTurnsToATapAndOnceOutWalksToTheTappedTilesCentre)
{
    StandAt(-0.9f, 1);
    mc->StartHideState(action);
    ASSERT_TRUE(RunUntilPhase(MC_StateHide::HideState::Hiding, 2.0f));
    // While this is set, StartToUnhide has no effect, yet a tap still turns her and is kept as her
    // goal for later.
    mc->StayHidden(true);
    Tap(3, 2); // behind her
    EXPECT_EQ(mc->GazeXDirection(), -1);
    EXPECT_EQ(hide->mcHideState, MC_StateHide::HideState::Hiding);
    mc->StartToUnhide();
    EXPECT_EQ(hide->mcHideState, MC_StateHide::HideState::Hiding) << "a guard keeps her in";

    mc->StayHidden(false);
    // Cleared so that the lists below hold the notes of coming out alone.
    notes.clear();
    mc->StartToUnhide();
    EXPECT_EQ(hide->mcHideState, MC_StateHide::HideState::UnhideInProgress);
    // 15 frames make 0.25 s, just short of the 0.3 s moment; the 6 frames after them bring her to
    // 0.35 s, just past it.
    Run(0.25f);
    EXPECT_EQ(notes, std::vector<std::string>{"sound ItemHide"}) << "the come-out's own moment is 0.3 s in";
    Run(0.1f);
    EXPECT_EQ(notes, (std::vector<std::string>{"sound ItemHide", "changes ItemHide"}));
    // The last two entries are read because she passes through StandIdle at once: the goal kept
    // from the tap sends her on into StandMove.
    EXPECT_EQ(states.at(states.size() - 2), MC_StateType::StandIdle) << "out, then on her way";
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StandMove);
    EXPECT_EQ(hide->mcHideState, MC_StateHide::HideState::UnHidden);
    EXPECT_TRUE(mc->CanBeSensedByGuard());
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 6.0f));
    EXPECT_NEAR(Position().x, map.Centre(3, 2).x, 0.3f);
}

TEST_F(HideTest, TapsWhileGoingInAreIgnoredAndDiscoveredSheCannotHide)
{
    StandAt(-0.9f, 1);
    mc->StartHideState(action);
    Tap(3, 2);
    EXPECT_EQ(mc->GazeXDirection(), 1);
    // Having some goal is allowed here; the check fails only if the tapped tile became it.
    EXPECT_FALSE(mc->TabToMoveAnalyser()->MoveGoal().DoesGoalExist() &&
                 mc->TabToMoveAnalyser()->MoveGoal().GoalPosition() == map.Centre(3, 2));

    // The slot needs a state before the controller can change to Discovered, and an empty one will
    // do, since the test asks just that StartHideState does not leave it.
    auto* discovered = world.heroineObject->AddComponent<PlainState>();
    controller->SetStateSlot(MC_StateType::Discovered, discovered);
    controller->ChangeStateTo(MC_StateType::Discovered);
    mc->StartHideState(action);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Discovered);
}

} // namespace
