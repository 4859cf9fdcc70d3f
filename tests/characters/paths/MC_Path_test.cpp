/*
 * Checks MC_Path by itself, with way points added by hand instead of by the path finder.
 * currentStep counts from -1 before the start to the number of way points once the last is passed.
 * StartPath and ProgressToNextGoal move it and return the next way point, or the undefined vector
 * when there is none to give; the other queries only compare a tile or position with the list.
 */
#include "characters/paths/PathMapFixture.h"

#include "characters/MoveDirection.h"
#include "characters/paths/MC_Path.h"
#include "core/shared/Shared.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PathTest : public ::testing::Test {
protected:
    // One floor along row 1; the heroine walks along row 2.
    PathTest() : map({"........", "........", "........", "........", "========", "........"}) {}

    Engine engine;
    LogCapture log;
    PathMap map;
};

// With way points (3,2) and (6,2) the step runs -1, 0, 1, 2, and each refused call must leave it
// where it was.
TEST_F(PathTest, WayPointsAdvanceOnlyWhenHerTileIsOnThem)
{
    MC_Path path(map.Tile(6, 2), nullptr);
    path.AddGoal(map.Centre(3, 2));
    path.AddGoal(map.Centre(6, 2));

    EXPECT_EQ(path.GetCurrentGoal(), map.Centre(3, 2)) << "before the start: the first way point";
    EXPECT_TRUE(path.HasReachedCurrentGoal(map.Tile(0, 2))) << "before the start every tile counts as arrived";
    EXPECT_EQ(path.StartPath(), map.Centre(3, 2));
    EXPECT_EQ(path.currentStep, 0);
    EXPECT_EQ(path.StartPath(), Shared::Vector2UnDefined()) << "a started path does not restart";
    EXPECT_EQ(path.currentStep, 0);

    EXPECT_FALSE(path.HasReachedCurrentGoal(map.Tile(2, 2)));
    EXPECT_EQ(path.ProgressToNextGoal(map.Tile(2, 2)), Shared::Vector2UnDefined()) << "not there yet";
    EXPECT_EQ(path.currentStep, 0);
    EXPECT_TRUE(path.HasReachedCurrentGoal(map.Tile(3, 2)));
    EXPECT_EQ(path.ProgressToNextGoal(map.Tile(3, 2)), map.Centre(6, 2));
    EXPECT_EQ(path.currentStep, 1);

    EXPECT_TRUE(path.HasReachedEndTile(map.Tile(6, 2)));
    EXPECT_EQ(path.ProgressToNextGoal(map.Tile(6, 2)), Shared::Vector2UnDefined()) << "past the last way point";
    EXPECT_EQ(path.currentStep, 2);
    // The step is now 2 with only two way points, so there is no current one to compare with; the
    // answer is false and an error is logged.
    EXPECT_FALSE(path.HasReachedCurrentGoal(map.Tile(6, 2))) << "a step past the end reads as not arrived";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MC_Path.HasReachedCurrentGoal"));
}

TEST_F(PathTest, TheCommandPointsAtTheCurrentWayPoint)
{
    struct Case {
        const char* what;
        int column;
        int row;
        UserCommand expected;
    };
    // Way point (3, 2), end goal (6, 4).
    const Case cases[] = {
        {"right of the way point on its row", 5, 2, UserCommand::Left},
        {"left of it", 1, 2, UserCommand::Right},
        {"on it (equal x gives Right)", 3, 2, UserCommand::Right},
        {"below its row", 3, 1, UserCommand::Up},
        {"above its row", 0, 4, UserCommand::Down},
        {"on the end tile", 6, 4, UserCommand::None},
    };
    MC_Path path(map.Tile(6, 4), nullptr);
    path.AddGoal(map.Centre(3, 2));
    path.AddGoal(map.Centre(6, 4));
    // The path stays at its first way point throughout: GetUserCommand does not advance it, even
    // in the case where she stands on the point.
    path.StartPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UserCommandName(path.GetUserCommand(map.Tile(c.column, c.row))), UserCommandName(c.expected));
    }
}

// The limit lies between the two offsets tried, 0.09 and 0.11. The path is never started, so the
// end checks do not depend on currentStep.
TEST_F(PathTest, EndPositionIsReachedWithinATenthOfAUnit)
{
    MC_Path path(map.Tile(4, 2), nullptr);
    EXPECT_FALSE(path.HasReachedEndPosition(map.Centre(4, 2))) << "no way points";
    EXPECT_EQ(path.GetEndGoal(), Shared::Vector2UnDefined());
    path.AddGoal(map.Centre(4, 2));
    EXPECT_TRUE(path.HasReachedEndPosition(map.Centre(4, 2) + Vector2(0.09f, 0.0f)));
    EXPECT_FALSE(path.HasReachedEndPosition(map.Centre(4, 2) + Vector2(0.11f, 0.0f)));
    EXPECT_TRUE(path.IsFinalGoal(map.Tile(4, 2)));
    EXPECT_FALSE(path.IsFinalGoal(map.Tile(5, 2)));
}

} // namespace
