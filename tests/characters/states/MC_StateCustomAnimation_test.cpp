/*
 * Puts the heroine into the states where something else directs her: a custom animation from an
 * action, being discovered, and a timeline. The fixture adds these three states to the item
 * fixture's heroine. A test places an action, usually gives it an animation with Push, starts it
 * and runs time forward. The notes show when the action's changes and end were reported, and in
 * which state. Taps in between must not move her on.
 */
#include "ItemStatesFixture.h"

#include "characters/MC_MoveGoal.h"
#include "characters/states/MC_StateCustomAnimation.h"
#include "characters/states/MC_StateDiscovered.h"
#include "characters/states/MC_StateTimeline.h"
#include "core/shared/AnimationCustom.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

namespace {

class CustomStatesTest : public ItemStatesTest {
protected:
    CustomStatesTest()
    {
        custom = world.heroineObject->AddComponent<MC_StateCustomAnimation>();
        discovered = world.heroineObject->AddComponent<MC_StateDiscovered>();
        timeline = world.heroineObject->AddComponent<MC_StateTimeline>();
        controller->SetStateSlot(MC_StateType::Custom, custom);
        controller->SetStateSlot(MC_StateType::Discovered, discovered);
        controller->SetStateSlot(MC_StateType::Timeline, timeline);
        target = world.heroineObject->FindChild("CameraTarget")->GetComponent<MC_CameraTarget>();
    }
    // The push (1.6 s) on the action's own object, moving her by those tiles at its start and end.
    AnimationCustom* Push(SceneAction* action, AnimationCustom::ActionEvent moment, float onStart, float onDone,
                          const char* loop = "")
    {
        // The state takes its animation from the action's object, so Push has to be called before
        // the action is started. An action without this component plays nothing.
        auto* c = action->gameObject()->AddComponent<AnimationCustom>();
        c->customAnimation = AnimationReference(animated->skeletonDataAsset, "Solenne_Custom_Push");
        // Left unset, the state ends together with the push; once set, this animation follows and
        // she stays in the state.
        if (*loop) c->afterLoop = AnimationReference(animated->skeletonDataAsset, loop);
        c->moveTilesVectorOnStart = {onStart, 0.0f};
        c->moveTilesVectorOnDone = {onDone, 0.0f};
        c->actionChangeEvent = moment;
        return c;
    }
    // A room under the layer's "Rooms", its border box centred at c with size sz.
    RoomScript* Room(Vector2 c, Vector2 sz)
    {
        // The first room creates the parent with its RoomManager, and later ones join it, so that
        // one manager knows them all.
        GameObject* roomsObject = map.layer->FindChild("Rooms");
        if (!roomsObject) {
            roomsObject = GameObject::Create("Rooms", map.layer);
            roomsObject->AddComponent<RoomManager>()->mainCharacter = mc;
        }
        GameObject* o = GameObject::Create("Room", roomsObject);
        GameObject* box = GameObject::Create("Box", GameObject::Create("Borders", o));
        box->transform().SetPosition({c.x, c.y, 0.0f});
        box->transform().SetLocalScale({sz.x, sz.y, 1.0f});
        // Added last, when the border box is already in place below the object.
        return o->AddComponent<RoomScript>();
    }
    // Measured from the heroine, so 0 in x means that the camera point is back in line with her.
    Vector3 Target() const { return target->transform().localPosition(); }

    MC_StateCustomAnimation* custom = nullptr;
    MC_StateDiscovered* discovered = nullptr;
    MC_StateTimeline* timeline = nullptr;
    MC_CameraTarget* target = nullptr;
};

TEST_F(CustomStatesTest, AMovingAnimationCarriesTheCameraPointAlongAndAtItsEndPutsItBackAndClearsTheGoal)
{
    StandAt(-3.0f, 1);
    // This room spans x from -5 to -1 and the arrival room from -0.5 to 3.5. The start move puts
    // her at -0.6, between the two, and the end move at 0.6, inside the second.
    Room({-3.0f, groundY + 1.0f}, {4.0f, 3.0f});
    RoomScript* arrival = Room({1.5f, groundY + 1.0f}, {4.0f, 3.0f});
    auto* action = Action(-1.0f);
    Push(action, AnimationCustom::ActionEvent::OnAnimationDone, 2.0f, 1.0f);
    mc->StartAction(action, ActionAnim::Custom, 0.0f);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Custom);
    EXPECT_EQ(Playing(), "Solenne_Custom_Push");
    EXPECT_NEAR(Position().x, -3.0f + 2.4f, 1e-4f) << "the start move";
    EXPECT_TRUE(mc->TabToMoveAnalyser()->MoveGoal().DoesGoalExist());

