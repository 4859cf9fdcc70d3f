/*
 * Checks the request objects that ask for a movement state, and the way from a scene action to
 * such a request. The first tests build requests directly and read them back: the slope of a
 * stairs request comes from its tile, and the other requests show their defaults and text forms.
 * The last test goes through the controller instead: it registers noting states, starts an action
 * for each animation kind and reads the request that the current state was begun with.
 */
#include "HeroineFixture.h"

#include "characters/MC_StateParameters.h"
#include "items/actions/SceneAction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Requests = HeroineTest;

TEST_F(Requests, StairsRequestsTakeTheirSlopeFromTheFlight)
{
    struct Case {
        int downToUpXDir;
        bool atBottom;
        MoveDirection expected;
    };
    const Case cases[] = {
        {1, true, MoveDirection::SlopeUpRight},
        {1, false, MoveDirection::SlopeDownLeft},
        {-1, true, MoveDirection::SlopeUpLeft},
        {-1, false, MoveDirection::SlopeDownRight},
    };
    TileStairs* step = Step(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.downToUpXDir) + (c.atBottom ? " bottom" : " top"));
        step->downToUpXDir = c.downToUpXDir;
        // The direction passed in is the opposite of the tile's own, so a request that believed
        // its argument would fail. With downToUpXDir 1 the argument is -1, and at the bottom the
        // slope must still be SlopeUpRight.
        MC_ParametersStairs request(step, -c.downToUpXDir, c.atBottom);
        EXPECT_EQ(request.mcDirection, c.expected);
        EXPECT_EQ(request.state, MC_StateType::Stairs);
        EXPECT_FALSE(request.isOnStairs);
        EXPECT_EQ(request.MC_IsAtBottom(), c.atBottom);
        EXPECT_EQ(request.mcSteps.Get(), step);
    }
}

TEST_F(Requests, OnStairsRequestsKeepOnlyStairsTiles)
{
    TileStairs* step = Step(12);
    TileGround* floor = Ground(13);
    MC_ParametersStairs on(step, MoveDirection::SlopeUpLeft);
    EXPECT_EQ(on.mcSteps.Get(), step);
    EXPECT_TRUE(on.isOnStairs);
    EXPECT_EQ(on.state, MC_StateType::_stateCount);
    // A ground tile is accepted but leaves mcSteps empty, so a reader of mcSteps has to test it
    // before use.
    MC_ParametersStairs off(floor, MoveDirection::Right);
    EXPECT_FALSE(off.mcSteps);
    // A flight request on a tile that is no step does not fail; it counts as rising to the right.
    MC_ParametersStairs entering(floor, 1, true);
    EXPECT_FALSE(entering.mcSteps);
    EXPECT_EQ(entering.mcDirection, MoveDirection::SlopeUpRight);
}

TEST_F(Requests, TextFormsAndDefaults)
{
    MC_StateParameters base;
    EXPECT_EQ(base.ToString(), "state _stateCount");
    // The flag is part of the text only when it is set; the check above shows the state alone.
    base.shouldStopBeforeState = true;
    base.state = MC_StateType::Falling;
    EXPECT_EQ(base.ToString(), "state Falling shouldStopBeforeState True");

    MC_ParametersStairs stairs(Step(12), 1, true);
    stairs.lastStandMoveState = MC_MoveSpeedType::run;
    EXPECT_EQ(stairs.ToString(), "state Stairs start Stairs_12 mcIsAtBottom True lastStandMoveState run");

    MC_ParametersStop stop;
    EXPECT_TRUE(std::isinf(stop.stopPoint.x) && std::isinf(stop.stopPoint.y) && std::isinf(stop.stopPoint.z));
    EXPECT_FALSE(stop.runToStop);
    EXPECT_TRUE(stop.canLeave);
    EXPECT_FALSE(stop.onStopped);

    EXPECT_EQ(MC_ParametersStandMove().startSpeedType, MC_MoveSpeedType::walk);
    EXPECT_EQ(MC_ParametersStandMove(MC_MoveSpeedType::run).state, MC_StateType::StandMove);
}

TEST_F(Requests, ActionsAskForTheStateOfTheirAnimationKind)
{
    GameObject* actionObject = GameObject::Create("Action");
    auto* action = static_cast<SceneAction*>(actionObject->AttachComponent(std::make_unique<SceneAction>(), false));
    struct Case {
        ActionAnim anim;
        MC_StateType state;
    };
    const Case cases[] = {
        {ActionAnim::LookAt, MC_StateType::ItemLookAt}, {ActionAnim::Touch, MC_StateType::ItemReach},
        {ActionAnim::Operate, MC_StateType::ItemOperate}, {ActionAnim::Custom, MC_StateType::Custom},
        {ActionAnim::None, MC_StateType::StopAtPoint},
    };
    State(MC_StateType::StandIdle);
    NotingState* reach = State(MC_StateType::ItemReach);
    // One state object now fills two slots, ItemReach and ItemOperate. The object no longer tells
    // which of them was asked for, so the checks compare CurrentStateType too.
    controller->SetStateSlot(MC_StateType::ItemOperate, reach);
    State(MC_StateType::ItemLookAt);
    State(MC_StateType::Custom);
    NotingState* stop = State(MC_StateType::StopAtPoint);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anim));
        controller->ChangeStateTo(MC_StateType::StandIdle);
        mc->StartAction(action, c.anim, 0.4f);
        EXPECT_EQ(controller->CurrentStateType(), c.state);
        auto* state = static_cast<NotingState*>(controller->GetCurrentState());
        // The cast gives null for a request of any other type, and the ASSERT then ends the test
        // before the request is dereferenced.
        auto* request = dynamic_cast<MC_ParametersActionItem*>(state->begunWith.get());
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->itemAction.Get(), action);
        EXPECT_FLOAT_EQ(request->animationDelay, 0.4f);
    }
    EXPECT_EQ(controller->GetCurrentState(), stop);
    controller->ChangeStateTo(MC_StateType::StandIdle);
    // A value outside the listed kinds starts no state, so the heroine stays in the StandIdle set
    // just before.
    mc->StartAction(action, static_cast<ActionAnim>(9), 0.0f);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StandIdle);
    mc->OperateItem(action);
    EXPECT_EQ(controller->GetCurrentState(), reach);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::ItemOperate);
}

} // namespace
