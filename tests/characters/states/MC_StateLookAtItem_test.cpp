/*
 * Checks which look animation the heroine plays for an item and when the action hears of it. A
 * look turns her to the goal or to the authored side, makes the action's changes after a wait, and
 * ends in StandIdle before the action is told that it is done.
 */
#include "ItemStatesFixture.h"

namespace {

using LookAtItemTest = ItemStatesTest;

TEST_F(LookAtItemTest, TheGoalHeightAgainstHerEyesChoosesTheLook)
{
    struct Case {
        float goalAboveEyes;
        const char* look;
    };
    // The cases lie on both sides of each border: 0.3 above or below her eyes still gives the
    // level look, 0.5 gives up or down.
    const Case cases[] = {{0.5f, "Solenne_LookUpStandRight"}, {0.3f, "Solenne_LookRightStandRight"},
                          {-0.3f, "Solenne_LookRightStandRight"}, {-0.5f, "Solenne_LookDownStandRight"}};
    StandAt(0.0f, 1);
    for (const Case& c : cases) {
        const Vector2 goal{1.0f, mc->EyePosition().y + c.goalAboveEyes};
        mc->LookAtItem(Action(1.0f, &goal));
        EXPECT_EQ(controller->CurrentStateType(), MC_StateType::ItemLookAt);
        EXPECT_EQ(Playing(), c.look) << c.goalAboveEyes;
        controller->ChangeStateTo(MC_StateType::StandIdle);
        Run(0.5f);
    }
}

TEST_F(LookAtItemTest, TheChangesComeAtFourTenthsAndTheStandingBeforeTheReport)
{
    StandAt(0.0f, -1);
    const Vector2 goal{1.0f, mc->EyePosition().y}; // behind her eyes: she turns
    mc->LookAtItem(Action(1.0f, &goal));
    EXPECT_EQ(mc->GazeXDirection(), 1);
    // 21 frames make 0.35 s, before the changes; 6 more make 0.45 s, after them.
    Run(0.35f);
    EXPECT_TRUE(notes.empty());
    Run(0.1f);
    EXPECT_EQ(notes, std::vector<std::string>{"changes ItemLookAt"});
    Tap(3, 2); // the look made her own place her goal: she keeps looking
    Run(0.1f);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::ItemLookAt);
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 3.0f));
    EXPECT_EQ(notes, (std::vector<std::string>{"changes ItemLookAt", "done ItemLookAt StandIdle"}));
}

TEST_F(LookAtItemTest, ALookShorterThanItsWaitMakesTheChangesOnceAtItsEnd)
{
    // The wait of 5 s outlasts the look, so its end has to make the changes.
    look->actionDoneTime = 5.0f;
    StandAt(0.0f, 1);
    auto* action = Action(0.0f);
    action->viewDirection = LookDirection::Left; // no goal: the authored facing
    mc->LookAtItem(action);
    EXPECT_EQ(mc->GazeXDirection(), -1);
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 3.0f));
    // Runs past the 5 s wait, to show that it does not make the changes a second time.
    Run(5.0f);
    EXPECT_EQ(notes, (std::vector<std::string>{"changes ItemLookAt", "done ItemLookAt StandIdle"}));
}

} // namespace