    Run(0.8f);
    // The point covers 3.6 units in 1.6 s, which is 2.25 a second, so the tolerance of 0.08 allows
    // for about 0.036 s of frame timing.
    EXPECT_NEAR(Target().x, 1.8f, 0.08f) << "half of the total (2 + 1) x 1.2";
    EXPECT_NEAR(Target().y, 1.1f, 1e-4f);
    EXPECT_TRUE(notes.empty()) << "the changes wait for the end";

    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 1.5f));
    // Both calls come while she is still in Custom, the changes before the end, and StandIdle
    // follows after them.
    EXPECT_EQ(notes, (std::vector<std::string>{"changes Custom", "done Custom Custom"}));
    EXPECT_NEAR(Target().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Target().y, 1.1f, 1e-4f);
    EXPECT_NEAR(Position().x, -3.0f + 3.6f, 1e-4f) << "the end move";
    EXPECT_FALSE(mc->TabToMoveAnalyser()->MoveGoal().DoesGoalExist()) << "an end move clears the goal";
    EXPECT_EQ(mc->CurrentRoomManager()->GetCurrentRoom(), arrival) << "and enters the room she is in";
}

TEST_F(CustomStatesTest, SheTurnsToTheGoalAndTheChangesComeAtTheirMoment)
{
    struct Case {
        AnimationCustom::ActionEvent moment;
        float at;            // seconds in when the changes are looked for
        bool changedAtStart; // made as the animation starts
    };
    for (const Case c : {Case{AnimationCustom::ActionEvent::OnStart, 0.0f, true},
                         Case{AnimationCustom::ActionEvent::OnCustomTime, 0.5f, false}}) {
        // Also resets the notes and her gaze, so that the second round starts out like the first.
        StandAt(0.0f, 1);
        const Vector2 goal{-2.0f, groundY + 1.0f};
        auto* action = Action(-2.0f, &goal);
        Push(action, c.moment, 0.0f, 0.0f)->CustomEventTime = 0.5f;
        mc->StartAction(action, ActionAnim::Custom, 0.0f);
        EXPECT_EQ(mc->GazeXDirection(), -1) << "the goal lies behind her";
        EXPECT_EQ(Count("changes Custom"), c.changedAtStart ? 1 : 0);
        // The extra 0.05 s lets the frame that passes the chosen moment run before the count is
        // taken.
        Run(c.at + 0.05f);
        EXPECT_EQ(Count("changes Custom"), 1);
        ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 2.0f));
        EXPECT_EQ(Count("changes Custom"), 1) << "once";
        EXPECT_EQ(Count("done Custom Custom"), 1);
        EXPECT_TRUE(mc->TabToMoveAnalyser()->MoveGoal().DoesGoalExist()) << "no end move keeps her goal";
    }
}

TEST_F(CustomStatesTest, WithAnAfterLoopOrWithoutAnAnimationSheStaysUntilAskedAndTapsAreIgnored)
{
    StandAt(0.0f, 1);
    auto* looping = Action(1.0f);
    Push(looping, AnimationCustom::ActionEvent::OnAnimationDone, 0.0f, 0.0f, "Solenne_HideLoop");
    mc->StartAction(looping, ActionAnim::Custom, 0.0f);
    // Well past the push's 1.6 s, so the after-loop has taken over. The changes meant for the end
    // of the animation are still not made.
    Run(2.5f);
    EXPECT_EQ(Playing(), "Solenne_HideLoop");
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Custom);
    EXPECT_TRUE(notes.empty());
    Tap(3, 2);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Custom);

    auto* plain = Action(1.0f);
    // She has to leave the looping animation before the next action can show anything. The notes
    // stay empty through this too, so being called away does not make the waiting changes.
    controller->ChangeStateTo(MC_StateType::StandIdle);
    mc->StartAction(plain, ActionAnim::Custom, 0.0f);
    Run(2.0f);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Custom);
    EXPECT_TRUE(notes.empty()) << "nothing plays and nothing changes";
}

TEST_F(CustomStatesTest, LeavingDiscoveredPutsTheSkeletonBackToFullSpeed)
{
    StandAt(0.0f, 1);
    mc->Discovered();
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Discovered);
    EXPECT_EQ(Playing(), "Solenne_Idle");
    // Slowed by hand, so that the full speed found after the respawn must come from leaving the
    // state.
    animated->timeScale = 0.2f;
    Tap(3, 2);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Discovered) << "taps are ignored";
    mc->RespawnWhenDiscovered();
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Falling);
    EXPECT_FLOAT_EQ(animated->timeScale, 1.0f);
}

TEST_F(CustomStatesTest, HandedToATimelineSheDropsHerGoalAndComesBackStandingIdle)
{
    StandAt(0.0f, 1);
    // Gives her a goal first, so that its absence after the handover means something.
    mc->SetMoveGoal(map.Centre(3, 2));
    mc->StartTimelineControl();
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Timeline);
    EXPECT_FALSE(mc->TabToMoveAnalyser()->MoveGoal().DoesGoalExist());
    Tap(3, 2);
    // Had the tap been taken, she would have walked away from x = 0 in this half second.
    Run(0.5f);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Timeline);
    EXPECT_NEAR(Position().x, 0.0f, 1e-4f);

    // The timeline can end in two ways, from the state itself or through the heroine's
    // EndTimelineControl, and both have to leave her in StandIdle.
    timeline->TimelineStateEnded();
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StandIdle);
    mc->StartTimelineControl();
    mc->EndTimelineControl();
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StandIdle);
}

} // namespace
