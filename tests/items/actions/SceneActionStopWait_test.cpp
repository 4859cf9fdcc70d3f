// The stop action's wait at its point, with the heroine's real stop state: waitTime -1 reports
// her arrival on the next frame, 2 two seconds later.

#include "characters/states/StatesFixture.h"

#include "characters/states/MC_StateStopAtPoint.h"
#include "items/actions/SceneActionStop.h"
#include "platform/engine/Time.h"

#include <memory>

namespace {

const std::vector<std::string> kPlan = {
    "....................", "....................", "....................",
    "....................", "[==================]", "....................",
};

// A stop action that notes the frame of each report.
class NotingStop : public SceneActionStop {
public:
    void ArrivedAtPoint() override { arrivedFrame = Time::frameCount(); }
    void MC_AnimationDone(MC_StateType) override { doneFrame = Time::frameCount(); }
    int arrivedFrame = -1;
    int doneFrame = -1;
};

class StopActionWait : public HeroineStatesTest {
protected:
    StopActionWait() : HeroineStatesTest(kPlan)
    {
        controller->SetStateSlot(MC_StateType::StopAtPoint, world.heroineObject->AddComponent<MC_StateStopAtPoint>());
        Place(10, 2);
    }
};

TEST_F(StopActionWait, SheReportsArrivalAfterItsWaitTime)
{
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 2.0f));
    Run(0.5f);
    struct Case {
        float waitTime;
        int frames;
    };
    for (const Case c : {Case{-1.0f, 1}, Case{2.0f, 120}}) {
        SCOPED_TRACE(c.waitTime);
        GameObject* o = GameObject::Create("Stop");
        o->transform().SetPosition(Position());
        auto* action = o->AddComponent<NotingStop>();
        action->waitTime = c.waitTime;
        mc->StartStopState(std::make_shared<MC_ParametersActionItem>(action));
        ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 4.0f));
        ASSERT_GE(action->arrivedFrame, 0);
        EXPECT_NEAR(action->doneFrame - action->arrivedFrame, c.frames, 1);
    }
}

} // namespace
