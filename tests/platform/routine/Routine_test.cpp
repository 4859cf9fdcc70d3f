/*
 * Checks how routines started on a component move through engine frames: what runs at once inside
 * StartRoutine, which frame a wait resumes in, and how stopping, nesting and a throw play out. The
 * routines of Waiter append short notes to its trace, often with Time::frameCount() at the moment
 * of resuming, so frame numbers can be compared as plain strings. A test starts routines, advances
 * the engine by a set number of frames, then reads the trace.
 */
#include <gtest/gtest.h>

#include "platform/scene/LifecycleRecorder.h"

namespace {

class Waiter : public Behaviour {
public:
    std::vector<std::string> trace;

    Routine WaitSeconds(float seconds)
    {
        trace.push_back("begin");
        co_await Wait::Seconds{seconds};
        trace.push_back("after " + std::to_string(Time::frameCount()));
    }
    Routine WaitRealtime(float seconds)
    {
        co_await Wait::Realtime{seconds};
        trace.push_back("real " + std::to_string(Time::frameCount()));
    }
    Routine Inner()
    {
        trace.push_back("inner");
        co_await Wait::Frames{2};
        trace.push_back("inner done " + std::to_string(Time::frameCount()));
    }
    Routine Outer()
    {
        co_await Inner();
        trace.push_back("outer done " + std::to_string(Time::frameCount()));
    }
    // The predicate keeps only the pointer, so the flag must stay alive until the wait has ended.
    Routine UntilFlag(const bool* flag)
    {
        co_await Wait::Until{[flag] { return *flag; }};
        trace.push_back("flag " + std::to_string(Time::frameCount()));
    }
    Routine EndOfFrameThenThrow()
    {
        co_await Wait::EndOfFrame{};
        trace.push_back("end of frame " + std::to_string(Time::frameCount()));
        throw GameError("step failed");
    }
    Routine Immediate()
    {
        trace.push_back("ran");
        co_return;
    }
};

} // namespace

TEST_F(EngineTest, FirstStepRunsInsideStartAndFinishedHandlesAreHarmless)
{
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    RoutineHandle h = w->StartRoutine(w->Immediate());
    EXPECT_EQ(w->trace, (std::vector<std::string>{"ran"}));
    EXPECT_FALSE(h.IsRunning());
    w->StopRoutine(h); // finished: nothing happens
    RoutineHandle stale;
    w->StopRoutine(stale);
    RoutineHandle running = w->StartRoutine(w->WaitSeconds(1.0f));
    EXPECT_EQ(w->trace.back(), "begin");
    w->StopRoutine(running);
    // 120 steps of 1/60 s make 2 s, twice the wait, so a routine still alive would have added its
    // "after" note by now.
    engine.RunFrames(120);
    EXPECT_EQ(w->trace.back(), "begin");
}

TEST_F(EngineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot)
{
    struct Case {
        float scale;
        int expectedFrame; // 1/60 s steps; 0.5 s of game time
    };
    for (const Case c : {Case{1.0f, 30}, Case{2.0f, 15}}) {
        Engine local;
        local.scenes().AddBuiltScene("S", [](const BuildScene&, LoadedScene&) { return GameError(); });
        local.scenes().LoadNow("S", LoadSceneMode::Single);
        auto* w = GameObject::Create("W")->AddComponent<Waiter>();
        Time::SetTimeScale(c.scale);
        // 30 steps at scale 1, or 15 at scale 2, add up to 0.5 s; asking for 0.0001 s less keeps
        // float rounding in the sum from pushing the resume one frame later.
        w->StartRoutine(w->WaitSeconds(0.5f - 1e-4f));
        w->StartRoutine(w->WaitRealtime(0.5f - 1e-4f));
        local.RunFrames(40);
        EXPECT_NE(std::find(w->trace.begin(), w->trace.end(), "after " + std::to_string(c.expectedFrame)), w->trace.end())
            << "scale " << c.scale;
        EXPECT_NE(std::find(w->trace.begin(), w->trace.end(), "real 30"), w->trace.end()) << "scale " << c.scale;
    }
    // At scale 0 game time stands still.
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    Time::SetTimeScale(0.0f);
    w->StartRoutine(w->WaitSeconds(0.1f));
    engine.RunFrames(60);
    EXPECT_EQ(w->trace, (std::vector<std::string>{"begin"}));
}

TEST_F(EngineTest, NestedRoutinesPredicatesEndOfFrameAndFailures)
{
    LogCapture log;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    bool flag = false;
    w->StartRoutine(w->Outer());
    w->StartRoutine(w->UntilFlag(&flag));
    w->StartRoutine(w->EndOfFrameThenThrow());
    // Outer runs straight into Inner during its start, while the other two reach their first wait
    // before writing anything.
    EXPECT_EQ(w->trace, (std::vector<std::string>{"inner"}));
    engine.Frame();
    engine.Frame();
    flag = true;
    engine.Frame();
    engine.Frame();
    // Inner's two-frame wait ends in frame 2 and Outer goes on one frame later. The flag is set
    // between frames 2 and 3, so its note falls in frame 3 as well.
    const std::vector<std::string> expected{"inner", "end of frame 1", "inner done 2", "outer done 3", "flag 3"};
    EXPECT_EQ(w->trace, expected);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "step failed"));
}
