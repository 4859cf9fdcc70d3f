/*
 * Takes a timeline trigger through its states: entering its tile sends her to the start point, and
 * her arrival either finishes the trigger or, with timeline control, leaves it waiting for the end
 * of control. The tests report the arrival themselves by calling McIsStopped.
 */
#include "items/scene/TimelineTrigger.h"
#include "items/scene/TriggerWorld.h"

namespace {

class TimelineTriggers : public TriggerWorld {
protected:
    void SetUp() override
    {
        LoadWithTriggers([this](GameObject& rooms) {
            timeline = MakeTrigger<TimelineTrigger>(rooms, "Scene_01", T);
            GameObject::Create("StartPoint", timeline->gameObject());
            door = GameObject::Create("Door", &rooms);
            // The door starts switched off, so finding it active proves that the trigger has
            // finished and applied its activateObjects.
            door->SetActive(false);
            timeline->activateObjects = {Handle<GameObject>(door)};
        });
        Pass(0.1f);
    }
    TimelineTrigger* timeline = nullptr;
    GameObject* door = nullptr;
};

using State = TimelineTrigger::State;

TEST_F(TimelineTriggers, WithoutControlItEndsAtArrivalAndIsRemovedOrArmedAgain)
{
    EXPECT_EQ(timeline->startPoint.Get(), timeline->gameObject()->FindChild("StartPoint"));
    timeline->timelineHasControl = false;
    for (const bool oneTime : {false, true}) {
        SCOPED_TRACE(oneTime);
        timeline->showOneTime = oneTime;
        Walk({T});
        EXPECT_EQ(timeline->state, State::WalkToStart);
        EXPECT_FALSE(timeline->CanActivate());
        timeline->McIsStopped();
        EXPECT_EQ(timeline->state, State::NotStartet);
        EXPECT_EQ(timeline->gameObject()->activeSelf(), !oneTime);
        EXPECT_TRUE(door->activeSelf());
        // Stepping off the tile lets the next round enter it afresh.
        Walk({T + 5});
    }
}

TEST_F(TimelineTriggers, WithControlItWaitsForTheEndOfControlWithTheBarInactive)
{
    Walk({T});
    timeline->McIsStopped();
    EXPECT_EQ(timeline->state, State::WaitForTimeline);
    EXPECT_FALSE(door->activeSelf());
    Walk({T + 5});
    EXPECT_EQ(timeline->state, State::WaitForTimeline) << "leaving its tiles does not reset a running timeline";
    // The walk to T + 5 emptied the current list, so the trigger is made current again before the
    // end of control is announced.
    manager->ActivateTriggersAtTileIndex(T);
    manager->EndTimelineControl();
    EXPECT_FALSE(timeline->gameObject()->activeSelf());
    EXPECT_EQ(timeline->state, State::NotStartet);
    EXPECT_TRUE(door->activeSelf());
}

TEST_F(TimelineTriggers, LeavingItsTilesOnTheWayToTheStartArmsItAgain)
{
    Walk({T, T + 5});
    EXPECT_EQ(timeline->state, State::NotStartet);
    EXPECT_TRUE(log.Contains(LogLevel::Log, "TimelineTrigger ChangeLocalState new NotStartet old WalkToStart"));
}

} // namespace
