/*
 * Drives the handler through a discovery and a restart, then through its speed fade, called
 * directly and by name through a binding. The heroine's call list and last speed are the evidence.
 */
#include "CaughtHeroine.h"

#include "core/level/LevelContext.h"
#include "platform/content/Binding.h"

namespace {

using Calls = std::vector<std::string>;

TEST_F(CaughtWorld, ADiscoveryCatchesHerAndTheRestartPutsHerBackAtTheRespawnPoint)
{
    ASSERT_EQ(LevelContext::Current()->Level<ILevelDiscovery>(), handler);
    handler->StartDiscoveredState();
    EXPECT_EQ(heroine->calls, Calls({"discovered"}));
    EXPECT_EQ(handler->discoveredCount, 1);

    // The presentation slowed her down; the point's depth is not hers.
    handler->FadeGameSpeedOut(2.0f, 1.5f);
    // Dropping the earlier entries leaves only what the restart asks for. Her speed is now 1 - 1.5
    // / 2 = 0.25, so the later check for 1 proves that the restart resets it.
    heroine->calls.clear();
    handler->Restart({3.0f, -4.0f, 99.0f});
    EXPECT_EQ(heroine->calls, Calls({"placed", "tile", "respawn"}));
    EXPECT_FLOAT_EQ(heroine->speed, 1.0f);
    EXPECT_FLOAT_EQ(heroine->position.x, 3.0f);
    EXPECT_FLOAT_EQ(heroine->position.y, -4.0f);
    EXPECT_FLOAT_EQ(heroine->position.z, 7.0f);

    handler->StartDiscoveredState();
    EXPECT_EQ(handler->discoveredCount, 2);
}

TEST_F(CaughtWorld, FadingTheGameSpeedOutRunsFromOneToZeroWithinBounds)
{
    struct Case {
        float duration, time, speed;
    };
    // Speed is 1 - time / duration held between 0 and 1, so 0.5 of 2 gives 0.75; a zero or
    // negative duration gives 0.
    const Case cases[] = {
        {2.0f, 0.0f, 1.0f}, {2.0f, 0.5f, 0.75f}, {2.0f, 2.0f, 0.0f},  {2.0f, 3.0f, 0.0f},
        {2.0f, -1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {-1.0f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        handler->FadeGameSpeedOut(c.duration, c.time);
        EXPECT_FLOAT_EQ(heroine->speed, c.speed) << "duration " << c.duration << " time " << c.time;
    }
}

TEST_F(CaughtWorld, AuthoredDataMayBindTheSpeedFadeWithBothArguments)
{
    Binding fade;
    ASSERT_TRUE(fade.Bind(handler, "FadeGameSpeedOut", 2.0f, 0.5f));
    fade.Invoke();
    EXPECT_FLOAT_EQ(heroine->speed, 0.75f);
}

} // namespace
