// The room-gate action: her stop on the far side of the side door, its line and the item manager's
// fresh look at her tile on arrival.

#include "items/ActionWorld.h"
#include "items/ItemIconParts.h"
#include "items/WalkingHeroine.h"

#include "items/actions/SceneActionRoomGate.h"
#include "space/gates/RoomGate.h"

namespace {

// A side door item at x 10 (its selector) with entry points at x 8 and 12, a touch area that is
// off while the door is closed, and the layer's item manager on "Rooms".
class RoomGateAction : public ActionWorld {
protected:
    RoomGateAction()
    {
        walker = heroine->gameObject()->AddComponent<FakeWalker>();
        items = GameObject::Create("Rooms", layerObject)->AddComponent<FakeItems>();
        handler = Item("SideDoor");
        GameObject* door = handler->gameObject()->parent();
        touch = GameObject::Create("TouchArea", door);
        gate = door->AddComponent<HorizontalGate>();
        GameObject* selector = GameObject::Create("Selector", door);
        selector->transform().SetPosition({10.0f, -1.8f, 0.0f});
        gate->directionSelector = selector;
        gate->enterPositionLeft = {8.0f, -1.8f};
        gate->enterPositionRight = {12.0f, -1.8f};
        gate->hasEnterPositionLeft = gate->hasEnterPositionRight = true;
        action = Action<SceneActionRoomGate>(handler, "EnterRoomState");
        engine.Frame();
    }

    FakeWalker* walker = nullptr;
    FakeItems* items = nullptr;
    SceneItemActionHandler* handler = nullptr;
    GameObject* touch = nullptr;
    HorizontalGate* gate = nullptr;
    SceneActionRoomGate* action = nullptr;
};

TEST_F(RoomGateAction, BegunFromEitherSideOfTheDoorSheStopsOnTheOtherSide)
{
    EXPECT_EQ(action->roomGate.Get(), gate) << "the door is found among the action's parents";
    EXPECT_EQ(action->actionText, "Enter");
    EXPECT_FALSE(touch->activeSelf());
    action->AddFocus();
    EXPECT_TRUE(touch->activeSelf()) << "the focus opens the door's touch area";

    struct Case {
        float x;
        int gaze;
        Vector2 stop;
    };
    // Within the do-not-turn margin (0.4 either side of the selector) the way she faces decides.
    for (const Case& c : {Case{9.0f, 1, {12.0f, -1.8f}}, Case{11.0f, 1, {8.0f, -1.8f}}, Case{10.2f, -1, {8.0f, -1.8f}},
                          Case{9.8f, 1, {12.0f, -1.8f}}}) {
        SCOPED_TRACE(c.x);
        walker->cameraPoint = {c.x, -0.7f, 0.0f};
        walker->gaze = c.gaze;
        heroine->calls.clear();
        action->ActionBegin();
        EXPECT_EQ(action->StopPoint(), c.stop);
        EXPECT_TRUE(Called("stop EnterRoomState"));
        EXPECT_EQ(action->state, SceneActionRoomGate::State::AnimToStop);

        // A second begin on the way keeps her stop.
        walker->cameraPoint = {20.0f - c.x, -0.7f, 0.0f};
        action->ActionBegin();
        EXPECT_EQ(action->StopPoint(), c.stop);
        action->FinishItemFocus();
        EXPECT_EQ(action->state, SceneActionRoomGate::State::NotStarted);
    }
    EXPECT_TRUE(log.Contains("EnterRoomState SceneActionRoomGate ChangeState AnimToStop old NotStarted SideDoor time "));
    EXPECT_TRUE(action->gameObject()->activeSelf()) << "it never deactivates itself";
}

TEST_F(RoomGateAction, ArrivalShowsItsLineWhenItHasOneAndAlwaysLooksAtHerTileAgain)
{
    walker->tile = 17;
    walker->cameraPoint = {9.0f, -0.7f, 0.0f};
    struct Case {
        const char* line;
        bool shown;
    };
    for (const Case& c : {Case{"", false}, Case{"The workshop smells of oil.", true}}) {
        SCOPED_TRACE(c.line);
        action->dialogText = c.line;
        items->asked.clear();
        action->ActionBegin();
        action->MC_AnimationDone(MC_StateType::StopAtPoint);
        EXPECT_EQ(box->IsVisible(), c.shown);
        EXPECT_EQ(action->state, SceneActionRoomGate::State::NotStarted);
        ASSERT_EQ(items->asked.size(), 1u);
        EXPECT_EQ(items->asked[0], std::make_pair(17, true)) << "her tile, forced";
    }
    // A report when no walk of this action runs asks nothing.
    action->MC_AnimationDone(MC_StateType::StopAtPoint);
    EXPECT_EQ(items->asked.size(), 1u);
}

TEST_F(RoomGateAction, ADoorWithoutASelectorJudgesByTheIconsPictureAndAnActionWithoutADoorStaysIdle)
{
    SceneItemActionHandler* backHandler = Item("BackDoor");
    GameObject* back = backHandler->gameObject()->parent();
    const IconParts icon = MakeIconParts(GameObject::Create("Icon", back), true, false);
    auto* backGate = back->AddComponent<HorizontalGate>();
    Action<SceneActionRoomGate>(backHandler, "EnterRoomState");
    auto* lost = Action<SceneActionRoomGate>(Item("Window"), "EnterRoomState");
    engine.Frame();
    EXPECT_EQ(backGate->directionSelector.Get(), icon.picture->gameObject());

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SceneActionRoomGate without a HorizontalGate EnterRoomState Window"));
    heroine->calls.clear();
    lost->ActionBegin();
    EXPECT_TRUE(heroine->calls.empty());
    EXPECT_EQ(lost->state, SceneActionRoomGate::State::NotStarted);
}

} // namespace
