/*
 * Drops the heroine at chosen cells of a small plan and checks where her fall ends. A test sets
 * her feet with Place, runs frames until she stands idle, then compares her position with row 2,
 * the row above the floor. A fall that leaves the plan must log an error and put her on ground,
 * while one that enters from above must land normally.
 */
#include "StatesFixture.h"

namespace {

// A floor at the left, nothing under the columns at the right.
const std::vector<std::string> kFallingPlan = {
    "..........", "..........", "..........", "..........", "[====]....", "..........",
};

class FallingTest : public HeroineStatesTest {
protected:
    FallingTest() : HeroineStatesTest(kFallingPlan) {}
};

TEST_F(FallingTest, AFallThatLeavesTheMapIsLoggedAndEndsOnTheNearestGround)
{
    Place(8, 4);
    Run(kStep);
    ASSERT_EQ(controller->CurrentStateType(), MC_StateType::Falling);
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 8.0f)) << "no fall for ever";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Falling left the tile map; set on the nearest ground Ground_"));
    // The nearest column with ground is column 5, the floor's right end; she stands on it.
    EXPECT_NEAR(Position().x, map.Centre(5, 2).x, 1e-4f);
    EXPECT_NEAR(Position().y, map.Centre(5, 2).y - 0.6f, 1e-4f);
}

TEST_F(FallingTest, AStartBesideTheMapIsLeavingItAndEndsOnTheNearestGround)
{
    Place(11, 4); // a column right of the map's last
    // The limit is 1 s, against 8 s in the test above: beside the map there is no long fall to
    // wait for.
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 1.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Falling left the tile map; set on the nearest ground Ground_"));
    EXPECT_NEAR(Position().x, map.Centre(5, 2).x, 1e-4f) << "the floor's right end, nearest to her side of the map";
    EXPECT_NEAR(Position().y, map.Centre(5, 2).y - 0.6f, 1e-4f);
}

TEST_F(FallingTest, AStartAboveTheMapFallsIntoItOntoTheFirstGroundBelowHer)
{
    Place(2, 8); // two rows above the top row
    Run(kStep);
    ASSERT_EQ(controller->CurrentStateType(), MC_StateType::Falling);
    EXPECT_GT(Position().y, map.Centre(2, 5).y) << "still above the map, not set on the ground";
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 10.0f));
    EXPECT_NEAR(Position().x, map.Centre(2, 2).x, 1e-4f);
    EXPECT_NEAR(Position().y, map.Centre(2, 2).y - 0.6f, 1e-4f);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Falling left the tile map"));
}

TEST_F(FallingTest, ATapWhileFallingIsForgottenOnLanding)
{
    // The extra 2.4 is two cells of 1.2, so she is in the air over the floor for long enough to be
    // tapped.
    Place(2, 2, 2.4f);
    Run(kStep);
    ASSERT_EQ(controller->CurrentStateType(), MC_StateType::Falling);
    // The goal is planted directly because the tap below is ignored; without it the check for no
    // goal after landing would prove nothing.
    mc->TabToMoveAnalyser()->UpdateMoveGoal(Vector3(map.Centre(4, 2).x, map.Centre(4, 2).y, 0.0f), true);
    Tap(4, 2); // ignored by the falling state
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 4.0f));
    EXPECT_FALSE(mc->TabToMoveAnalyser()->MoveGoal().DoesGoalExist());
    // Half a second more would show her setting off for column 4 if the goal had survived.
    Run(0.5f);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StandIdle);
    EXPECT_NEAR(Position().x, map.Centre(2, 2).x, 1e-4f);
}

} // namespace
