/*
 * Checks how the walking state decides where to stop and how it takes taps on the way. The first
 * test sets the frame counts of the shared FpsMeter and compares StopDistance with a formula
 * worked out by hand; the second walks her over a full floor and changes her goal while she moves.
 */
#include "StatesFixture.h"

#include "characters/states/HeroineAnimation.h"
#include "ui/debug/FpsMeter.h"

namespace {

const std::vector<std::string> kStandMovePlan = {"..........", "..........", "..........", "..........", "[========]", ".........."};

class StandMoveTest : public HeroineStatesTest {
protected:
    StandMoveTest() : HeroineStatesTest(kStandMovePlan) {}
};

TEST_F(StandMoveTest, TheStopDistanceIsTheBlendsRunOutPlusOneFrameAndNeverDividesByLessThanOneFrame)
{
    FpsMeter* meter = FpsMeter::GetInstance();
    const float walkMix = HeroineAnimation::GetMixTime(*mc, MC_Animation::Walk, MC_Animation::Idle);
    const float runMix = HeroineAnimation::GetMixTime(*mc, MC_Animation::Run, MC_Animation::Idle);
    // A mix time of zero would remove the blend's part from the expected distances and leave it
    // untested.
    ASSERT_GT(walkMix, 0.0f);
    struct Case {
        int frames;
        float seconds;
        MC_Animation from;
        float speed;
        float expected;
    };
    // The distance is half the speed times the mix time, plus the way covered in one frame. At
    // speed 2 and 60 frames a second that frame is 0.033. In the last row 30 frames in 60 s give a
    // rate of 0.5; taken as 1 the frame adds 2.0, where 0.5 would add 4.0.
    const Case cases[] = {
        {60, 1.0f, MC_Animation::Walk, 2.0f, 0.5f * 2.0f * walkMix + 2.0f / 60.0f},
        {60, 1.0f, MC_Animation::Run, 6.5f, 0.5f * 6.5f * runMix + 6.5f / 60.0f},
        {30, 60.0f, MC_Animation::Walk, 2.0f, 0.5f * 2.0f * walkMix + 2.0f},  // half a frame a second: taken as 1
    };
    for (const Case& c : cases) {
        meter->frames = c.frames;
        meter->timeAccumelated = c.seconds;
        EXPECT_NEAR(move->StopDistance(c.from, c.speed), c.expected, 1e-5f) << c.frames << " frames in " << c.seconds;
    }
}

TEST_F(StandMoveTest, ASingleTapWhileWalkingMovesTheGoalAndADoubleTapDoesNot)
{
    Place(1, 2);
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 1.0f));
    Tap(8, 2);
    ASSERT_TRUE(RunUntil(MC_StateType::StandMove, 0.5f));
    const Vector2 goal = mc->TabToMoveAnalyser()->MoveGoal().GoalPosition();
    // The double tap comes first, while the goal is still column 8, so that an unwanted change
    // would show.
    move->TabPointFromUser(map.Centre(3, 2), true, false);
    EXPECT_EQ(mc->TabToMoveAnalyser()->MoveGoal().GoalPosition(), goal);
    move->TabPointFromUser(map.Centre(6, 2), false, true);
    EXPECT_EQ(mc->TabToMoveAnalyser()->MoveGoal().GoalPosition(), map.Centre(6, 2));
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 5.0f));
    EXPECT_EQ(mc->GetCurrentTile(), map.Tile(6, 2));
}

} // namespace
