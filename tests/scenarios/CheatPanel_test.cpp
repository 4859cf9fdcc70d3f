// The cheat panel's functions in the Test build, pressed on the panel the menu button opens.

#include "scenarios/LevelRun.h"

#include <gtest/gtest.h>

namespace {

class CheatPanelScenario : public LevelRun {};

constexpr const char* kMenuButton = "tap 1228 52";
constexpr const char* kResetSceneButton = "tap 1130 210";
constexpr const char* kNextSceneButton = "tap 1130 262";

TEST_F(CheatPanelScenario, ResetSceneStartsTheSceneAgainWithHerAtItsStart)
{
    const float t = kSettled;
    const auto dumps = Play(At(t, TapWorld(1.0f, -1.0f)) + At(t + 2.5f, kMenuButton) + At(t + 3.2f, kResetSceneButton),
                            {t + 2.4f, t + 3.1f, t + 3.4f + kSettled}, {"--build", "Test"});
    ASSERT_EQ(dumps.size(), 3u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    const float walked = HeroineX(dumps[0]);
    EXPECT_GT(walked, -2.0f) << "she walked right from her start at -3";
    EXPECT_EQ(dumps[2]["activeScene"], "0_b_Prologue");
    EXPECT_NEAR(HeroineX(dumps[2]), -3.0f, 0.05f);
}

TEST_F(CheatPanelScenario, NextSceneEndsTheWarehouseIntoTheRunTutorialItsControllerInserts)
{
    // She has not run in the level: the run tutorial comes right after the scene, then the next level.
    const float t = kSettled;
    const auto dumps = PlayScript(At(t, kMenuButton) + At(t + 0.7f, kNextSceneButton), {t + 0.6f, t + 2.0f, t + 14.0f},
                                  {"--build", "Test", "--scene", "1_b_Warehouse"});
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["activeScene"], "1_b_Warehouse");
    EXPECT_EQ(dumps[1]["activeScene"], "Tutorial_Run");
    EXPECT_EQ(dumps[1]["level"]["scene"], "Tutorial_Run");
    EXPECT_EQ(dumps[2]["activeScene"], "2_a_Offices");
}

} // namespace
