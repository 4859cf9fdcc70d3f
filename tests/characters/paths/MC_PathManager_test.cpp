/*
 * Drives MC_PathManager as a game would: a tap sets the move goal, then UpdatePath is called with
 * the heroine's state and returns the command for her current cell. The manager creates the path
 * on demand and moves through its way points over successive calls, so the order of cells and
 * calls within a test matters. The heroine does not walk; the tests place her on a cell before
 * asking. A last test covers MoveTargetPointer, which shows itself only for its own type of
 * request.
 */
#include "characters/paths/PathMapFixture.h"

#include "characters/paths/MC_PathManager.h"
#include "characters/paths/MoveTargetPointer.h"
#include "flow/layer/GameLayerController.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A floor (row 1, columns 0..7), a flight rising right (8,2) (9,3) (10,4) and an upper floor (row
// 4, columns 11..15).
const std::vector<std::string> kManagerPlan = {
    "................", "................", "................", "................",
    "................", "................", "................", "........../=====",
    "........./......", "......../.......", "========........", "................",
};

class PathManagerTest : public ::testing::Test {
protected:
    // Controller and heroine are taken from world, so world must be declared before them, and map
    // before world.
    PathManagerTest() : map(kManagerPlan), world(map), controller(world.controller), heroine(world.heroine)
    {
        manager = heroine->TabToMoveAnalyser();
    }

    void PutHerOn(int column, int row) { world.PutHerOn(column, row); }
    // Only sets the goal at the centre of the cell; a path appears with the next UpdatePath.
    void Tap(int column, int row)
    {
        const Vector2 c = map.Centre(column, row);
        manager->UpdateMoveGoal(Vector3(c.x, c.y, 0.0f), true);
    }

    Engine engine;
    LogCapture log;
    PathMap map;
    HeroineOnPlan world;
    GameLayerController* controller = nullptr;
    MC_Script* heroine = nullptr;
    MC_PathManager* manager = nullptr;
};

TEST_F(PathManagerTest, AWalkUpTheFlightCommandByCommand)
{
    PutHerOn(2, 2);
    Tap(13, 5);
    struct Step {
        const char* what;
        MC_StateType state;
        int column;
        int row;
        UserCommand expected;
    };
    // One path serves all rows, so they must stay in this order. Its way points are (7,2), (11,5)
    // and (13,5). At (7,2) the next point lies three rows higher, which turns Right into Up; at
    // (11,5) the last one is on her row, which turns Up into Right.
    const Step steps[] = {
        {"standing: the path starts towards the bottom landing", MC_StateType::StandIdle, 2, 2, UserCommand::Right},
        {"walking, not there yet: keep going", MC_StateType::StandMove, 5, 2, UserCommand::Right},
        {"on the bottom landing: up the flight", MC_StateType::StandMove, 7, 2, UserCommand::Up},
        {"on the steps: keep going up", MC_StateType::Stairs, 9, 4, UserCommand::Up},
        {"on the top landing: along the upper floor", MC_StateType::Stairs, 11, 5, UserCommand::Right},
        {"at the end goal: nothing more to do", MC_StateType::StandMove, 13, 5, UserCommand::None},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        PutHerOn(s.column, s.row);
        // Compares names so that a failure shows the commands as words.
        EXPECT_EQ(UserCommandName(manager->UpdatePath(s.state)), UserCommandName(s.expected));
    }
    // Arriving does not clear the goal.
    EXPECT_EQ(manager->MoveGoal().GoalPosition(), map.Centre(13, 5));
}

TEST_F(PathManagerTest, ATapKeepsThePathOnlyForItsOwnTile)
{
    PutHerOn(2, 2);
    Tap(13, 5);
    ASSERT_EQ(manager->UpdatePath(MC_StateType::StandIdle), UserCommand::Right);
    PutHerOn(7, 2);
    ASSERT_EQ(manager->UpdatePath(MC_StateType::StandMove), UserCommand::Up);

    // She has passed the first way point, so the step went from 0 to 1; a path built anew would
    // not be at that step.
    Tap(13, 5);
    ASSERT_TRUE(manager->pathMoveController.path.has_value());
    EXPECT_EQ(manager->pathMoveController.path->currentStep, 1) << "the same tile keeps the path and its progress";

    Tap(14, 5);
    EXPECT_FALSE(manager->pathMoveController.path.has_value()) << "another tile drops it";
    // From the bottom landing the new path leaves the entry out and starts with the top landing
    // (11,5), three rows up, hence Up at once.
    EXPECT_EQ(manager->UpdatePath(MC_StateType::StandMove), UserCommand::Up) << "a new path from where she is";
}

TEST_F(PathManagerTest, NoCommandWithoutAGoalOrOnHerOwnTile)
{
    PutHerOn(3, 2);
    EXPECT_EQ(manager->UpdatePath(MC_StateType::StandIdle), UserCommand::None) << "no move goal";
    Tap(3, 2);
    EXPECT_EQ(manager->UpdatePath(MC_StateType::StandIdle), UserCommand::None);
    EXPECT_FALSE(manager->pathMoveController.path.has_value());
    EXPECT_EQ(manager->mcMoveDir, MoveDirection::None);

    Tap(6, 2);
    // The shift only holds back the command: the goal survives, and the same call answers Right
    // once the flag is cleared.
    controller->gameLayerShiftInProgress = true;
    EXPECT_EQ(manager->UpdatePath(MC_StateType::StandIdle), UserCommand::None) << "during a layer change";
    controller->gameLayerShiftInProgress = false;
    EXPECT_EQ(manager->UpdatePath(MC_StateType::StandIdle), UserCommand::Right);

    manager->Reset();
    EXPECT_FALSE(manager->MoveGoal().DoesGoalExist());
    EXPECT_FALSE(manager->pathMoveController.path.has_value());
}

// The goal is left of her on the same row, which by position alone gives Left. In the Stairs state
// that is replaced by Down, and the stored move direction must follow the changed command.
TEST_F(PathManagerTest, OnTheBottomStepAHorizontalFirstCommandBecomesDown)
{
    PutHerOn(8, 2);
    Tap(3, 2);
    EXPECT_EQ(UserCommandName(manager->UpdatePath(MC_StateType::Stairs)), UserCommandName(UserCommand::Down));
    EXPECT_TRUE(log.Contains("pathCommand changed to Down StairGroup_"));
    EXPECT_EQ(manager->mcMoveDir, MoveDirection::Down);
}

TEST(MoveTargetPointerTest, ShowsOnlyForRequestsOfItsOwnType)
{
    Engine engine;
    GameObject* object = GameObject::Create("MoveTargetPointer");
    auto* pointer = object->AddComponent<MoveTargetPointer>();
    // Starts hidden, so being active later can only come from ShowAtPosition.
    object->SetActive(false);

    pointer->ShowAtPosition(Vector2(1.0f, 2.0f), MoveTargetPointer::ShowType::SolenneMoveTarget, 5.0f);
    EXPECT_FALSE(object->activeSelf()) << "an authored UserTap pointer ignores path following";

    pointer->type = MoveTargetPointer::ShowType::SolenneMoveTarget;
    pointer->ShowAtPosition(Vector2(1.0f, 2.0f), MoveTargetPointer::ShowType::SolenneMoveTarget, 5.0f);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(object->transform().position(), Vector3(1.0f, 2.0f, 0.0f)) << "z is not taken from the request";
    pointer->AnimationsDone();
    EXPECT_FALSE(object->activeSelf());
}

} // namespace
