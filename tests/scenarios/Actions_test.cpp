// The sample level's actions played through taps and icon presses: the cellar's store door that
// answers locked until the fuse box up in the workshop is switched on, the fuse box's tween timer
// with its close-up, the door opening onto the level's back layer, and the curtain to hide behind.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

namespace {


} // namespace

// Each test writes a whole session as one script of timed steps, hands it to Play with a list of
// dump times, and checks the returned JSON dumps only after the run is over. A dump's index is its
// place in that list, so the times and the indices in the checks must be changed together. The
// fixture adds nothing to LevelRun; it only gives these scenarios their own suite name. The checks
// rely on each dump falling between two particular steps, so moving a step can change what a dump
// shows.
class ActionsScenario : public LevelRun {};

TEST_F(ActionsScenario, TheStoreDoorStaysLockedUntilTheFuseBoxIsOnThenOpensOntoTheBackLayer)
{
    // Steps and dumps are all offsets from the same start, so a different settling time shifts
    // them together and keeps the gaps between them.
    const float t = kSettled;
    const std::string shot = Path("back-layer.png");
    // Down to the cellar, the store door twice, back up, the fuse box and its timer, down again
    // and through the store door.
    const auto dumps = Play(At(t, WalkTo(1)) + At(t + 5.0f, "icon CellarDoor") + At(t + 10.0f, WalkTo(11)) +
                                At(t + 18.0f, "icon StoreDoor") + At(t + 21.0f, kClose) + At(t + 22.0f, "icon StoreDoor") +
                                At(t + 24.5f, kClose) + At(t + 25.5f, WalkTo(1)) + At(t + 34.0f, "icon ExitGate") +
                                At(t + 39.5f, WalkTo(11)) + At(t + 48.5f, "icon FuseBox") + At(t + 51.0f, kClose) +
                                At(t + 52.5f, WalkTo(9)) + At(t + 54.5f, WalkTo(11)) + At(t + 56.5f, "icon FuseBox") +
                                At(t + 61.0f, WalkTo(1)) + At(t + 70.0f, "icon CellarDoor") + At(t + 75.5f, WalkTo(11)) +
                                At(t + 84.5f, "icon StoreDoor") + At(t + 87.0f, kClose) + At(t + 90.0f, "screenshot " + shot),
                            {t + 17.8f, t + 20.5f, t + 24.0f, t + 50.0f, t + 52.0f, t + 57.5f, t + 60.5f, t + 84.0f, t + 86.5f,
                             t + 90.0f, t + 56.2f});
    // The index follows the order of the time list, not the clock: dump 9 is at t + 90 but dump 10
    // is at t + 56.2. The written return type makes the lambda hand out a reference into dumps
    // instead of a copy.
    const auto& door = [&](int i) -> const nlohmann::json& { return dumps[static_cast<size_t>(i)]["items"]["StoreDoor"]; };
    const auto& fuse = [&](int i) -> const nlohmann::json& { return dumps[static_cast<size_t>(i)]["items"]["FuseBox"]; };

    // Taken at t + 17.8, 0.2 s before the first press, so the entry is chosen before she touches
    // the door.
    EXPECT_EQ(door(0)["entry"], "Locked");
    EXPECT_EQ(door(0)["iconAlpha"], 1.0);
    // The line is closed at t + 21, between the presses at t + 18 and t + 22, so the text in dump
    // 2 cannot be left over from the first press.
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
    EXPECT_EQ(dumps[5]["camera"]["live"], "CloseUp") << "the camera closes on the humming box";
    EXPECT_NEAR(dumps[5]["camera"]["view"]["centre"][0].get<float>(), dumps[5]["heroine"]["position"][0].get<float>(), 1.2f)
        << "the close-up looks at the box she stands at";
    EXPECT_EQ(fuse(6)["entry"], "LookHum") << "three and a half seconds later it has finished";
    // Dump 10 is from t + 56.2, just before the press at t + 56.5 that leads to the close-up.
    EXPECT_EQ(dumps[6]["camera"]["live"], dumps[10]["camera"]["live"]) << "the view from before the timer is back";

    // At t + 84 the door has not been pressed again yet (that comes at t + 84.5), so the fuse box
    // alone has changed its entry.
    EXPECT_EQ(door(7)["entry"], "GoThrough") << "the open lock skips the locked action";
    EXPECT_EQ(dumps[8]["dialog"]["text"], "The latch gives.");
    EXPECT_EQ(dumps[9]["layer"]["current"], "Layer2") << "the door's layer changer took her through";
    EXPECT_NEAR(HeroineX(dumps[9]), ColumnX(12), 0.05f) << "one column on from the door";
    // Shows only that the screenshot was written and can be read, not what is in it.
    EXPECT_GT(PngPixels(shot).width(), 0);
}

TEST_F(ActionsScenario, ThePressOnTheCurtainWalksHerBesideItAndSheStepsIn)
{
    const float t = kSettled;
    const std::string shot = Path("curtain.png");
    const auto dumps = Play(At(t, WalkTo(7)) + At(t + 3.5f, "icon Curtain") + At(t + 6.5f, "screenshot " + shot) +
                                At(t + 7.0f, "icon Curtain"),
                            {t + 3.0f, t + 6.5f, t + 10.0f});
    // Dump 0 precedes the first press at t + 3.5, dump 1 follows it by 3 s, and dump 2 comes 3 s
    // after the second press at t + 7.
    EXPECT_EQ(dumps[0]["items"]["Curtain"]["iconAlpha"], 1.0);
    EXPECT_EQ(dumps[0]["items"]["Curtain"]["actionState"], "NotStarted");
    EXPECT_EQ(dumps[0]["items"]["Curtain"]["icon"], "Hide") << "its icon is the hide picture";
    const nlohmann::json& curtain = dumps[1]["items"]["Curtain"];
    EXPECT_EQ(curtain["focused"], true);
    EXPECT_EQ(curtain["actionState"], "Hidden");
    EXPECT_EQ(curtain["icon"], "Hide") << "and again to come out";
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

TEST_F(ActionsScenario, AsTheLampComesOnItsLightBrightensTheWorkerAfterItsLineIsClosedToo)
{
    const float t = kSettled;
    const auto dumps = Play(At(t, WalkTo(9)) + At(t + 4.5f, "icon Lamp") + At(t + 6.5f, kClose),
                            {t + 4.0f, t + 6.3f, t + 9.5f});
    auto worker = [&](int i) {
        for (const nlohmann::json& npc : dumps[static_cast<size_t>(i)]["npcs"])
            if (npc["name"] == "Worker") return npc["tint"].get<std::vector<float>>();
        // Empty when the dump has no such character, which the size check below turns into a clear
        // failure before any channel is indexed.
        return std::vector<float>{};
    };
    const std::vector<float> lampLit{1.0f, 0.95f, 0.85f, 1.0f};
    ASSERT_EQ(worker(0).size(), 4u);
    // The lamp is pressed at t + 4.5 and its line closed at t + 6.5. The dump at t + 6.3 must lie
    // strictly between the dark value and 0.85, which proves a gradual fade still under way when
    // the line closes.
    EXPECT_LT(worker(0)[2], worker(1)[2]) << "brightening while the line shows";
    EXPECT_LT(worker(1)[2], lampLit[2]);
    EXPECT_EQ(dumps[2]["dialog"]["state"], "Hidden");
    for (size_t c = 0; c < 4; ++c) EXPECT_NEAR(worker(2)[c], lampLit[c], 1e-4f) << "the fade outlives the finished action";
}
