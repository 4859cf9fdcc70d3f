// The move-to-point action: her walk as a tap on its point, once per focus.

#include "items/ActionWorld.h"
#include "items/WalkingHeroine.h"

#include "items/actions/SceneActionMoveToPoint.h"
#include "space/gates/LayerGate.h"

namespace {

// Checks the move-to-point action through what reaches the walker: a begin turns the action's goal
// point into one recorded tap, and the state blocks further taps until FinishItemFocus resets it.
// The fake walker sits on the heroine's own object, so a test begins the action directly and reads
// the taps without her having to arrive.
class MoveToPoint : public ActionWorld {
protected:
    MoveToPoint() { walker = heroine->gameObject()->AddComponent<FakeWalker>(); }
    FakeWalker* walker = nullptr;
};

TEST_F(MoveToPoint, ABeginIsATapOnItsPointOncePerFocusAndItMayBeLeftAtAnyTime)
{
    SceneItemActionHandler* handler = Item("Corridor");
    auto* move = Action<SceneActionMoveToPoint>(handler, "MoveState");
    GameObject* point = GameObject::Create("Point", move->gameObject());
    point->transform().SetPosition({6.3f, -1.8f, 0.0f});
    move->moveTowardsGoal = point;
    GameObject* lamp = GameObject::Create("Lamp");
    move->deactivate = {lamp};
    engine.Frame();
    EXPECT_FALSE(move->canUseInventory);
    EXPECT_TRUE(move->CanLeaveAction());

    move->ActionBegin();
    ASSERT_EQ(walker->taps.size(), 1u);
    // The tap takes the point's x and y and drops z, so {6.3, -1.8, 0} comes out as (6.3, -1.8).
    EXPECT_EQ(walker->taps[0].point, Vector2(6.3f, -1.8f));
    EXPECT_FALSE(walker->taps[0].doubleTap);
    EXPECT_TRUE(walker->taps[0].tileCenter);
    EXPECT_FALSE(lamp->activeSelf()) << "its changes are made at once";
    EXPECT_EQ(move->state, SceneActionMoveToPoint::MoveState::MovingStarted);
    EXPECT_TRUE(move->CanLeaveAction());

    // The state is still MovingStarted here, so this begin adds no tap. FinishItemFocus puts it
    // back to NotStarted, and the begin after that brings the count to 2.
    move->ActionBegin();
    EXPECT_EQ(walker->taps.size(), 1u) << "a second begin before focus is lost does nothing";
    move->FinishItemFocus();
    EXPECT_EQ(move->state, SceneActionMoveToPoint::MoveState::NotStarted);
    move->ActionBegin();
    EXPECT_EQ(walker->taps.size(), 2u) << "used again after the focus";
    EXPECT_TRUE(move->gameObject()->activeSelf()) << "it never deactivates itself";
}

TEST_F(MoveToPoint, ALayerDoorShowsTheVerticalArrowAndAnActionWithoutAPointWarnsAndStaysIdle)
{
    auto* plain = Action<SceneActionMoveToPoint>(Item("Corridor"), "MoveState");
    SceneItemActionHandler* doorHandler = Item("Door");
    // The gate goes on the item's own object, above the action, and that is enough to change the
    // icon. The plain action has no such gate among its parents and falls back to LookAt.
    doorHandler->gameObject()->parent()->AddComponent<ExitLayerGate>();
    auto* door = Action<SceneActionMoveToPoint>(doorHandler, "MoveState");
    plain->SetIconType();
    door->SetIconType();
    EXPECT_EQ(plain->iconType, SceneItemIcon::ActionIconType::LookAt);
    EXPECT_EQ(door->iconType, SceneItemIcon::ActionIconType::DobbeltArrowVertical);

    // The goal was not set on this action, so its begin ends in the warning with no tap and no
    // change of state. The message ends with the action's name and then the item's.
    plain->ActionBegin();
    EXPECT_TRUE(walker->taps.empty());
    EXPECT_EQ(plain->state, SceneActionMoveToPoint::MoveState::NotStarted);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SceneActionMoveToPoint without a moveTowardsGoal MoveState Corridor"));
}

} // namespace
