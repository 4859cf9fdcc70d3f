/*
 * Pins down how a move goal is stored, measured and reshaped. A goal is a point plus the tile
 * found for it, and directions are measured from the heroine's camera point unless a position is
 * passed in. The tests place her on a grid of 1.2 wide cells numbered row * 10 + column, then
 * compare directions, snapped centres and projections with worked positions.
 */
#include "HeroineFixture.h"

#include "characters/MC_MoveGoal.h"
#include "core/shared/Shared.h"

#include <gtest/gtest.h>

namespace {

using MoveGoal = HeroineTest;

TEST_F(MoveGoal, OnlyTheUndefinedPointMeansNoGoal)
{
    MC_MoveGoal goal(mc);
    EXPECT_FALSE(goal.DoesGoalExist());
    // The origin is a valid goal, so a zero vector must not be used to mean "empty".
    goal.SetGoalPosition({0, 0});
    EXPECT_TRUE(goal.DoesGoalExist());
    goal.SetGoalPosition(Shared::Vector2UnDefined());
    EXPECT_FALSE(goal.DoesGoalExist());
}

TEST_F(MoveGoal, DirectionsHaveStrictDeadZonesFromHerReferencePoint)
{
    mc->SetPosition({0, -1.1f, 0}); // her camera point is at the origin
    MC_MoveGoal goal(mc);
    struct Case {
        Vector2 goal;
        MoveDirection horizontal, vertical, found;
        bool reached;
    };
    // Horizontal distance must exceed 0.5 and vertical 0.6 before a direction is given. The larger
    // distance picks the axis, and the tie at (1, -1) goes to the vertical one. Reaching is judged
    // apart from direction: 0.51 still gives Right yet counts as reached, and so does a goal 4
    // below her that is 0.3 to the side.
    const Case cases[] = {
        {{0.5f, 0.0f}, MoveDirection::None, MoveDirection::None, MoveDirection::None, true},
        {{0.51f, 0.0f}, MoveDirection::Right, MoveDirection::None, MoveDirection::Right, true},
        {{-2.0f, 0.3f}, MoveDirection::Left, MoveDirection::None, MoveDirection::Left, false},
        {{0.0f, 0.6f}, MoveDirection::None, MoveDirection::None, MoveDirection::None, true},
        {{0.0f, 0.61f}, MoveDirection::None, MoveDirection::Up, MoveDirection::Up, true},
        {{0.3f, -4.0f}, MoveDirection::None, MoveDirection::Down, MoveDirection::Down, true},
        {{1.0f, -1.0f}, MoveDirection::Right, MoveDirection::Down, MoveDirection::Down, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.goal.x) + "," + std::to_string(c.goal.y));
        goal.SetGoalPosition(c.goal);
        EXPECT_EQ(goal.GetHorizontalDirection(), c.horizontal);
        EXPECT_EQ(goal.GetVerticalDirection(), c.vertical);
        EXPECT_EQ(goal.FindDirectionFromMC(), c.found);
        EXPECT_EQ(goal.MCHasReachedGoal(), c.reached);
    }
    goal.Reset();
    EXPECT_EQ(goal.GetHorizontalDirection(), MoveDirection::None);
    EXPECT_EQ(goal.FindDirectionFromMC(), MoveDirection::None);
}

TEST_F(MoveGoal, ThePassedPositionMeasuresButHerOwnChoosesTheAxis)
{
    mc->SetPosition({0, -1.1f, 0});
    MC_MoveGoal goal(mc);
    goal.SetGoalPosition({3.0f, 1.0f}); // horizontal from her
    // From her own point the goal is 3 across and 1 up, which fixes the horizontal axis. The
    // passed point is 0 away on that axis, so the 6 units of height are ignored.
    EXPECT_EQ(goal.FindDirectionFromMC({3.0f, -5.0f}), MoveDirection::None);
    EXPECT_EQ(goal.FindDirectionFromMC({1.0f, 1.0f}), MoveDirection::Right);
}

TEST_F(MoveGoal, TapsSetTheTileAndThePointOrTheTileCentre)
{
    TileGround* floor = Ground(12);
    MC_MoveGoal goal(mc);
    goal.UpdateMoveGoal({-2.9f, -1.5f});
    EXPECT_EQ(goal.tile.Get(), floor);
    EXPECT_EQ(goal.GoalPosition(), Vector2(-2.9f, -1.5f));
    goal.UpdateMoveGoalToTileCenter({-2.9f, -1.5f});
    // Cell 12 is column 2, row 1: x = 1.2 * 2 - 5.4 = -3.0 and y = 1.2 * 1 - 3.0 = -1.8.
    EXPECT_EQ(goal.GoalPosition(), Vector2(-3.0f, -1.8f));
    // Off the map the tile is the map's outside tile, the point stays the tapped one.
    goal.UpdateMoveGoal({0.0f, 20.0f});
    EXPECT_EQ(goal.tile->gameObject(), outside);
    EXPECT_EQ(goal.GoalPosition(), Vector2(0.0f, 20.0f));
    goal.Reset();
    EXPECT_FALSE(goal.DoesGoalExist());
    // Reset clears the point but leaves the tile, so the tile can't tell whether a goal exists.
    EXPECT_EQ(goal.tile->gameObject(), outside);
}

TEST_F(MoveGoal, ANewLayerKeepsThePlaceAndFindsItsTile)
{
    MC_MoveGoal goal(mc);
    goal.UpdateForNewGameLayer(guide);
    EXPECT_FALSE(goal.tile);
    goal.UpdateMoveGoal({-2.9f, -1.5f}); // an air tile of cell 12
    TileScript* airTile = goal.tile.Get();
    ASSERT_NE(airTile, nullptr);
    TileGround* floor = Ground(12); // the "other" layer now has ground there
    goal.UpdateForNewGameLayer(guide);
    EXPECT_EQ(goal.tile.Get(), floor);
    EXPECT_EQ(goal.GoalPosition(), Vector2(-2.9f, -1.5f));
}

TEST_F(MoveGoal, ProjectionsKeepOneAxisOfTheGoal)
{
    Ground(2);
    PlaceInCell(2, 1); // her tile: 12
    mc->UpdateCurrentTile();
    MC_MoveGoal goal(mc);
    goal.UpdateMoveGoal({1.0f, 1.0f}); // cell 35
    goal.ProjectTouchPointToHorizontalDir();
    // The goal's column centre (0.6) is joined with the height of her row (-1.8); the vertical
    // projection does the reverse, with her column -3.0 and the goal's row 0.6.
    EXPECT_EQ(goal.GoalPosition(), Vector2(0.6f, -1.8f));
    goal.UpdateMoveGoal({1.0f, 1.0f});
    goal.ProjectTouchPointToVerticalDir();
    EXPECT_EQ(goal.GoalPosition(), Vector2(-3.0f, 0.6f));
    // In her own row the horizontal projection leaves the goal alone.
    goal.UpdateMoveGoal({1.0f, -1.5f});
    goal.ProjectTouchPointToHorizontalDir();
    // The point is not snapped either: x stays 1.0 instead of becoming the column centre 0.6.
    EXPECT_EQ(goal.GoalPosition(), Vector2(1.0f, -1.5f));
}

} // namespace
