// The sample level's actions played through taps and icon presses: the loft's door that answers
// locked until the fuse box is switched on, the fuse box's tween timer, the door opening onto the
// level's second layer, and the curtain to hide behind.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

namespace {

std::string At(float time, const std::string& command) { return "at " + std::to_string(time) + " " + command + "\n"; }
std::string WalkTo(int column) { return "tapworld " + std::to_string(ColumnX(column)) + " " + std::to_string(kBottomTapY); }
std::string WalkToLoft(int column) { return "tapworld " + std::to_string(ColumnX(column)) + " " + std::to_string(kUpperTapY); }
const char* kClose = "tap 640 500"; // a tap anywhere closes the line

} // namespace

class ActionsScenario : public LevelRun {};

TEST_F(ActionsScenario, TheLoftDoorStaysLockedUntilTheFuseBoxIsOnThenOpensOntoTheSecondLayer)
{
    const float t = kSettled;
    const std::string shot = Path("second-layer.png");
    const auto dumps = Play(At(t, WalkToLoft(10)) + At(t + 5.0f, "icon LoftDoor") + At(t + 7.0f, kClose) +
                                At(t + 8.0f, "icon LoftDoor") + At(t + 10.0f, kClose) + At(t + 11.0f, WalkTo(11)) +
                                At(t + 19.0f, "icon FuseBox") + At(t + 21.0f, kClose) + At(t + 22.0f, WalkTo(9)) +
                                At(t + 24.0f, WalkTo(11)) + At(t + 26.0f, "icon FuseBox") + At(t + 30.0f, WalkToLoft(10)) +
                                At(t + 39.0f, "icon LoftDoor") + At(t + 41.0f, kClose) +
                                At(t + 44.0f, "screenshot " + shot),
                            {t + 4.5f, t + 6.5f, t + 9.5f, t + 20.5f, t + 22.0f, t + 27.0f, t + 29.5f, t + 38.5f, t + 40.5f,
                             t + 44.0f});
    const auto& door = [&](int i) -> const nlohmann::json& { return dumps[static_cast<size_t>(i)]["items"]["LoftDoor"]; };
    const auto& fuse = [&](int i) -> const nlohmann::json& { return dumps[static_cast<size_t>(i)]["items"]["FuseBox"]; };

    EXPECT_EQ(door(0)["entry"], "Locked");
    EXPECT_EQ(door(0)["iconAlpha"], 1.0);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dumps[i]["dialog"]["text"], "Locked. Something hums behind the wall.") << "each press replays the locked run";
        EXPECT_EQ(dumps[i]["dialog"]["state"], "Visible");
        EXPECT_EQ(door(i)["entry"], "Locked");
        EXPECT_EQ(door(i)["actionState"], "AfterActionChanges");
    }

    EXPECT_EQ(dumps[3]["dialog"]["text"], "Click. Somewhere a latch lets go.");
    EXPECT_EQ(fuse(3)["actionState"], "AfterActionChanges");
    EXPECT_EQ(fuse(4)["entry"], "Hum") << "once its line is closed the switch is done";
    EXPECT_EQ(fuse(4)["actionKind"], "SceneActionTweenTimer");
    EXPECT_EQ(fuse(5)["actionState"], "Running") << "the timer runs from its focus";
    EXPECT_EQ(fuse(6)["entry"], "Done") << "two seconds later it has finished";

    EXPECT_EQ(door(7)["entry"], "GoThrough") << "the open lock skips the locked action";
    EXPECT_EQ(dumps[8]["dialog"]["text"], "The latch gives.");
    EXPECT_EQ(dumps[9]["layer"]["current"], "Layer1") << "the door's layer changer took her through";
    EXPECT_NEAR(HeroineX(dumps[9]), ColumnX(10), 0.05f) << "on the cellar floor under the loft";
    EXPECT_EQ(dumps[9]["heroine"]["room"], "Cellar");
    EXPECT_GT(PngPixels(shot).width(), 0);
}

TEST_F(ActionsScenario, ThePressOnTheCurtainWalksHerBesideItAndSheStepsIn)
{
    const float t = kSettled;
    const std::string shot = Path("curtain.png");
    const auto dumps = Play(At(t, WalkTo(7)) + At(t + 3.5f, "icon Curtain") + At(t + 6.5f, "screenshot " + shot) +
                                At(t + 7.0f, "icon Curtain"),
                            {t + 3.0f, t + 6.5f, t + 10.0f});
    EXPECT_EQ(dumps[0]["items"]["Curtain"]["iconAlpha"], 1.0);
    EXPECT_EQ(dumps[0]["items"]["Curtain"]["actionState"], "NotStarted");
    const nlohmann::json& curtain = dumps[1]["items"]["Curtain"];
    EXPECT_EQ(curtain["focused"], true);
    EXPECT_EQ(curtain["actionState"], "Hidden");
    EXPECT_EQ(dumps[1]["heroine"]["hidden"], true);
    EXPECT_EQ(dumps[1]["heroine"]["phase"], "Hiding");
    EXPECT_EQ(dumps[1]["heroine"]["tile"], TileIndex(1, 6)) << "from the left she stops beside it";
    EXPECT_EQ(dumps[1]["heroine"]["facingRight"], true) << "facing the curtain";
    EXPECT_GT(PngPixels(shot).width(), 0);
    // A second press brings her out again.
    EXPECT_EQ(dumps[2]["items"]["Curtain"]["actionState"], "NotStarted");
    EXPECT_EQ(dumps[2]["heroine"]["hidden"], false);
    EXPECT_EQ(dumps[2]["heroine"]["state"], "StandIdle");
}
