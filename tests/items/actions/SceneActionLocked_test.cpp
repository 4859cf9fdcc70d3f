// The locked door: each press replays its locked run until another item opens the lock; then the
// next focus skips it with its end result and the door's next action takes over. A lock that opens
// during a run ends that run at its change moment, once.

#include "items/ActionWorld.h"

#include "core/shared/SimpleLock.h"
#include "items/actions/SceneActionLocked.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace {

class LockedDoor : public ActionWorld {
protected:
    LockedDoor()
    {
        handler = Item("Door");
        locked = Action<SceneActionLocked>(handler, "Locked");
        open = Action<SceneActionMulti>(handler, "Open");
        // The lock counts as closed while this object is active; the tests open it by switching
        // the object off.
        lockObject = GameObject::Create("Fuse");
        lockObject->AddComponent<SimpleLock>();
        // Starts inactive and is in the action's activate list, so its going active shows that the
        // end result was applied.
        latch = GameObject::Create("Latch");
        latch->SetActive(false);
        locked->lockGameObject = lockObject;
        locked->goToNextAfterTouch = false;
        locked->activate = {latch};
        engine.Frame();
    }
    // Each run begins with one request to walk to the action, so counting those requests counts
    // the runs.
    int Runs() const { return static_cast<int>(std::count(heroine->calls.begin(), heroine->calls.end(), "stop Locked")); }

    SceneItemActionHandler* handler = nullptr;
    SceneActionLocked* locked = nullptr;
    SceneActionMulti* open = nullptr;
    GameObject* lockObject = nullptr;
    GameObject* latch = nullptr;
};

TEST_F(LockedDoor, EachPressReplaysTheLockedRunUntilTheLockOpensThenTheNextActionTakesOver)
{
    // Without an animation there is no change moment to wait for, so arriving takes the run
    // straight to ReadyToLeave.
    locked->actionAnim = ActionAnim::None;
    handler->AddFocus();
    for (int press = 1; press <= 2; ++press) {
        handler->ActionBegin();
        heroine->Arrive();
        EXPECT_EQ(Runs(), press);
        EXPECT_EQ(locked->state, SceneActionMulti::State::ReadyToLeave);
        EXPECT_TRUE(locked->gameObject()->activeSelf()) << "a locked run repeats";
    }
    lockObject->SetActive(false);
    // The open lock is noticed when the focus is added, not when the object goes off; this call
    // skips the locked action and moves the handler on.
    handler->AddFocus();
    EXPECT_FALSE(locked->gameObject()->activeSelf());
    EXPECT_TRUE(latch->activeSelf()) << "skipped with its end result";
    EXPECT_EQ(handler->GetCurrentAction(), open);
}

// The lock opens after she arrives but before the change moment. That moment must then unlock and
// give control back by itself, and the general path must not do so a second time.
TEST_F(LockedDoor, ALockThatOpensDuringTheRunEndsItAtItsChangeMomentOnceWithOrWithoutASound)
{
    for (bool withSound : {false, true}) {
        SCOPED_TRACE(withSound ? "with a sound" : "without a sound");
        if (withSound) {
            auto* source = locked->gameObject()->AddComponent<AudioSource>();
            source->playOnAwake = false;
            // 0.2 seconds is 12 frames at 60 a second, so the 30 frames run below outlast the
            // sound.
            source->SetClip(AudioClip::Silence("rattle", 0.2f));
            source->Play();
        }
        events.clear();
        handler->AddFocus();
        handler->ActionBegin();
        heroine->Arrive();
        // The run has to be waiting at this point, or opening the lock would test the skip on
        // focus and not the unlock during a run.
        ASSERT_EQ(locked->state, SceneActionMulti::State::BeforeActionChanges);
        lockObject->SetActive(false);
        locked->MakeActionChanges();
        EXPECT_TRUE(log.Contains("Unlock Door Locked"));
        EXPECT_TRUE(latch->activeSelf());
        EXPECT_EQ(Count("control back"), 1);
        engine.RunFrames(30);
        EXPECT_FALSE(locked->gameObject()->activeSelf());
        EXPECT_EQ(Count("control back"), 1) << "the general change moment is skipped";
        // Back to locked for the next case.
        lockObject->SetActive(true);
        latch->SetActive(false);
        // Comes after the lock is closed and the latch is off, so the restarted action finds the
        // door as the constructor left it.
        locked->Restart(false);
        locked->goToNextAfterTouch = false;
        // Otherwise the unlock line of the first pass would satisfy the check in the second.
        log.Clear();
    }
}

TEST_F(LockedDoor, WithoutALockObjectItIsSkippedAndAnOpenLockDropsABegin)
{
    EXPECT_FALSE(locked->ShouldBeSkipped());
    lockObject->SetActive(false);
    EXPECT_TRUE(locked->ShouldBeSkipped());
    locked->ActionBegin();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ActionBeginNextEvent Door Locked"));
    EXPECT_EQ(Runs(), 0);
    // The lock object is made active again as well, so the skip can come from the missing
    // reference alone and not from an open lock.
    locked->lockGameObject.Reset();
    lockObject->SetActive(true);
    EXPECT_TRUE(locked->ShouldBeSkipped());
}

class ObstacleAction : public ActionWorld {};

// The nearer marker wins and she looks inward from it. At x 3 the distances are 1 and 3, so it is
// the left one; at x 4 both are 2 and the right one is taken.
TEST_F(ObstacleAction, SheStartsAtTheNearerMarkerFacingTheObstacle)
{
    GameObject* o = GameObject::Create("Obstacle");
    auto* action = o->AddComponent<SceneActionObstacle>();
    GameObject* left = GameObject::Create("Left", o);
    GameObject* right = GameObject::Create("Right", o);
    left->transform().SetPosition({2, 0, 0});
    right->transform().SetPosition({6, 0, 0});
    action->startPosLeft = left;
    action->startPosRight = right;
    struct Case {
        float x;
        float marker;
        LookDirection facing;
    };
    for (const Case c : {Case{1, 2, LookDirection::Right}, Case{3, 2, LookDirection::Right}, Case{4, 6, LookDirection::Left},
                         Case{7, 6, LookDirection::Left}}) {
        SCOPED_TRACE(c.x);
        action->FindStartPosition(c.x);
        EXPECT_FLOAT_EQ(action->StopPoint().x, c.marker);
        EXPECT_EQ(action->viewDirection, c.facing);
    }
}

} // namespace
