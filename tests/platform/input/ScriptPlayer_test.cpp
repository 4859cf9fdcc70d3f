/*
 * Parses short input scripts and plays them through a ScriptPlayer into a real InputState, then
 * checks in which frame each effect appears. Frame opens an input frame, lets the player inject
 * what is due, reads the left button as a game would, and then runs the end-of-frame actions.
 * Effects outside the input go to RecordingHost, which notes the calls so that their order can be
 * compared. Time moves in steps of 1/60 s from 0, so frame n runs at (n - 1)/60.
 */
#include "platform/input/ScriptPlayer.h"

#include "platform/base/GameError.h"
#include "platform/log/Console.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class RecordingHost : public ScriptHost {
public:
    // One world unit is 100 pixels and the result has a top-left origin, so (2, 1) becomes (200,
    // 500).
    Vector2 WorldToScreen(Vector2 world) override
    {
        if (failWorldToScreen)
            throw GameError("no main camera");
        return {world.x * 100.0f, 600.0f - world.y * 100.0f};
    }
    void Screenshot(const std::string& file) override { calls.push_back("screenshot " + file); }
    void Dump(const std::string& file) override { calls.push_back("dump " + file); }
    void Quit() override { calls.push_back("quit"); }
    void LowMemory() override { calls.push_back("lowmemory"); }
    // The call is recorded and the point filled in for whatever name is given, so only the return
    // value tells the caller whether the icon was found.
    bool IconScreenPoint(const std::string& name, Vector2& screen) override
    {
        calls.push_back("icon " + name);
        screen = {40, 50};
        return name == "Lamp";
    }

    std::string ActiveSceneName() override { return activeScene; }

    bool failWorldToScreen = false;
    std::string activeScene;
    std::vector<std::string> calls;
};

// Runs frames of a fixed step, recording what the game would read of the left button.
class ScriptPlayerTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override { input.SetScreenSize(800, 600); }

    void Load(const std::string& text) { player.emplace(InputScript::Parse(text, "test.txt"), host); }

    // One frame; returns its number (1 for the first).
    int Frame()
    {
        // BeginFrame has to come before Step, or it would clear the edges the player has just
        // injected. The time moves on last, so between calls it already holds the time of the next
        // frame.
        input.BeginFrame();
        player->Step(time, input);
        const int frame = player->frame();
        if (input.GetMouseButtonDown(0)) {
            presses.push_back(frame);
            pressTimes.push_back(time);
        }
        if (input.GetMouseButtonUp(0))
            releases.push_back(frame);
        player->EndOfFrame();
        time += kStep;
        return frame;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // Declared before the player, so it is destroyed after it.
    RecordingHost host;
    InputState input;
    std::optional<ScriptPlayer> player;
    float time = 0.0f;
    std::vector<int> presses;
    std::vector<int> releases;
    std::vector<float> pressTimes;
};

} // namespace

TEST_F(ScriptPlayerTest, TapGoesDownInTheFirstFrameAtItsTimeAndUpInTheNext)
{
    Load("at 0.5 tap 100 150");
    Frames(29); // frames 1..29 cover times 0 .. 28/60
    EXPECT_TRUE(presses.empty());
    Frame();    // frame 30, time 29/60 < 0.5
    Frame();    // frame 31, time 0.5
    // Frame 31 is the first whose time, 30/60, reaches 0.5. The player is not finished yet because
    // the release is still to come.
    ASSERT_EQ(presses, std::vector<int>{31});
    EXPECT_EQ(input.mousePosition(), Vector3(100, 450, 0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(player->finished());
    Frame();
    EXPECT_EQ(releases, std::vector<int>{32});
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayerTest, DoubleTapPressesAreATenthOfASecondApart)
{
    Load("at 1 doubletap 10 10");
    Frames(120);
    ASSERT_EQ(presses.size(), 2u);
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0], presses[0] + 1);
    EXPECT_EQ(releases[1], presses[1] + 1);
    // The gap is six steps of 1/60 s, so the tolerance only has to cover the rounding of the
    // summed float time.
    EXPECT_NEAR(pressTimes[1] - pressTimes[0], ScriptPlayer::kDoubleTapGap, 1e-4f);
    EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayerTest, DoubleTapWithLongFramesStillReleasesBetweenPresses)
{
    Load("at 0 doubletap 10 10");
    for (int i = 0; i < 5; ++i) {
        input.BeginFrame();
        // Steps of 0.5 s are longer than the gap, so the second press is already due in frame 2.
        // That frame is needed for the first release, and the press waits until frame 3; without
        // the wait the two taps would merge into one.
        player->Step(static_cast<float>(i) * 0.5f, input);
        if (input.GetMouseButtonDown(0))
            presses.push_back(player->frame());
        if (input.GetMouseButtonUp(0))
            releases.push_back(player->frame());
    }
    EXPECT_EQ(presses, (std::vector<int>{1, 3}));
    EXPECT_EQ(releases, (std::vector<int>{2, 4}));
}

