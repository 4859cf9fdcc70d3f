/*
 * Tests the state that brings the heroine to an action's stop point, lets her wait there and then
 * makes the action's changes. StopFor hands an action to mc, which starts the state; it picks a
 * stop x, walks if that is far enough away, and then calls ArrivedAtPoint, MakeActionChanges and
 * MC_AnimationDone in that order. NotingAction writes these calls into the fixture's notes, which
 * the tests compare. A plain stop without an action uses the same state but reports through its
 * own callback.
 */
#include "StatesFixture.h"

#include "characters/states/MC_StateStopAtPoint.h"
#include "items/actions/SceneAction.h"
#include "items/actions/SceneActionPickUp.h"
#include "items/actions/SceneActionStop.h"

#include <memory>

namespace {

// 20 columns: cell centres from -11.4 to 11.4, a floor along row 1.
const std::vector<std::string> kStopPlan = {
    "....................", "....................", "....................",
    "....................", "[==================]", "....................",
};

// An action that notes the heroine's calls.
class NotingAction : public SceneAction {
public:
    // The list is not owned and must outlive the calls made on the action.
    explicit NotingAction(std::vector<std::string>* notes) : notes_(notes) {}
    void ArrivedAtPoint() override { notes_->push_back("arrived"); }
    void MakeActionChanges() override { notes_->push_back("changes"); }
    void MC_AnimationDone(MC_StateType type) override { notes_->push_back("done " + MC_StateTypeName(type)); }

private:
    std::vector<std::string>* notes_;
};

class StopAtPointTest : public HeroineStatesTest {
protected:
    // The base fixture has no stop state, so it is added and put into its slot here, before a test
    // can ask for it. Her height in row 2 is kept as groundY, from which the later positions and
    // stop points are built.
    StopAtPointTest() : HeroineStatesTest(kStopPlan)
    {
        stop = world.heroineObject->AddComponent<MC_StateStopAtPoint>();
        stop->defaultWaitTime = 0.25f;
        controller->SetStateSlot(MC_StateType::StopAtPoint, stop);
        Place(10, 2);
        groundY = Position().y;
    }

    // An action whose stop point is at x on her floor.
    template <class A = NotingAction, class... Args>
    A* Action(float x, float interval, bool onEdge, Args&&... args)
    {
        // The extra arguments go to the constructor of A: a NotingAction needs the notes, while
        // the game's own actions are made without any. An interval of 2 gives a stretch of 1 to
        // each side of x.
        GameObject* o = GameObject::Create("Action");
        o->transform().SetPosition({x, groundY, 0.0f});
        A* a = o->AddComponent<A>(std::forward<Args>(args)...);
        a->stopIntervalNew = interval;
        a->alwaysStopOnEdge = onEdge;
        return a;
    }
    // Standing idle at x, facing that way (+1 right, -1 left).
    void StandAt(float x, int facing)
    {
        // She has to be idle before she is moved, because the fixture starts her falling. Where
        // she stands already the wait ends at once.
        ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 2.0f));
        Run(0.5f); // the landing's mix into idle is over
        mc->SetPosition({x, groundY, 0.0f});
        // The call flips her facing, so it is made only when she looks the wrong way.
        if (mc->GazeXDirection() != facing) mc->ChangeGazeXDirection();
    }
    void StopFor(SceneAction* a) { mc->StartStopState(std::make_shared<MC_ParametersActionItem>(a)); }

    MC_StateStopAtPoint* stop = nullptr;
    float groundY = 0.0f;
    std::vector<std::string> notes;
};

TEST_F(StopAtPointTest, TheStopXFollowsTheStretchAndSheWalksOnlyWhenItLiesFartherThanHalfAUnit)
{
    struct Case {
        float x;
        int facing;
        float interval;
        bool onEdge;
        float goal;
        bool walks;
    };
    // Around the point 10 an interval of 2 gives the stretch 9 to 11. Inside it, less 0.2 at each
    // end, she keeps her own x unless she must stop on the edge. In the last row the stretch is
    // 9.9 to 10.1; less 0.2 at each end nothing is left, so x 10.0 counts as outside and goes to
    // an end.
    const Case cases[] = {
        {10.5f, 1, 2.0f, false, 10.5f, false}, // inside 9.2 .. 10.8: she stays
        {10.5f, 1, 2.0f, true, 11.0f, false},  // the end she faces, only half a unit away
        {10.2f, 1, 2.0f, true, 11.0f, true},
        {10.2f, -1, 2.0f, true, 9.0f, true},
        {10.9f, 1, 2.0f, false, 11.0f, false}, // outside the shrunk stretch: the nearer end, 0.1 away
        {8.0f, 1, 2.0f, false, 9.0f, true},
        {9.5f, 1, 2.0f, false, 9.5f, false},   // half a unit left of the point: she stays
        {9.5f, 1, 2.0f, true, 11.0f, true},    // on the edge, facing right: point + 1
        {10.0f, 1, 0.0f, false, 10.0f, false}, // no stretch: the point itself
        {7.0f, 1, 0.0f, false, 10.0f, true},
        {10.0f, 1, 0.2f, false, 10.1f, false}, // a tie between the ends gives the right one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " facing " << c.facing << " interval " << c.interval
                                        << " onEdge " << c.onEdge);
        StandAt(c.x, c.facing);
        notes.clear();
        StopFor(Action(10.0f, c.interval, c.onEdge, &notes));
        ASSERT_EQ(controller->CurrentStateType(), MC_StateType::StopAtPoint);
        // Read before a frame has run: the stop x and the choice between walking and waiting are
        // made when the state starts.
        EXPECT_FLOAT_EQ(stop->stopGoalX, c.goal);
        EXPECT_EQ(stop->state, c.walks ? MC_StateStopAtPoint::State::MoveToGoal : MC_StateStopAtPoint::State::WaitAtGoal);
        ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 6.0f));
        if (c.walks) EXPECT_NEAR(Position().x, c.goal, stop->minXDistStop + 0.05f);
        else EXPECT_FLOAT_EQ(Position().x, c.x);
        EXPECT_EQ(notes, (std::vector<std::string>{"arrived", "changes", "done StopAtPoint"}));
    }
}

