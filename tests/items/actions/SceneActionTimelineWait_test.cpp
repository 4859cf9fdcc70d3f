// The timeline-wait action with the heroine as a stand-in and a real timeline player of a short
// timeline: what its flags make it wait for, when it gives control back and finishes, and what a
// restart undoes.

#include "items/ActionWorld.h"

#include "items/actions/SceneActionTimelineWait.h"
#include "items/inventory/InventoryObject.h"
#include "items/inventory/SceneItemInventoryHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentRoot.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/timeline/TimelineSystem.h"

#include <filesystem>
#include <fstream>

namespace {

using State = SceneActionTimelineWait::State;

// Runs one timeline-wait action against a one-second timeline read from a temporary content
// folder. A run goes from the begin to the heroine's arrival, then to MakeActionChanges, which
// starts the timeline, and on to the end once the timeline has stopped. The tests make these calls
// in her place, send the timeline's control event by hand and read the state between steps. One
// action and one player serve all cases of a test, so a restart has to bring them back to the
// start each time.
class TimelineWait : public ActionWorld {
protected:
    TimelineWait()
    {
        // mkdtemp writes the folder's real name over the X characters in the buffer, so the
        // pattern must be a string that can be changed. On failure it returns null and root stays
        // empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "hush-wait-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) root = made;
        previousRoot = ContentRoot::Get();
        ContentRoot::Set(root);
        std::filesystem::create_directories(std::filesystem::path(root) / "timelines");
        std::ofstream(std::filesystem::path(root) / "timelines/wait.json") << R"({"duration": 1, "tracks": []})";
        // The cache is emptied here and in the destructor, so that no timeline read from one
        // temporary folder is still held when the next test uses the same relative path.
        TimelineAsset::ClearCache();
        // At 0.25 s a frame, the one-second timeline takes about four frames.
        engine.SetStep(0.25f);

        // The inventory handler is placed under the crate item beside the crate's own action
        // handler. The tested action hangs on the handler of the Key branch, whose holder names
        // the key object.
        branches = GameObject::Create("InventoryHandler", Item("Crate")->gameObject()->parent())
                       ->AddComponent<SceneItemInventoryHandler>();
        GameObject* branch = GameObject::Create("Key", branches->gameObject());
        auto* keyHandler = branch->AddComponent<SceneItemActionHandler>();
        key = GameObject::Create("KeyObject")->AddComponent<InventoryObject>();
        branch->AddComponent<InventoryObjectHolder>()->SetInventoryObject(key);
        wait = Action<SceneActionTimelineWait>(keyHandler, "Open");
        GameObject* director = GameObject::Create("Director");
        // The director is off while its player gets its fields, so that it wakes with playOnAwake
        // already false and the timeline waits for the action.
        director->SetActive(false);
        player = director->AddComponent<TimelinePlayer>();
        // Set returns an error value, which is false when the timeline was accepted.
        EXPECT_FALSE(player->timeline.Set("timelines/wait.json"));
        player->playOnAwake = false;
        player->wrapMode = TimelineWrapMode::None;
        director->SetActive(true);
        wait->playable = player;
        wait->deactivateOnDone = GameObject::Create("Closed");
        wait->activateOnDone = GameObject::Create("Opened");
        wait->activateOnDone.Get()->SetActive(false);
        engine.Frame();
    }
    ~TimelineWait() override
    {
        TimelineAsset::ClearCache();
        ContentRoot::Set(previousRoot);
        // With an error code, remove_all reports a failure there and does not throw out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Begin, her arrival, the start routine, her change moment.
    void RunToChanges()
    {
        wait->ActionBegin();
        heroine->Arrive();
        wait->MakeActionChanges();
    }
    void RunToEnd()
    {
        // Stops when the action switches its object off, or after 12 frames, which are 3 s. The
        // limit keeps an action that never finishes from hanging the test.
        for (int i = 0; i < 12 && wait->gameObject()->activeSelf(); ++i) engine.Frame();
    }

    std::string root;
    std::string previousRoot;
    // Members are built before the constructor's body runs, so the timeline system is there before
    // the player is added and the first frame passes.
    TimelineSystem system{engine};
    SceneItemInventoryHandler* branches = nullptr;
    InventoryObject* key = nullptr;
    SceneActionTimelineWait* wait = nullptr;
    TimelinePlayer* player = nullptr;
};

TEST_F(TimelineWait, ItsFlagsDecideWhatItWaitsForAndItAlwaysFinishesAfterItsTimeline)
{
    struct Case {
        const char* what;
        bool control;
        bool waitDone;
        State afterChanges;
        int controlBackAtChanges;
        State afterControlEnded; // the timeline gives control back (none sent when control is off)
    };
    const Case cases[] = {
        {"defaults", true, true, State::TimelineHasControl, 0, State::WaitingForTimeline},
        {"control only: done, it waits for the timeline to finish", true, false, State::TimelineHasControl, 0,
         State::WaitingToFinsh},
        {"wait only", false, true, State::WaitingForTimeline, 1, State::WaitingForTimeline},
        {"neither: finishes while the timeline plays on", false, false, State::WaitingToFinsh, 0, State::WaitingToFinsh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The restart resets the action, but the test puts the two objects back itself, so that
        // the checks below see this run's changes.
        wait->Restart(true);
        wait->deactivateOnDone.Get()->SetActive(true);
        wait->activateOnDone.Get()->SetActive(false);
        events.clear();
        wait->timelineHasControl = c.control;
        wait->waitUntilTimelineIsDone = c.waitDone;

        wait->ActionBegin();
        EXPECT_EQ(wait->state, State::WalkToStart);
        heroine->Arrive();
        EXPECT_EQ(wait->state, State::BeforeActionChanges);
        EXPECT_EQ(Count("control taken"), 1);
        EXPECT_TRUE(Called("action Open 0")) << "she looks at it";
        wait->MakeActionChanges();
        EXPECT_EQ(wait->state, c.afterChanges);
        EXPECT_TRUE(player->isPlaying());
        EXPECT_EQ(Count("control back"), c.controlBackAtChanges);
        // Of the states reached here, only TimelineHasControl holds her; she may leave while the
        // action merely waits for its timeline.
        EXPECT_EQ(wait->CanLeaveAction(), c.afterChanges != State::TimelineHasControl);
        if (c.waitDone || c.control) {
            EXPECT_FALSE(wait->ShouldShowIcon());
        }

        if (c.control) {
            // The timeline in the file has no tracks, so the event is sent by hand. With waitDone
            // she gets control back at once and the wait goes on; without it the action counts as
            // done.
            wait->GotTimelineEvent(SceneAction::TimelineEvent::TimelineControlEnded);
            EXPECT_EQ(Count("control back"), c.waitDone ? 1 : 0);
        }
        EXPECT_EQ(wait->state, c.afterControlEnded);
        // The objects change over when the action is done, on entering WaitingToFinsh, and not
        // later when it switches itself off.
        EXPECT_EQ(wait->activateOnDone.Get()->activeSelf(), c.afterControlEnded == State::WaitingToFinsh) << "done";
        EXPECT_TRUE(wait->gameObject()->activeSelf()) << "on while its timeline plays";

        RunToEnd();
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(wait->gameObject()->activeSelf()) << "finished after its timeline";
        EXPECT_FALSE(wait->deactivateOnDone.Get()->activeSelf());
        EXPECT_TRUE(wait->activateOnDone.Get()->activeSelf());
        EXPECT_TRUE(wait->actionFinishInProgress);
    }
}

TEST_F(TimelineWait, WithoutATimelineItIsDoneAtItsChangesAndABeginAfterwardsIsDroppedOrRunsAgain)
{
    wait->playable = nullptr;
    AudioSource* sound = wait->gameObject()->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    // The 0.6 s clip is started after the changes. While it plays the action is done but still on,
    // which is the moment the next begin has to meet.
    sound->SetClip(AudioClip::Silence("creak", 0.6f));
    RunToChanges();
    sound->Play();
    // The change moment made it done at once; its sound keeps it waiting to finish.
    EXPECT_EQ(wait->state, State::WaitingToFinsh);
    EXPECT_TRUE(wait->IsWaitingToBeDeactivated());
    // With goToNextAfterTouch on, this begin asks the item for its next event instead of running
    // again; the logged error shows that the request got there.
    wait->ActionBegin();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ActionBeginNextEvent Crate Open"));

    wait->goToNextAfterTouch = false;
    heroine->calls.clear();
    wait->ActionBegin();
    EXPECT_EQ(wait->state, State::WalkToStart) << "without goToNextAfterTouch it runs again";
    EXPECT_TRUE(Called("stop Open"));
}

TEST_F(TimelineWait, ARestartStopsARunningFinish)
{
    // With both flags off the action is done at its changes, so its finish is already waiting for
    // the timeline when the restart comes.
    wait->timelineHasControl = false;
    wait->waitUntilTimelineIsDone = false;
    RunToChanges();
    ASSERT_EQ(wait->state, State::WaitingToFinsh) << "its timeline still plays";
    wait->Restart(false);
    // Twelve frames are 3 s, well past the end of the one-second timeline, so a finish that was
    // still running would have switched the object off by now.
    engine.RunFrames(12);
    EXPECT_TRUE(wait->gameObject()->activeSelf()) << "the old finish does not undo the restart";
    EXPECT_EQ(wait->state, State::NotStarted);
    EXPECT_EQ(player->time(), 0.0f);
}

TEST_F(TimelineWait, ARestartGivesTheObjectBackOnlyWhenThisRunEvaluatedIt)
{
    wait->useInventoryObject = true;
    struct Case {
        const char* what;
        int stage; // 0: begun; 1: at the changes (waiting for the timeline); 2: finished (AllIsDone, off at once)
        int wantedAfter;
        InventoryObject::State after;
    };
    const Case cases[] = {
        // The key was used up elsewhere: a run that did not evaluate it gives nothing back.
        {"begun, not yet at its changes", 0, 0, InventoryObject::State::Used},
        {"waiting for its timeline", 1, 1, InventoryObject::State::InInventory},
        {"finished with no sound to wait for", 2, 1, InventoryObject::State::InInventory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        key->gameObject()->SetActive(true);
        // For stage 0 the key starts as used and is not on the wanted list, so a restart that
        // wrongly gave it back would show in both its state and the count.
        key->state = c.stage == 0 ? InventoryObject::State::Used : InventoryObject::State::InInventory;
        branches->desiredObjects.clear();
        if (c.stage > 0) branches->desiredObjects.emplace_back(key);
        wait->ActionBegin();
        if (c.stage >= 1) {
            heroine->Arrive();
            wait->MakeActionChanges();
            ASSERT_EQ(key->state, InventoryObject::State::Used) << "used up on the crate";
        }
        if (c.stage == 2) {
            // With the default flags the timeline holds control after the changes, and this event
            // moves the action on to waiting for the timeline's end.
            wait->GotTimelineEvent(SceneAction::TimelineEvent::TimelineControlEnded);
            RunToEnd();
            ASSERT_EQ(wait->state, State::AllIsDone);
            ASSERT_FALSE(wait->gameObject()->activeSelf());
        }
        // In the last case the action's object is already off, so the restart must both switch it
        // on and still know that this run used the key.
        wait->Restart(true);
        EXPECT_EQ(key->state, c.after);
        // A count of exactly 1 also shows that the key is not listed twice.
        EXPECT_EQ(std::count(branches->desiredObjects.begin(), branches->desiredObjects.end(), key), c.wantedAfter);
        EXPECT_TRUE(wait->gameObject()->activeSelf());
        EXPECT_EQ(wait->state, State::NotStarted);
        EXPECT_FALSE(wait->InventoryEvaluated());
    }
}

} // namespace