TEST_F(ScriptPlayerTest, WorldTapsGoThroughTheHostOnce)
{
    Load("at 0 doubletapworld 2 1");
    Frame();
    EXPECT_EQ(input.mousePosition(), Vector3(200, 100, 0)); // top-left (200, 500) flipped
    Frames(20);
    EXPECT_EQ(presses.size(), 2u);
    EXPECT_EQ(input.mousePosition(), Vector3(200, 100, 0));
}

TEST_F(ScriptPlayerTest, LowMemoryPassesThePlatformsNoticeOnInItsFrame)
{
    Load("at 0.05 lowmemory\n");
    // These frames run at 0, 1/60 and 2/60, all before 0.05; the fourth runs at 3/60 and is the
    // first in which the command is due.
    Frames(3);
    EXPECT_TRUE(host.calls.empty());
    Frame();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"lowmemory"}));
}

TEST_F(ScriptPlayerTest, CommandsRunInTimeOrderStableForEqualTimes)
{
    // The script is out of time order on purpose. Commands are sorted by time and equal times keep
    // their script order, except that quit waits until the dump and the screenshot of its frame
    // are done.
    Load("at 0.2 keydown b\n"
         "at 0 keydown a\n"
         "at 0.2 keyup a\n"
         "at 0.1 dump first.json\n"
         "at 0.1 quit\n"
         "at 0.1 screenshot second.png\n");
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    Frames(5); // up to time 5/60 < 0.1
    EXPECT_TRUE(host.calls.empty());
    Frame();   // time 0.1: end-of-frame actions in script order, quit last
    EXPECT_EQ(host.calls, (std::vector<std::string>{"dump first.json", "screenshot second.png", "quit"}));
    Frames(5);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::B));
    Frame();   // time 0.2
    EXPECT_TRUE(input.GetKeyDown(KeyCode::B));
    // A has been held since frame 1, so its release is reported at once and not put off as it
    // would be after a press in the same frame.
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayerTest, KeyGoesDownThenUpInTheNextFrame)
{
    Load("at 0 key escape");
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
    EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayerTest, TypeBringsItsWordsOnlyWhileAFieldHasTheKeyboard)
{
    // The first text is dropped, not saved up: it does not appear once text input starts. The
    // later type and key commands share a time and must keep their order, or the backspace would
    // come before the words.
    Load("at 0 type ignored\nat 0.05 type \"caf\xc3\xa9 \xff!\"\nat 0.05 key backspace");
    Frame();
    EXPECT_EQ(input.inputString(), "") << "no field has the keyboard";
    input.StartTextInput();
    Frames(3); // frame 4, time 0.05
    // The words as the window brings them, the invalid byte left out, then the key's deletion.
    EXPECT_EQ(input.inputString(), "caf\xc3\xa9 !\b");
    // This frame empties the typed text and releases the backspace key, which is what finishes the
    // script.
    Frame();
    EXPECT_EQ(input.inputString(), "");
    EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayerTest, PressMoveReleaseAndWheelDragThePointer)
{
    // The three times fall on frames 1, 4 and 7. The release carries its own position, so the
    // pointer ends at x = 90 without a separate move.
    Load("at 0 press 10 10\nat 0.05 move 50 10\nat 0.1 release 90 10\nat 0.1 wheel 3");
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    Frames(3);
    EXPECT_EQ(input.mousePosition(), Vector3(50, 590, 0));
    EXPECT_TRUE(input.GetMouseButton(0));
    Frames(3);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), Vector3(90, 590, 0));
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, 3));
    Frame();
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(ScriptPlayerTest, AnIconPressIsATapWhereTheHostSaysTheIconIs)
{
    Load("at 0 icon Lamp");
    Frames(2);
    // The host is asked once, although the tap takes two frames.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"icon Lamp"}));
    EXPECT_EQ(presses, std::vector<int>{1});
    EXPECT_EQ(releases, std::vector<int>{2});
    EXPECT_EQ(input.mousePosition(), Vector3(40, 600 - 50, 0)) << "the icon point, given with a top-left origin";
}

