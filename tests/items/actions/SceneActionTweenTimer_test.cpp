// The tween timer: one timer per run, its tweens, its changes and its camera.

#include "items/ActionWorld.h"

#include "items/actions/SceneActionTweenTimer.h"
#include "space/camera/CameraController.h"
#include "platform/tween/TweenAnimation.h"
#include "space/camera/VirtualCamera.h"

namespace {

class TweenTimer : public ActionWorld {};

// A slow move of 4 units along x, authored with an id.
TweenAnimation* Tween(const char* name, const char* id)
{
    // The component is added to a fresh object at its default position, so the move along x runs
    // from there to 4.
    auto* tween = GameObject::Create(name)->AddComponent<TweenAnimation>();
    tween->id = id;
    tween->to = {4.0f, 0.0f, 0.0f};
    // Ten seconds far outlast the one-second timer. Played on its own, the linear tween would be
    // near 0.4 after one second, so finding it at 4 proves that the timer completed it.
    tween->duration = 10.0f;
    tween->ease = TweenAnimation::Ease::Linear;
    return tween;
}

TEST_F(TweenTimer, ATweenTimerFocusedTwiceRunsOneTimerThenCompletesItsTweensAndFinishes)
{
    SceneItemActionHandler* handler = Item("Clock");
    auto* timer = Action<SceneActionTweenTimer>(handler, "Timer");
    timer->TimeInSec = 1.0f;
    timer->tweenID = "hands";
    GameObject* spark = GameObject::Create("Spark");
    timer->deactivate = {spark};
    TweenAnimation* tween = Tween("Hands", "hands");
    TweenAnimation* other = Tween("Door", "door");
    engine.Frame();

    handler->AddFocus();
    engine.RunFrames(30);
    const float halfWay = tween->transform().position().x;
    handler->AddFocus();
    EXPECT_TRUE(tween->IsPlaying()) << "the focus plays the tweens of its id";
    EXPECT_FALSE(other->IsPlaying());
    EXPECT_EQ(tween->transform().position().x, halfWay) << "a second focus leaves the playing tween running";
    // The counts fit a step of 1/60 second: 30 + 29 = 59 frames fall just short of the timer's 1
    // second, and the 2 after them pass it. Had the second focus restarted the timer, it would
    // still be running at frame 61 and the checks below would fail.
    engine.RunFrames(29);
    EXPECT_TRUE(timer->gameObject()->activeSelf()) << "one timer, from the first focus";
    EXPECT_FALSE(timer->IsReadyToFinish());
    engine.RunFrames(2);
    EXPECT_TRUE(log.Contains("StartTimer done"));
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(tween->transform().position().x, 4.0f) << "time up completes the tweens at their end";
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_TRUE(timer->IsReadyToFinish());
    EXPECT_FALSE(timer->gameObject()->activeSelf());
    // Two focuses went in, yet control is given back a single time.
    EXPECT_EQ(Count("control back"), 1);
}

TEST_F(TweenTimer, ATweenTimersCameraGivesBackTheOneLiveBeforeItEvenWhenFocusedAgainOrKeepsItsOwnWithoutOne)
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
        cameras->currentGameCam = liveBefore ? room : nullptr;
        cameras->zoomedInVCam = liveBefore ? room : nullptr;
        // The timer of the first pass has finished by the second, so each pass makes a new one
        // under its own name.
        auto* timer = Action<SceneActionTweenTimer>(handler, liveBefore ? "TimerA" : "TimerB");
        timer->TimeInSec = 0.5f;
        timer->timerCamera = close;
        engine.Frame();
        timer->AddFocus();
        EXPECT_EQ(cameras->ZoomedInVCamera(), close);
        engine.RunFrames(10);
        // By now the close-up is the live camera. If this focus recorded the live camera again,
        // the timer would end by giving back the close-up instead of the room's camera, and the
        // first pass would fail.
        timer->AddFocus(); // she steps off the item and back while it runs
        EXPECT_EQ(cameras->ZoomedInVCamera(), close);
        engine.RunFrames(25);
        ASSERT_TRUE(timer->IsReadyToFinish());
        EXPECT_EQ(cameras->ZoomedInVCamera(), liveBefore ? room : close);
    }
}

} // namespace
