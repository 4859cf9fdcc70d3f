/*
 * Checks three debug helpers against an engine that advances by a fixed step of a sixtieth of a
 * second. The frame meter is fed both by hand and by real frames, the on-screen text is read from
 * the Text objects below its root, and the stopwatch is read from the line it returns. Each test
 * makes its own engine first, since the objects and the clock depend on it.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/debug/FpsMeter.h"
#include "ui/debug/OnScreenDebug.h"
#include "ui/debug/PerformanceTest.h"

#include <gtest/gtest.h>

namespace {

TEST(FpsMeterTest, FramesFallIntoTenFpsBucketsPrintedAsRanges)
{
    Engine engine;
    FpsMeter* meter = GameObject::Create("Meter")->AddComponent<FpsMeter>();
    EXPECT_FLOAT_EQ(meter->GetFPS(), 60.0f); // nothing counted yet
    struct Case {
        float fps;
        int key;
    };
    // The key is the rate divided by ten and rounded: 57 gives 5.7 and so 6, and 4 gives 0. Both
    // 65 and 55 land on 6, as when halves go to the even number.
    for (const Case& c : {Case{57.0f, 6}, Case{65.0f, 6}, Case{74.0f, 7}, Case{55.0f, 6}, Case{4.0f, 0}}) {
        SCOPED_TRACE(c.fps);
        EXPECT_EQ(FpsMeter::BucketKey(1.0f / c.fps), c.key);
    }
    for (int i = 0; i < 3; ++i) meter->CountFrame(1.0f / 57.0f);
    meter->CountFrame(0.0f); // no time: not a frame
    meter->CountFrame(-0.01f);
    EXPECT_EQ(meter->frames, 3);
    EXPECT_NEAR(meter->GetFPS(), 57.0f, 0.01f);
    EXPECT_EQ(meter->statistics, (std::map<int, int>{{6, 3}}));
    const std::string text = meter->ShowStatistics();
    EXPECT_NE(text.find("Fps statistics from 3 frames w. "), std::string::npos);
    EXPECT_NE(text.find("   60 -> 70   : 3 (100.00%)\n"), std::string::npos);
}

TEST(FpsMeterTest, ATimeScaleOfZeroCountsNothing)
{
    Engine engine;
    FpsMeter* meter = GameObject::Create("Meter")->AddComponent<FpsMeter>();
    // A few normal frames first, so the values compared below are not just the starting ones.
    engine.RunFrames(3);
    const int frames = meter->frames;
    const auto statistics = meter->statistics;
    const float average = meter->fpsRunningAvg;
    Time::SetTimeScale(0.0f);
    engine.RunFrames(10);
    EXPECT_EQ(meter->frames, frames);
    EXPECT_EQ(meter->statistics, statistics);
    EXPECT_EQ(meter->fpsRunningAvg, average);
    Time::SetTimeScale(2.0f); // unscaled time is counted: still 60 fps at the fixed step
    engine.RunFrames(30);
    // If scaled time were counted, each step would last a thirtieth of a second and the meter
    // would drift towards 30.
    EXPECT_NEAR(meter->GetFPS(), 60.0f, 0.5f);
}

TEST(OnScreenDebugTest, ShowsTheValuesInNameOrderBuiltOnlyAfterAChangeAndCutsTheDebugText)
{
    Engine engine;
    GameObject* root = GameObject::Create("Debug");
    Text* debugText = GameObject::Create("DebugText", GameObject::Create("DebugPanel", root))->AddComponent<Text>();
    Text* rateText = GameObject::Create("FrameRateText", GameObject::Create("FrameRateCanvas", root))->AddComponent<Text>();
    auto* overlay = root->AddComponent<OnScreenDebug>();
    engine.Frame();
    // b is set before a, so the order in the text comes from the names and not from the calls.
    overlay->DisplayString("b", "2");
    overlay->DisplayString("a", "1");
    engine.Frame();
    EXPECT_EQ(rateText->text, "a   =   1\nb   =   2\n");
    const int builds = overlay->textBuilds();
    overlay->DisplayString("a", "1"); // the same value: nothing to build
    engine.RunFrames(3);
    EXPECT_EQ(overlay->textBuilds(), builds);
    // Values whose hash sum would not change still show.
    overlay->DisplayString("a", "2");
    overlay->DisplayString("b", "1");
    engine.Frame();
    EXPECT_EQ(rateText->text, "a   =   2\nb   =   1\n");
    overlay->SetDebugText("A room with a very long name");
    // The text is cut after 20 characters, here in the middle of the last but one word.
    EXPECT_EQ(debugText->text, "A room with a very l");
    EXPECT_EQ(OnScreenDebug::GetInstance(), overlay);
}

TEST(PerformanceTestTest, PrintTimeLogsTheRealTimeAtBothEndsAndBetween)
{
    Engine engine;
    // Six steps put the clock at 0.1 s, so a start time of zero cannot pass by accident; thirty
    // more bring it to 0.6 s.
    engine.RunFrames(6);
    PerformanceTest watch;
    watch.StartTimer();
    engine.RunFrames(30); // half a second at the fixed step
    const std::string line = watch.PrintTime("Loading");
    EXPECT_EQ(line.substr(0, 32), "Loading 0.1000 endTime 0.6000  d") << line;
    // The difference is read as a number with a small tolerance, since summed steps need not give
    // exactly 0.5 in ten decimals.
    EXPECT_NEAR(std::stod(line.substr(line.rfind("diff ") + 5)), 0.5, 1e-5) << line;
    EXPECT_EQ(line.size() - line.rfind('.') - 1, 10u) << "ten decimals: " << line;
}

} // namespace
