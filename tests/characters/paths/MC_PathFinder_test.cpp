/*
 * Checks the way points that MC_PathFinder computes between two cells, and which flight it picks
 * when a floor has two. A path is a list of cell centres: the landing where she enters a flight,
 * the landing where she leaves it, and the end goal, with points she does not need left out. A
 * single path covers one flight at most, so a far goal ends at the far end of the next floor.
 * MC_PathWrapper is tried on the two outcomes that leave nothing to walk: already there, and
 * unreachable.
 */
#include "characters/paths/PathMapFixture.h"

#include "characters/MC_MoveGoal.h"
#include "characters/paths/MC_Path.h"
#include "characters/paths/MC_PathFinder.h"
#include "characters/paths/MC_PathWrapper.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>; // column, row

// Two floors joined by a flight rising right (F1), the upper floor joined to a third by a second
// flight rising right (F2), and a floor of its own high up on the left:
//   A: row 1, columns 0..7      F1: (8,2) (9,3) (10,4)     B: row 4, columns 11..15
//   F2: (16,5) (17,6) (18,7)    C: row 7, columns 19..23   D: row 9, columns 2..5, edges at both ends
// The heroine occupies the air cell one row above the tile she stands on.
const std::vector<std::string> kFinderPlan = {
    "........................", // 11
    "........................", // 10
    "..[==]..................", // 9
    "........................", // 8
    "................../=====", // 7
    "................./......", // 6
    "................/.......", // 5
    "........../=====........", // 4
    "........./..............", // 3
    "......../...............", // 2
    "========................", // 1
    "........................", // 0
};

class PathFinderTest : public ::testing::Test {
protected:
    PathFinderTest() : map(kFinderPlan) {}

    // A goal needs both its tile and its position; the position is the tile's centre, so expected
    // way points can be built from cells too.
    MC_MoveGoal GoalAt(Cell cell)
    {
        MC_MoveGoal goal(nullptr);
        goal.tile = map.Tile(cell.first, cell.second);
        goal.SetGoalPosition(map.Centre(cell.first, cell.second));
        return goal;
    }

    // An empty result means the calculation failed; a path without way points means there is
    // nothing to walk.
    std::optional<MC_Path> Calculate(Cell from, Cell to, bool onStairs = false)
    {
        return finder.CalculatePath(map.Tile(from.first, from.second), GoalAt(to), onStairs);
    }

    // Comparing text makes a failed expectation print readable points; the stream's default
    // precision rounds each coordinate to six significant digits.
    std::string Describe(const std::vector<Vector2>& points)
    {
        std::ostringstream out;
        for (Vector2 p : points) out << "(" << p.x << ", " << p.y << ") ";
        return out.str();
    }

    Engine engine;
    LogCapture log;
    PathMap map;
    MC_PathFinder finder;
};