TEST_F(StopAtPointTest, OnArrivalSheFacesTheActionWaitsThenTheChangesComeAndSheStandsIdle)
{
    StandAt(7.0f, 1);
    NotingAction* action = Action(10.0f, 0.0f, false, &notes);
    // Left is against the direction of her walk, so the turn on arrival can be told from the
    // facing she walked with.
    action->viewDirection = LookDirection::Left;
    StopFor(action);
    ASSERT_EQ(stop->state, MC_StateStopAtPoint::State::MoveToGoal);
    // Stops at the first note, within 600 frames or 10 s, so that the wait can be timed from the
    // moment she arrives.
    for (int i = 0; i < 600 && notes.empty(); ++i) base.engine.Frame();
    ASSERT_EQ(notes, std::vector<std::string>{"arrived"});
    EXPECT_EQ(mc->GazeXDirection(), -1);
    EXPECT_FALSE(stop->IsMoving());
    // 0.15 s is less than the wait of 0.25 s, so the changes must still be missing.
    Run(0.15f);
    EXPECT_EQ(notes.size(), 1u) << "still waiting her defaultWaitTime";
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 0.5f));
    EXPECT_EQ(notes, (std::vector<std::string>{"arrived", "changes", "done StopAtPoint"}));
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], MC_StateType::StopAtPoint);
    EXPECT_EQ(states.back(), MC_StateType::StandIdle);
}

TEST_F(StopAtPointTest, TheWaitIsZeroForAPickUpTheStopActionsOwnAndTheDefaultOtherwise)
{
    // She stands on the point and there is no stretch, so each stop goes straight to its wait.
    StandAt(10.0f, 1);
    SceneActionStop* stopAction = Action<SceneActionStop>(10.0f, 0.0f, false);
    stopAction->waitTime = 0.7f;
    const std::pair<SceneAction*, float> cases[] = {
        {Action<SceneActionPickUp>(10.0f, 0.0f, false), 0.0f},
        {stopAction, 0.7f},
        {Action(10.0f, 0.0f, false, &notes), 0.25f},
    };
    for (const auto& [action, wait] : cases) {
        StopFor(action);
        EXPECT_FLOAT_EQ(stop->waitTime, wait) << action->TypeName();
        // The next stop has to start from StandIdle, since a running one does not take the
        // parameters of another action.
        ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 2.0f));
    }
}

TEST_F(StopAtPointTest, LeavingBeforeTheWaitEndsCancelsTheChanges)
{
    StandAt(10.0f, 1);
    StopFor(Action(10.0f, 0.0f, false, &notes));
    ASSERT_EQ(stop->state, MC_StateStopAtPoint::State::WaitAtGoal);
    controller->ChangeStateTo(MC_StateType::StandIdle);
    // Twice the wait of 0.25 s, so changes that were still pending would have come by now.
    Run(0.5f);
    EXPECT_EQ(notes, std::vector<std::string>{"arrived"});
    EXPECT_EQ(stop->state, MC_StateStopAtPoint::State::None);
}

TEST_F(StopAtPointTest, APlainStopRetargetsTheWalkAndATapCannotBreakItOffWhenItMayNotBeLeft)
{
    StandAt(6.0f, 1);
    StopFor(Action(10.0f, 0.0f, false, &notes));
    ASSERT_EQ(stop->state, MC_StateStopAtPoint::State::MoveToGoal);
    // A plain stop carries its own point and callback. It replaces the running action's stop: she
    // turns from 10 back to 4, and the action gets neither its arrival nor its changes.
    auto guard = std::make_shared<MC_ParametersStop>();
    guard->stopPoint = Vector3(4.0f, groundY, 0.0f);
    guard->canLeave = false;
    int stopped = 0;
    // The callback holds a reference to a local variable, so the stop must end inside this test,
    // as the wait for StandIdle below makes sure.
    guard->onStopped = [&stopped] { ++stopped; };
    mc->StartStopState(guard);
    EXPECT_FLOAT_EQ(stop->stopGoalX, 4.0f);
    EXPECT_EQ(mc->GazeXDirection(), -1) << "she turns towards the new stop x";
    // The tapped tile is to her right, away from the guard's point, so obeying it would take her
    // out of the stop.
    stop->TabPointFromUser(map.Centre(15, 2), false, false);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StopAtPoint) << "a tap cannot break the guard's stop off";
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 6.0f));
    EXPECT_NEAR(Position().x, 4.0f, stop->minXDistStop + 0.05f);
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(notes.empty()) << "the item action's changes are not made";

    // An action's request does not re-target a running stop.
    StopFor(Action(10.0f, 0.0f, false, &notes));
    // The second request comes while she is walking to 10. It is refused with a warning and the
    // goal stays 10, not 0.
    StopFor(Action(0.0f, 0.0f, false, &notes));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ChangeParameters only implemented for MC_ParametersStop"));
    EXPECT_FLOAT_EQ(stop->stopGoalX, 10.0f);
    // A tap during an action's stop sends her walking.
    stop->TabPointFromUser(map.Centre(15, 2), false, false);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StandMove);
}

} // namespace
