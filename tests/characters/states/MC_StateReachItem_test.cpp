/*
 * Tests the heroine's reach for an item, from the choice of the reach animation to the report back
 * to the action. ReachKindFor turns an action into an animation kind and a delay. The other tests
 * start a reach through mc, run frames and read the notes, which show that the changes come once
 * per reach and before the report. The last one asks whether a tap may break the reach off.
 */
#include "ItemStatesFixture.h"

#include "items/inventory/InventoryObject.h"
#include "items/actions/SceneActionMulti.h"
#include "items/actions/SceneActionPickUp.h"
#include "items/actions/SceneActionTimelineWait.h"

namespace {

using ReachItemTest = ItemStatesTest;

// NumOfAnimation is the answer when there is no reach to play, as for LookAt and for a plain
// SceneAction.
TEST_F(ReachItemTest, TheReachKindFollowsTheActionKind)
{
    GameObject* o = GameObject::Create("Kinds");
    auto* pickUp = o->AddComponent<SceneActionPickUp>();
    auto* multi = o->AddComponent<SceneActionMulti>();
    auto* wait = o->AddComponent<SceneActionTimelineWait>();
    auto* plain = o->AddComponent<SceneAction>();
    pickUp->animationDelay = 0.3f;
    multi->animationDelay = 0.2f;
    struct Case {
        std::function<void()> set;
        SceneAction* action;
        MC_Animation kind;
        float delay;
    };
    // Each lambda runs in the loop just before its check, not when the table is built. This
    // matters because several rows set the same object to different kinds.
    const Case cases[] = {
        {[&] { pickUp->pickUpAnimation = SceneActionPickUp::PickUpAnimation::PickUp; }, pickUp, MC_Animation::PickUp, 0.3f},
        {[&] { pickUp->pickUpAnimation = SceneActionPickUp::PickUpAnimation::Custom; }, pickUp, MC_Animation::Operate, 0.3f},
        {[&] { multi->actionAnim = ActionAnim::Touch; }, multi, MC_Animation::Touch, 0.2f},
        {[&] { multi->actionAnim = ActionAnim::Operate; }, multi, MC_Animation::Operate, 0.2f},
        {[&] { multi->actionAnim = ActionAnim::LookAt; }, multi, MC_Animation::NumOfAnimation, 0.2f},
        {[&] { wait->actionAnim = ActionAnim::Operate; }, wait, MC_Animation::Operate, 0.0f},
        {[] {}, plain, MC_Animation::NumOfAnimation, 0.0f},
    };
    for (const Case& c : cases) {
        c.set();
        // Starts at -1 so that a call which leaves the delay unwritten is caught, also where 0 is
        // expected.
        float delay = -1.0f;
        EXPECT_EQ(MC_StateReachItem::ReachKindFor(c.action, delay), c.kind) << c.action->TypeName();
        EXPECT_FLOAT_EQ(delay, c.delay) << c.action->TypeName();
    }
}

TEST_F(ReachItemTest, AnOperateRequestReachesTowardTheGoalAndReportsTheReachOnce)
{
    StandAt(0.0f, 1);
    // The goal is to her left while she faces right, so the reach has to turn her first. Its
    // height of 2.5 above the floor asks for the upward animation.
    const Vector2 goal{-0.5f, groundY + 2.5f}; // behind her, high
    auto* action = Action<Noting<SceneActionMulti>>(-0.5f, &goal);
    action->actionAnim = ActionAnim::Operate;
    mc->StartAction(action, ActionAnim::Operate, 0.0f);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::ItemOperate);
    EXPECT_EQ(reach->state, MC_StateReachItem::PickUpState::PickUpItem) << "she stood idle already";
    EXPECT_EQ(mc->GazeXDirection(), -1) << "she turns to the goal";
    Run(0.1f);
    EXPECT_EQ(Playing(), "Solenne_Operate_Center_Up") << "the goal lies on the tree's upper input";
    EXPECT_EQ(Playing(1), "none") << "one input, one track";

    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 4.0f));
    controller->MakeActionChanges(); // a late moment in her next state is not the reach's
    // The report comes while she is still in ItemOperate, unlike the look's, which comes after
    // StandIdle. It names ItemReach although the reach ran as ItemOperate.
    EXPECT_EQ(notes, (std::vector<std::string>{"changes ItemOperate", "done ItemReach ItemOperate"}));
}

