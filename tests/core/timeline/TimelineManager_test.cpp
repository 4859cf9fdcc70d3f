/*
 * Checks who holds control of the game while timelines run, and what happens when they give it
 * back. Players are registered with the timeline manager directly, without timeline files, and the
 * level state, the dialogue state and the log show the result. Control is counted by player, so
 * the level returns to user input and the dialogue is done when the last one ends. Further tests
 * cover fading sounds, dialogue lines that wait for a tap, a failure during the hand-back, and the
 * methods that scene data can bind by name.
 */
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "core/timeline/DialogTimelineManager.h"
#include "core/timeline/TimelineManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"

#include <gtest/gtest.h>

namespace {

using State = LevelManager::InputState;
using Dialog = DialogTimelineManager::DialogState;

// The level's layers, failing when control comes back.
class FailingLayers : public Behaviour, public ILevelLayers {
public:
    void StartLevelOnActiveLayer() override {}
    void TimelineControlStarted() override {}
    // Runs inside EndControl, so the test can see how a failure in the middle of the hand-back
    // comes out.
    void TimelineControlEnded() override { throw std::runtime_error("layers gone"); }
};

class TimelineControlTest : public ::testing::Test {
protected:
    TimelineControlTest()
    {
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
        GameObject* object = GameObject::Create("LevelManager");
        object->SetTag("MainGameObject");
        level = object->AddComponent<LevelManager>();
        timelines = object->AddComponent<TimelineManager>();
        dialog = object->AddComponent<DialogTimelineManager>();
        engine.RunFrames(2);
    }
    // The clip cache is reached through static calls and not through the engine, so it is emptied
    // here before the next test.
    ~TimelineControlTest() override { AudioClip::ClearCache(); }

    TimelinePlayer* Player(const char* name) { return GameObject::Create(name)->AddComponent<TimelinePlayer>(); }
    AudioSource* PlayingSource(float volume)
    {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // Leaves the Play call below as the one start of the source.
        source->playOnAwake = false;
        // A looping clip does not run out, so a source found stopped was stopped by the code under
        // test.
        source->loop = true;
        source->volume = volume;
        source->SetClip(AudioClip::Silence("quiet", 5.0f));
        source->Play();
        return source;
    }