TEST_F(ScriptPlayerTest, HostFailuresAreLoggedWithTheScriptLineAndSkipped)
{
    // The capture has to exist before the frame runs to hold its messages. A host that answers no
    // leads to a warning and one that throws leads to an error, each with the script's name and
    // line, and the commands after it still run.
    LogCapture capture;
    host.failWorldToScreen = true;
    Load("at 0 icon Ghost\nat 0 icon Ghost\nat 0 tapworld 1 1\nat 0 tap 5 5\nat 0 line Hello\nat 0 itemscreen Letter");
    Frame();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"icon Ghost", "icon Ghost"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "test.txt:1: icon 'Ghost' was not pressed"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "test.txt:2: icon 'Ghost' was not pressed"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "test.txt:5: line 'Hello' was not shown"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "test.txt:6: item screen 'Letter' was not shown"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "test.txt:3: tapworld failed: no main camera"));
    EXPECT_EQ(presses, std::vector<int>{1}); // the plain tap still ran
}

TEST_F(ScriptPlayerTest, ASceneSectionsClockStartsWhenItsSceneIsActiveAfterThePreviousOne)
{
    // The second section waits for Level; the third for Menu, only once the second has started
    // (Menu is active at the start, which does not count for it).
    host.activeScene = "Menu";
    // Times after a scene line count from the moment that section starts, not from the start of
    // the run, which is why "at 0" can follow "at 0.5".
    Load("at 0.5 dump a\nscene Level\nat 0 dump b\nat 1 dump c\nscene Menu\nat 0.5 dump d\nat 0.5 quit\n");
    Frames(60); // times 0 .. 59/60: only the first section's dump
    EXPECT_EQ(host.calls, std::vector<std::string>{"dump a"});
    host.activeScene = "Level";
    const float levelStart = time;
    Frame();
    EXPECT_EQ(host.calls.back(), "dump b") << "a time of 0 runs in the frame the scene is active";
    for (int i = 0; i < 120 && host.calls.back() != "dump c"; ++i) Frame();
    ASSERT_EQ(host.calls.back(), "dump c");
    // Frame has already moved the time on by one step after the dump, so that step is taken off
    // again.
    EXPECT_NEAR(time - kStep - levelStart, 1.0f, 1e-3f);
    host.activeScene = "Menu";
    Frames(40);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"dump a", "dump b", "dump c", "dump d", "quit"}));
    EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayerTest, ASceneThatNeverComesEndsTheRunWithAnErrorNamingItsLine)
{
    LogCapture capture;
    Load("at 1 dump a\nscene Nowhere\nat 0 dump b\n");
    // The wait starts when the first section ends at 1 s, so the limit falls at 61 s, or 3660
    // frames. Stopping 5 frames short and then running 10 more leaves room for rounding on both
    // sides.
    Frames(static_cast<int>((1.0f + ScriptPlayer::kSceneWait) * 60.0f) - 5);
    EXPECT_EQ(host.calls, std::vector<std::string>{"dump a"});
    EXPECT_FALSE(player->finished());
    Frames(10);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"dump a", "quit"})) << "dump b never ran";
    EXPECT_TRUE(player->finished());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "test.txt:2: scene Nowhere did not become active within 60 s; the run ends"));
}
