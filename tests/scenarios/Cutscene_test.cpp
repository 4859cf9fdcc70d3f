// The workshop cutscene: she walks to the workbench, presses its icon and its action plays the
// cutscene timeline, which takes control: she walks on by 1.8 units while the worker steps toward
// her and starts hammering. When it ends she stands where it left her, and a tap walks her again.

#include "scenarios/LevelRun.h"

class CutsceneScenario : public LevelRun {};

TEST_F(CutsceneScenario, TheCutsceneMovesHerAndTheWorkerAndGivesHerBackControlWhereItLeftHer)
{
    const float t = kSettled;
    const std::string script = "at " + std::to_string(t) + " tapworld " + std::to_string(ColumnX(8)) + " " + std::to_string(kBottomTapY) +
                               "\nat 7 icon Workbench\nat 11.5 tapworld " + std::to_string(ColumnX(5)) + " " +
                               std::to_string(kBottomTapY) + "\n";
    // At the bench; inside the walk; inside the hammering; after the end; after the tap.
    const std::vector<nlohmann::json> dumps = Play(script, {6.9f, 8.0f, 9.5f, 11.0f, 15.0f});
    ASSERT_EQ(dumps.size(), 5u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    const float benchX = HeroineX(dumps[0]);
    EXPECT_NEAR(benchX, ColumnX(8), 0.2f);
    EXPECT_EQ(Cutscenes(dumps[0]), nlohmann::json::array());
    const float workerX = Worker(dumps[0])["position"][0].get<float>();

    // The walk: under timeline control, she moves forward, the worker walks toward her.
    EXPECT_EQ(dumps[1]["heroine"]["state"], "Timeline");
    ASSERT_EQ(Cutscenes(dumps[1]).size(), 1u);
    EXPECT_EQ(Cutscenes(dumps[1])[0]["name"], "WorkshopCutscene");
    EXPECT_GT(HeroineX(dumps[1]), benchX + 0.5f);
    EXPECT_EQ(Worker(dumps[1])["animation"], "Worker_Walk");
    EXPECT_EQ(Worker(dumps[1])["state"], "Timeline");

    // The hammering: the worker stands 0.5 nearer her, she has walked her 1.8 units.
    EXPECT_EQ(Worker(dumps[2])["animation"], "Worker_Hammer");
    EXPECT_NEAR(Worker(dumps[2])["position"][0].get<float>(), workerX - 0.5f, 0.02f);
    EXPECT_NEAR(HeroineX(dumps[2]), benchX + 1.8f, 0.05f);

    // The end: she stands there in control again, on the tile below her; the worker idles.
    EXPECT_EQ(Cutscenes(dumps[3]), nlohmann::json::array());
    EXPECT_EQ(dumps[3]["heroine"]["state"], "StandIdle");
    EXPECT_NEAR(HeroineX(dumps[3]), benchX + 1.8f, 0.05f);
    EXPECT_FLOAT_EQ(HeroineY(dumps[3]), kBottomFeetY);
    EXPECT_EQ(dumps[3]["heroine"]["tile"], TileIndex(1, 9));
    EXPECT_NE(Worker(dumps[3])["state"], "Timeline");

    // A tap walks her back to column 5.
    EXPECT_NEAR(HeroineX(dumps[4]), ColumnX(5), 0.2f);
}
