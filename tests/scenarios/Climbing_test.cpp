// The prologue's ladder and the cellar's lift, played by taps and icon presses: she climbs the Hall's
// ladder up from its foot, walks on the landing, climbs it down again, goes down to the cellar,
// rides the lift up to the platform, walks on it and rides down; the dump shows each state.

#include "scenarios/LevelRun.h"

class ClimbingScenario : public LevelRun {};

namespace {

constexpr float kLandingTapY = 1.8f; // her cell row on the Hall's landing (row 5)

struct Step {
    float at;
    int tile;
    const char* state;
    const char* phase; // the climb's piece; null outside climbing
    const char* room;
};

} // namespace

TEST_F(ClimbingScenario, SheClimbsTheLadderBothWaysAndRidesTheLiftUpAndDown)
{
    const float t = kSettled;
    const std::string script =
        At(t, WalkTo(2)) + At(t + 2.5f, "icon Ladder") +                                                // up from the foot
        At(t + 8.6f, TapWorld(ColumnX(0), kLandingTapY)) + At(t + 10.6f, TapWorld(ColumnX(1), kLandingTapY)) +
        At(t + 12.5f, "icon Ladder") +                                                                  // down from the top
        At(t + 19.6f, WalkTo(1)) + At(t + 23.5f, "icon CellarDoor") +                                   // to the cellar
        At(t + 29.6f, WalkTo(4)) + At(t + 33.6f, "icon Lift") +                                         // up
        At(t + 37.6f, TapWorld(ColumnX(6), kUpperTapY)) + At(t + 40.6f, TapWorld(ColumnX(4), kUpperTapY)) +
        At(t + 43.5f, "icon Lift");                                                                     // down
    const Step steps[] = {
        {t + 3.0f, TileIndex(1, 2), "Climbing", "ClimbUpStandHang", "Hall"},
        {t + 4.5f, TileIndex(3, 2), "Climbing", "ClimbUpHangHang", "Hall"},
        {t + 6.0f, TileIndex(5, 1), "Climbing", "ClimbFrontUpHangStand", "Hall"},
        {t + 8.5f, TileIndex(5, 1), "StandIdle", nullptr, "Hall"},
        {t + 10.5f, TileIndex(5, 0), "StandIdle", nullptr, "Hall"},
        {t + 13.0f, TileIndex(4, 2), "Climbing", "ClimbBackDownStandHang", "Hall"},
        {t + 14.5f, TileIndex(2, 2), "Climbing", "ClimbDownHangHang", "Hall"},
        {t + 19.5f, TileIndex(1, 2), "StandIdle", nullptr, "Hall"},
        {t + 33.5f, TileIndex(1, 4), "StandIdle", nullptr, "Cellar"},
        {t + 34.5f, TileIndex(1, 4), "Custom", nullptr, "Cellar"},
        {t + 37.5f, TileIndex(4, 4), "StandIdle", nullptr, "Platform"},
        {t + 40.5f, TileIndex(4, 6), "StandIdle", nullptr, "Platform"},
        {t + 48.5f, TileIndex(1, 4), "StandIdle", nullptr, "Cellar"},
    };
    std::vector<float> times;
    for (const Step& s : steps) times.push_back(s.at);
    const auto dumps = Play(script, times);
    ASSERT_EQ(dumps.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json& d = dumps[i];
        ASSERT_FALSE(d.is_null());
        EXPECT_EQ(d["heroine"]["tile"], steps[i].tile);
        EXPECT_EQ(d["heroine"]["state"], steps[i].state);
        EXPECT_EQ(d["heroine"]["phase"], steps[i].phase ? nlohmann::json(steps[i].phase) : nlohmann::json());
        EXPECT_EQ(d["heroine"]["room"], steps[i].room);
    }
    // The ladder takes no other press while she climbs; it is ready again at either end.
    EXPECT_EQ(dumps[1]["items"]["Ladder"]["actionState"], "Climbing");
    EXPECT_EQ(dumps[1]["items"]["Ladder"]["iconAlpha"], 0.0);
    EXPECT_EQ(dumps[3]["items"]["Ladder"]["actionState"], "NotStarted");
    EXPECT_EQ(dumps[3]["items"]["Ladder"]["entry"], "ClimbDown") << "at the top its down end counts";
    EXPECT_EQ(dumps[3]["items"]["Ladder"]["iconAlpha"], 1.0);
    EXPECT_EQ(dumps[7]["items"]["Ladder"]["entry"], "ClimbUp");
    EXPECT_EQ(dumps[10]["items"]["Lift"]["entry"], "RideDown") << "at the platform its top stop counts";
    EXPECT_EQ(dumps[12]["items"]["Lift"]["entry"], "RideUp");

    // What the null audio device plays: the room's ambience all along, her slide sound while she
    // slides down the ladder (and not once she stands), and her steps as she walks.
    const auto sources = [](const nlohmann::json& dump) {
        std::vector<std::string> names;
        for (const auto& source : dump["audio"]) names.push_back(source["source"].get<std::string>());
        return names;
    };
    const auto plays = [&](const nlohmann::json& dump, const std::string& name) {
        const std::vector<std::string> names = sources(dump);
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_TRUE(plays(dumps[6], "SlideAudioSource")) << dumps[6]["audio"];
    EXPECT_FALSE(plays(dumps[1], "SlideAudioSource")) << "not on the way up";
    EXPECT_FALSE(plays(dumps[7], "SlideAudioSource")) << "faded out once she stands";
    for (const size_t i : {size_t{0}, size_t{6}, size_t{9}}) EXPECT_TRUE(plays(dumps[i], "RoomAmbience")) << i << dumps[i]["audio"];
}

TEST_F(ClimbingScenario, HerStepsSoundOnTheNullAudioDeviceAsSheWalksToTheLadder)
{
    const float t = kSettled;
    std::vector<float> times;
    for (float at = t + 0.3f; at < t + 2.4f; at += 0.1f) times.push_back(at);
    const auto dumps = Play(At(t, WalkTo(2)), times);
    int steps = 0;
    for (const auto& d : dumps)
        for (const auto& source : d["audio"]) steps += source["source"] == "Footstep" ? 1 : 0;
    EXPECT_GT(steps, 0) << "a step sounds while she walks";
}