    // The engine must come before the audio system, which takes it when built. Members are
    // destroyed in reverse, so the audio system also goes first.
    Engine engine;
    AudioSystem audio{engine};
    LogCapture log;
    LevelManager* level = nullptr;
    TimelineManager* timelines = nullptr;
    DialogTimelineManager* dialog = nullptr;
};

TEST_F(TimelineControlTest, OverlappingTimelinesKeepControlUntilTheLastOneEnds)
{
    TimelinePlayer* first = Player("Intro");
    TimelinePlayer* second = Player("Dialog");
    TimelinePlayer* stranger = Player("Never");

    timelines->StartControl(first);
    EXPECT_EQ(level->GameState(), State::TimelineInput);
    timelines->StartControl(second);
    timelines->StartControl(first); // counted once
    EXPECT_EQ(timelines->NumberOfTimelinesControllingGame(), 2);
    EXPECT_TRUE(log.Contains("StartControl Added timeline Dialog added timelines 2"));

    // Set by hand, so the checks below can tell that the dialogue is left alone until the last
    // timeline ends.
    dialog->ChangeState(Dialog::Playing);
    timelines->EndControl(first);
    // This player never started control, so ending it must not lower the count.
    timelines->EndControl(stranger);
    EXPECT_EQ(level->GameState(), State::TimelineInput);
    EXPECT_EQ(dialog->state, Dialog::Playing);
    // The level manager's own guard: a timeline still controls the game.
    level->EndTimelineControl();
    EXPECT_EQ(level->GameState(), State::TimelineInput);

    timelines->EndControl(second);
    EXPECT_EQ(timelines->NumberOfTimelinesControllingGame(), 0);
    EXPECT_EQ(level->GameState(), State::GameUserInput);
    EXPECT_EQ(dialog->state, Dialog::Done);
    // The line still says TimelineInput although the level is back to user input by now, so it is
    // written before the state changes.
    EXPECT_TRUE(log.Contains("TimelineManager End timeline control remove Dialog timelines back 0 state TimelineInput"));

    timelines->StartControl(first); // a new control period starts again
    EXPECT_EQ(level->GameState(), State::TimelineInput);
}

TEST_F(TimelineControlTest, ReturningControlSwitchesTheIntroOffAndChangingToTheSameStateLogsNothing)
{
    level->useIntroTimeline = true;
    TimelinePlayer* intro = Player("Intro");
    timelines->StartControl(intro);
    // The number of log lines is compared, so a new line of any wording would fail the test.
    const std::size_t lines = log.lines().size();
    level->ChangeGameState(State::TimelineInput);
    EXPECT_EQ(log.lines().size(), lines);
    timelines->EndControl(intro);
    EXPECT_FALSE(level->useIntroTimeline);
}

TEST_F(TimelineControlTest, ADestroyedControllerDoesNotHoldControlForever)
{
    TimelinePlayer* gone = Player("Gone");
    TimelinePlayer* other = Player("Other");
    timelines->StartControl(gone);
    timelines->StartControl(other);
    // Destroyed without ever calling EndControl, which leaves an entry that nobody will end.
    engine.DestroyImmediate(gone->gameObject());
    timelines->EndControl(other);
    EXPECT_EQ(level->GameState(), State::GameUserInput);
}

TEST_F(TimelineControlTest, FadingAllPlayingSoundsSilencesStopsAndRestoresTheVolume)
{
    AudioSource* loud = PlayingSource(0.8f);
    AudioSource* quiet = PlayingSource(0.0f);
    AudioSource* idle = PlayingSource(0.5f);
    idle->Stop();

    // The count covers all three sources, although only the loud one goes on to fade.
    EXPECT_EQ(timelines->FadeAllPlayingSounds(1.0f), 3);
    engine.RunFrames(27); // 0.45 s of the 0.9 s fade
    EXPECT_TRUE(loud->isPlaying());
    // Half of the fade has passed, so 0.8 has come down to 0.4; the margin allows for about two
    // frames.
    EXPECT_NEAR(loud->volume, 0.4f, 0.03f);
    // 57 frames in all make 0.95 s, just past the end of the fade at 0.9 s.
    engine.RunFrames(30);
    EXPECT_FALSE(loud->isPlaying());
    // The old volume is put back after the stop, so the source is not silent the next time it
    // plays.
    EXPECT_FLOAT_EQ(loud->volume, 0.8f);
    EXPECT_TRUE(quiet->isPlaying()); // silent sources are left alone
    EXPECT_FALSE(idle->isPlaying());
}

TEST_F(TimelineControlTest, AFadeWithNoTimeLeftStopsAtOnceAtTheOldVolume)
{
    // A fade takes 0.1 s less than the time asked for, as 1.0 gave 0.9 s above. So 0.1 leaves
    // exactly nothing and the other values leave less than nothing.
    for (float time : {0.1f, 0.05f, 0.0f, -1.0f}) {
        AudioSource* source = PlayingSource(0.6f);
        timelines->FadeSoundOut(source, time);
        // No frame runs before this check, so the stop happens within the call.
        EXPECT_FALSE(source->isPlaying()) << time;
        EXPECT_FLOAT_EQ(source->volume, 0.6f) << time;
    }
}

TEST_F(TimelineControlTest, ADialogueLineWaitsForATapOnlyUnderTimelineControl)
{
    // How often a line was allowed to go on. It must rise by one for each wait that ends, and not
    // for taps at other times.
    int continued = 0;
    // Without control no tap would come: the line goes on at once, with an error.
    dialog->WaitForUserInput([&] { ++continued; });
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(dialog->state, Dialog::Done);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Timeline must be adjusted. The timeline must have control until all dialogclips are done"));

    timelines->StartControl(Player("Talk"));
    dialog->DialogStarted();
    EXPECT_EQ(dialog->state, Dialog::Playing);
    dialog->UserTapped(); // playing: nothing
    dialog->WaitForUserInput([&] { ++continued; });
    EXPECT_TRUE(dialog->IsWaitingForUser());
    // Under control the callback is kept for the tap instead of being run at once.
    EXPECT_EQ(continued, 1);
    dialog->UserTapped();
    EXPECT_EQ(continued, 2);
    EXPECT_EQ(dialog->state, Dialog::Playing);
    dialog->DialogEnded();
    // Also shows that the callback of the earlier wait is not run a second time.
    dialog->UserTapped(); // done: nothing
    EXPECT_EQ(continued, 2);
}

TEST_F(TimelineControlTest, AFailureWhileGivingControlBackIsRaisedAgainNamingThePlayer)
{
    GameObject::Create("GameLayers")->AddComponent<FailingLayers>();
    TimelinePlayer* talk = Player("Talk");
    timelines->StartControl(talk);
    try {
        timelines->EndControl(talk);
        ADD_FAILURE() << "nothing raised";
    } catch (const std::runtime_error& e) {
        // The outer failure names the player, and the original one travels inside it.
        EXPECT_STREQ(e.what(), "EndControl pb: Talk");
        try {
            // Throws the carried failure if there is one. Otherwise it simply returns, and the
            // next line reports the test as failed.
            std::rethrow_if_nested(e);
            ADD_FAILURE() << "the caught failure is not carried";
        } catch (const std::runtime_error& inner) {
            EXPECT_STREQ(inner.what(), "layers gone");
        }
    }
    // The player is dropped from the count even though the hand-back failed, so it cannot hold
    // control afterwards.
    EXPECT_EQ(timelines->NumberOfTimelinesControllingGame(), 0);
}

// Scene data refers to these methods by text, so renaming one or changing its argument breaks
// scenes without a compile error; this test catches that.
TEST(TimelineManagers, TheDialogueAndSoundCallsAreBindableInSceneData)
{
    struct Case {
        const char* type;
        const char* method;
        BindingArgKind arg;
    };
    for (const Case& c : {Case{"DialogTimelineManager", "DialogEnded", BindingArgKind::None},
                          Case{"DialogTimelineManager", "ChangeState", BindingArgKind::Enum},
                          Case{"DialogTimelineManager", "SetCancelButton", BindingArgKind::Bool},
                          Case{"DialogTimelineManager", "SetContinueButton", BindingArgKind::Bool},
                          Case{"TimelineManager", "FadeAllPlayingSounds", BindingArgKind::Float}}) {
        const ComponentTypeInfo* info = ComponentRegistry::Find(std::string(c.type));
        // Stops the test here, since the next line reads through the pointer.
        ASSERT_NE(info, nullptr) << c.type;
        const MethodDescription* method = info->description.FindMethod(c.method);
        ASSERT_NE(method, nullptr) << c.type << "." << c.method;
        EXPECT_EQ(method->argKind, c.arg) << c.type << "." << c.method;
    }
}

} // namespace
