// The tween timer: one timer per run, its tweens, its changes and its camera.

#include "items/ActionWorld.h"

#include "items/SceneActionTweenTimer.h"
#include "space/camera/CameraController.h"
#include "space/camera/VirtualCamera.h"

namespace {

// Checks the tween timer over engine frames: how long one run lasts when focus comes twice, and
// which camera is live afterwards. A focus plays the tweens with the timer's id and starts the
// countdown if none runs; its end completes those tweens, switches off the listed objects and
// finishes the action. Items and fields are set up before the frame that starts them.
class TweenTimer : public ActionWorld {};

// A tween authored on an object; counts what the timer asks of it.
class FakeTween : public Behaviour, public IActionTween {
public:
    const std::string& TweenId() const override { return id; }
    void PlayTween() override { ++played; }
    void CompleteTween() override { ++completed; }
    std::string id;
    int played = 0;
    int completed = 0;
};

TEST_F(TweenTimer, ATweenTimerFocusedTwiceRunsOneTimerThenCompletesItsTweensAndFinishes)
{
    SceneItemActionHandler* handler = Item("Clock");
    auto* timer = Action<SceneActionTweenTimer>(handler, "Timer");
    timer->TimeInSec = 1.0f;
    timer->tweenID = "hands";
    GameObject* spark = GameObject::Create("Spark");
    timer->deactivate = {spark};
    auto* tween = GameObject::Create("Hands")->AddComponent<FakeTween>();
    tween->id = "hands";
    auto* other = GameObject::Create("Door")->AddComponent<FakeTween>();
    other->id = "door";
    engine.Frame();

    handler->AddFocus();
    engine.RunFrames(30);
    handler->AddFocus();
    EXPECT_EQ(tween->played, 2) << "each focus plays the tweens";
    EXPECT_EQ(other->played, 0);
    // 30 + 29 = 59 frames since the first focus, one short of the 60 that make up TimeInSec; the
    // two frames further down carry it past the end.
    engine.RunFrames(29);
    EXPECT_TRUE(timer->gameObject()->activeSelf()) << "one timer, from the first focus";
    EXPECT_FALSE(timer->IsReadyToFinish());
    engine.RunFrames(2);
    EXPECT_TRUE(log.Contains("StartTimer done"));
    EXPECT_EQ(tween->completed, 1);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_TRUE(timer->IsReadyToFinish());
    EXPECT_FALSE(timer->gameObject()->activeSelf());
    EXPECT_EQ(Count("control back"), 1);
}

TEST_F(TweenTimer, ATweenTimersCameraGivesBackTheOneLiveBeforeItOrKeepsItsOwnWithoutOne)
{
    GameObject* rig = GameObject::Create("MainCamera");
    rig->SetTag("MainCamera");
    auto* cameras = rig->AddComponent<CameraController>();
    auto* room = GameObject::Create("RoomCamera")->AddComponent<VirtualCamera>();
    auto* close = GameObject::Create("CloseUp")->AddComponent<VirtualCamera>();
    SceneItemActionHandler* handler = Item("Safe");
    engine.Frame();
    for (bool liveBefore : {true, false}) {
        SCOPED_TRACE(liveBefore ? "a camera was live" : "none was live");
        // Sets the camera state before the focus, since the timer has to give back what was live
        // at that moment; the second round clears what the first left.
        cameras->currentGameCam = liveBefore ? room : nullptr;
        cameras->zoomedInVCam = liveBefore ? room : nullptr;
        // The first round's timer has finished by the second, so each round adds a fresh action to
        // the same handler.
        auto* timer = Action<SceneActionTweenTimer>(handler, liveBefore ? "TimerA" : "TimerB");
        timer->TimeInSec = 0.5f;
        timer->timerCamera = close;
        engine.Frame();
        timer->AddFocus();
        EXPECT_EQ(cameras->ZoomedInVCamera(), close);
        engine.RunFrames(35);
        // Stops here if the 30-frame timer has not ended, as the camera check below means nothing
        // before that.
        ASSERT_TRUE(timer->IsReadyToFinish());
        EXPECT_EQ(cameras->ZoomedInVCamera(), liveBefore ? room : close);
    }
}

} // namespace