TEST_F(ReachItemTest, ASecondActionMomentDoesNothingAndAnActionWithoutReachWaits)
{
    StandAt(0.0f, 1);
    auto* toucher = Action<Noting<SceneActionMulti>>(0.5f);
    toucher->actionAnim = ActionAnim::Touch;
    mc->TouchItem(toucher);
    Run(0.1f);
    // The first call stands for the animation's moment and makes the changes. The second, and
    // later the animation's own, must find them already made.
    controller->MakeActionChanges();
    controller->MakeActionChanges();
    EXPECT_EQ(Count("changes ItemReach"), 1);
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 4.0f));
    EXPECT_EQ(Count("changes ItemReach"), 1) << "the animation's own moment came after";

    notes.clear();
    // This action has no reach kind, so no animation plays that could end the state: after 3 s she
    // is still in ItemReach, idling, and nothing has been reported.
    mc->TouchItem(Action(0.5f));
    Run(3.0f);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::ItemReach);
    EXPECT_EQ(Playing(), "Solenne_Idle");
    EXPECT_TRUE(notes.empty());
}

TEST_F(ReachItemTest, APickUpTakesTheObjectAtTheReachMomentInsteadOfTheActionsOtherChanges)
{
    StandAt(0.0f, 1);
    auto* pickUp = Action<Noting<SceneActionPickUp>>(0.5f);
    auto* object = GameObject::Create("Key")->AddComponent<InventoryObject>();
    pickUp->inventoryObject = object;
    // Set by hand because the test starts at the reach itself, without the steps that lead up to
    // it.
    pickUp->state = SceneActionPickUp::PickUpState::MoveToPickUp; // begun: she reaches for it
    mc->TouchItem(pickUp);
    Run(0.1f);
    EXPECT_EQ(Playing(), "Solenne_Pickup_Center_Down");
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 4.0f));
    EXPECT_EQ(object->state, InventoryObject::State::InInventory);
    // There is no "changes" note: at the reach moment the object goes into the inventory and
    // MakeActionChanges is not called on the action.
    EXPECT_EQ(notes, std::vector<std::string>{"done ItemReach ItemReach"});
}

TEST_F(ReachItemTest, ATapBreaksTheReachOffOnlyWhileTheActionMayBeLeft)
{
    struct Case {
        SceneActionMulti::State actionState;
        MC_StateType after;
    };
    // An action that has not started may be left, so the tap sends her walking. Once it is waiting
    // for its changes, the same tap does nothing.
    const Case cases[] = {{SceneActionMulti::State::NotStarted, MC_StateType::StandMove},
                          {SceneActionMulti::State::BeforeActionChanges, MC_StateType::ItemReach}};
    for (const Case& c : cases) {
        StandAt(0.0f, 1);
        auto* action = Action<Noting<SceneActionMulti>>(0.5f);
        action->actionAnim = ActionAnim::Touch;
        action->state = c.actionState;
        mc->TouchItem(action);
        Run(0.1f);
        Tap(3, 2);
        Run(0.1f);
        EXPECT_EQ(controller->CurrentStateType(), c.after) << SceneActionMultiStateName(c.actionState);
        controller->ChangeStateTo(MC_StateType::StandIdle);
        // Her own place becomes her goal, so that the tapped tile cannot send her walking in the
        // next case.
        mc->SetMoveGoalToCurrentPos();
    }
}

} // namespace