// All cases run on the same finder, so a result must not depend on the path calculated before it.
TEST_F(PathFinderTest, WayPointsRunOverAtMostOneFlight)
{
    struct Case {
        const char* what;
        Cell from;
        Cell to;
        bool onStairs;
        std::vector<Cell> wayPoints;
    };
    // The landings are the cells above the floor tiles next to a flight: (7,2) at the foot of F1
    // and (11,5) at its top. From (2,2) to (13,5) the path is therefore (7,2), (11,5), (13,5). For
    // the goal (21,8) the first two points are the same, but the last is (15,5), the right end of
    // floor B, from where F2 would need a path of its own.
    const Case cases[] = {
        {"a tap past her floor's right end stops at the end tile of her row", {3, 10}, {9, 10}, false, {{5, 10}}},
        {"a tap past her floor's left end stops at its left end tile", {4, 10}, {0, 10}, false, {{2, 10}}},
        {"a tap on the upper floor: bottom landing, top landing, end", {2, 2}, {13, 5}, false,
         {{7, 2}, {11, 5}, {13, 5}}},
        {"standing on the bottom landing leaves the entry out", {7, 2}, {13, 5}, false, {{11, 5}, {13, 5}}},
        {"a tap on the top landing leaves the exit out", {2, 2}, {11, 5}, false, {{7, 2}, {11, 5}}},
        {"a goal two flights away ends after the first flight, at the upper floor's end", {2, 2}, {21, 8}, false,
         {{7, 2}, {11, 5}, {15, 5}}},
        {"a tap on the steps from the bottom goes to the top landing", {7, 2}, {9, 3}, false, {{11, 5}}},
        {"a tap on the steps from the top goes to the bottom landing", {11, 5}, {9, 3}, false, {{7, 2}}},
        {"from the middle floor down: the flight going down is chosen", {13, 5}, {3, 2}, false,
         {{11, 5}, {7, 2}, {3, 2}}},
        {"from the middle floor up: the flight going up is chosen", {13, 5}, {21, 8}, false,
         {{15, 5}, {19, 8}, {21, 8}}},
        {"on the steps, going down: the bottom landing, then the goal", {9, 4}, {3, 2}, true, {{7, 2}, {3, 2}}},
        {"on the top step, a goal at her level: the top landing first", {10, 5}, {13, 5}, true, {{11, 5}, {13, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<MC_Path> path = Calculate(c.from, c.to, c.onStairs);
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(path.has_value());
        std::vector<Vector2> expected;
        for (Cell cell : c.wayPoints) expected.push_back(map.Centre(cell.first, cell.second));
        EXPECT_EQ(Describe(path->goals), Describe(expected));
        // The goal tile stays the tapped one even where the way points end earlier: a tap on
        // (9,10) walks to (5,10) but keeps (9,10) here.
        EXPECT_EQ(path->goalTile.Get(), map.Tile(c.to.first, c.to.second));
        // A step of -1 marks a path that is calculated but not yet started.
        EXPECT_EQ(path->currentStep, -1);
    }
}

TEST_F(PathFinderTest, ATapOnHerOwnTileMakesNoPath)
{
    const std::optional<MC_Path> path = Calculate({3, 10}, {3, 10});
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(path->goals.empty());
    EXPECT_FALSE(path->stairs);

    // The wrapper reports no new path and no valid path, yet says the end tile is reached; that
    // last answer separates "already there" from a failure.
    MC_PathWrapper wrapper;
    EXPECT_FALSE(wrapper.CreateNewPath(map.Tile(3, 10), GoalAt({3, 10}), false));
    EXPECT_FALSE(wrapper.IsPathValid());
    EXPECT_TRUE(wrapper.HasReachedEndTile(map.Tile(3, 10)));
}

TEST_F(PathFinderTest, UnreachableGoalsGiveNoPathWithAnError)
{
    struct Case {
        const char* what;
        Cell from;
        Cell to;
        bool onStairs;
        const char* error;
    };
    // Cell (4,6) has no floor below it, so there is no group whose flights could lead to another
    // level. In the second case the goal lies on her own floor, but the stairs flag makes the
    // finder look for a step first, and it fails there. Each expected text stops before the number
    // in the tile's name.
    const Case cases[] = {
        {"in mid-air, a goal on another level", {4, 6}, {3, 2}, false, "Stairs should not be null. mcAirTile Air_"},
        {"the stairs state with no step near her", {3, 10}, {4, 10}, true,
         "Cannot calculate path. Could not find the stairs. mcStandOnTile Ground_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this an error logged by the previous case could satisfy the check.
        log.Clear();
        EXPECT_FALSE(Calculate(c.from, c.to, c.onStairs).has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }

    MC_PathWrapper wrapper;
    EXPECT_FALSE(wrapper.CreateNewPath(map.Tile(4, 6), GoalAt({3, 2}), false));
    EXPECT_FALSE(wrapper.path.has_value());
}

TEST_F(PathFinderTest, HorizontalEndGoalWithoutAGroupKeepsTheTappedX)
{
    // Without a floor group there are no ends to clamp to: x comes from the tapped cell (9,6) and
    // y from her own (3,10). With her floor known, a tap at column 9 ends at column 5.
    const Vector2 goal = finder.FindHorizontalEndGoal(map.Tile(3, 10), map.Tile(9, 6), nullptr);
    EXPECT_EQ(goal, Vector2(map.Centre(9, 6).x, map.Centre(3, 10).y));
}

TEST_F(PathFinderTest, LogsItsProgressUnderPath)
{
    ASSERT_TRUE(Calculate({2, 2}, {13, 5}).has_value());
    EXPECT_TRUE(log.Contains("CalculatePath touchTile "));
    EXPECT_TRUE(log.Contains("Stairs found StairGroup_"));
    EXPECT_TRUE(log.Contains("Touched is left of stairs") || log.Contains("touch is right of stairs"));
    bool underPath = false;
    // rfind with position 0 tests for a prefix. Every matching line overwrites the flag, so the
    // last one decides, and with no match it stays false.
    for (const LogLine& line : log.lines())
        if (line.text.rfind("endGoal ", 0) == 0) underPath = line.filter == "Path";
    EXPECT_TRUE(underPath);
}

// Her floor with two flights: the choice goes by the tap. The flights are named after their bottom
// steps, (3,2) "StairGroup_35" rising right and (12,2) "StairGroup_44" rising left.
TEST(PathFinderTwoFlights, TheTapChoosesTheFlight)
{
    struct Case {
        const char* what;
        Cell tap;
        const char* flight;
    };
    struct Plan {
        const char* what;
        std::vector<std::string> rows;
        Cell heroine;
        std::vector<Case> cases;
    };
    // In the first plan the upper floors cover columns 6 to 7 and 8 to 9, and the tap must lie
    // above one of them. In the second her floor ends at column 9 and the tap's x is compared with
    // that end: 14 is right of it, 1 is left of it, and 9 is neither, so no flight is chosen.
    const Plan plans[] = {
        {"both rise from her floor, to two upper floors",
         {"................", "................", "................", "...../=][=\\.....", "..../......\\....",
          ".../........\\...", "================", "................"},
         {1, 2},
         {{"above the left upper floor", {7, 5}, "StairGroup_35"},
          {"above the right upper floor", {9, 5}, "StairGroup_44"},
          {"above no upper floor: no flight", {14, 7}, "none"}}},
        {"both go down from her floor",
         {"................", "................", "................", "...../====\\.....", "..../......\\....",
          ".../........\\...", "===..........===", "................"},
         {7, 5},
         {{"right of her floor's right end", {14, 2}, "StairGroup_44"},
          {"left of it", {1, 2}, "StairGroup_35"},
          {"exactly at its x: no flight", {9, 1}, "none"}}},
    };
    for (const Plan& plan : plans) {
        SCOPED_TRACE(plan.what);
        // Each plan gets a fresh engine, created before its map and destroyed after it, so no
        // tiles or groups carry over.
        Engine engine;
        LogCapture log;
        PathMap map(plan.rows);
        MC_PathFinder finder;
        // The plan gives the cell she occupies; the floor tile is one row lower.
        auto* floor = map.Group<GroundGroupScript>(plan.heroine.first, plan.heroine.second - 1);
        ASSERT_NE(floor, nullptr);
        const std::vector<StairGroupScript*> flights = floor->FindStairsConnectedToFloor();
        // Both entries are indexed below, so any other count has to end the test here.
        ASSERT_EQ(flights.size(), 2u);
        for (const Case& c : plan.cases) {
            SCOPED_TRACE(c.what);
            TileScript* tap = map.Tile(c.tap.first, c.tap.second);
            // ChooseStairGroup is called without CalculatePath here, so the test fills in the end
            // goal itself.
            finder.endGoal = map.Centre(c.tap.first, c.tap.second);
            StairGroupScript* chosen = finder.ChooseStairGroup(flights[0], flights[1], floor, nullptr, tap);
            EXPECT_EQ(chosen ? chosen->name() : std::string("none"), c.flight);
        }
    }
}

// A flight rising right over a floor that runs on under it (both bottom connectors are floor).
TEST(PathFinderOverAFloor, ATapUnderTheFlightStaysOnTheFloorBelowIt)
{
    Engine engine;
    LogCapture log;
    // Row 1 is floor across all 16 columns, so the cells under the steps can be walked on as well.
    PathMap map({"................", "................", "................", "........../=====",
                 "........./......", "......../.......", "================", "................"});
    MC_PathFinder finder;
    struct Case {
        const char* what;
        Cell tap;
        std::vector<Cell> wayPoints;
    };
    // At column 10 the step is in row 4 and the tap in row 2, so she stays on her floor and needs
    // one way point. The tap on (9,3) hits a step and takes the flight from (7,2) to (11,5).
    const Case cases[] = {
        {"well below the slope: the floor under the flight, at her row", {10, 2}, {{10, 2}}},
        {"on the steps: the top landing", {9, 3}, {{7, 2}, {11, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MC_MoveGoal goal(nullptr);
        goal.tile = map.Tile(c.tap.first, c.tap.second);
        goal.SetGoalPosition(map.Centre(c.tap.first, c.tap.second));
        const std::optional<MC_Path> path = finder.CalculatePath(map.Tile(2, 2), goal, false);
        ASSERT_TRUE(path.has_value());
        std::vector<Vector2> expected;
        for (Cell cell : c.wayPoints) expected.push_back(map.Centre(cell.first, cell.second));
        EXPECT_EQ(path->goals, expected);
    }
}

} // namespace
