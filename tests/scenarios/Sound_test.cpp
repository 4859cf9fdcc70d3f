// The sample level's sound as she walks the prologue: the Hall's ambience, her steps on the Hall's
// wooden floor and the Workshop's stone one, the two rooms' ambience cross-fading over the door's
// 2 s as she passes, the Workshop's ticking machine (a sound area) heard once she is in, and the
// fuse box's buzz (an ambience sound switch) fading in when she switches the box on and out to
// silence when its hum dies down. The dump's "audio" lists what the audio device is handed.

#include "scenarios/LevelRun.h"

#include <optional>

namespace {


// The playing source of the dump with that object name and clip; none when it does not play.
std::optional<nlohmann::json> Playing(const nlohmann::json& dump, const std::string& source, const std::string& clip)
{
    for (const nlohmann::json& s : dump["audio"])
        if (s["source"] == source && s["clip"] == clip) return s;
    return std::nullopt;
}

float Volume(const nlohmann::json& dump, const std::string& source, const std::string& clip)
{
    const auto s = Playing(dump, source, clip);
    return s ? (*s)["volume"].get<float>() : -1.0f;
}

} // namespace

class SoundScenario : public LevelRun {};

TEST_F(SoundScenario, HerStepsTheRoomsAmbienceTheSoundAreaAndTheFuseBoxBuzzAsSheWalksThePrologue)
{
    const float t = kSettled;
    std::vector<float> times;
    for (int i = 0; i <= 90; ++i) times.push_back(t + 0.1f * static_cast<float>(i));
    times.push_back(t + 10.5f); // the buzz is up
    times.push_back(t + 23.0f); // the hum has died down
    const auto dumps = Play(At(t, WalkTo(11)) + At(t + 9.0f, "icon FuseBox") + At(t + 11.5f, kClose) + At(t + 13.0f, WalkTo(9)) +
                                At(t + 15.0f, WalkTo(11)) + At(t + 17.0f, "icon FuseBox"),
                            times);
    ASSERT_EQ(dumps.size(), times.size());
    for (const nlohmann::json& d : dumps) ASSERT_FALSE(d.is_null());

    // In the Hall: its hum and the music.
    EXPECT_EQ(dumps[0]["heroine"]["room"], "Hall");
    EXPECT_NEAR(Volume(dumps[0], "RoomAmbience", "Ambience"), 0.5f, 0.01f);
    EXPECT_TRUE(Playing(dumps[0], "MusicBed", "MusicBed"));

    // The frame she enters the Workshop, her steps before and after.
    size_t entered = 0;
    while (entered < 91 && dumps[entered]["heroine"]["room"] != "Workshop") ++entered;
    ASSERT_LT(entered + 25, 91u) << "she is in the Workshop early enough to hear the cross-fade out";
    auto stepOn = [&](const char* clip, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            if (auto s = Playing(dumps[i], "Footstep", clip)) return (*s)["group"] == "mixers/Game.json#Footsteps" && (*s)["gain"] > 0.0f;
        return false;
    };
    EXPECT_TRUE(stepOn("StepWood", 0, entered)) << "wood in the Hall";
    EXPECT_FALSE(stepOn("StepStone", 0, entered));
    EXPECT_TRUE(stepOn("StepStone", entered + 5, 91)) << "stone in the Workshop";

    // The ambience cross-fades over 2 s: halfway both are part-way; after it the Hall's is gone.
    const nlohmann::json& halfway = dumps[entered + 10];
    EXPECT_GT(Volume(halfway, "RoomAmbience", "Ambience"), 0.1f);
    EXPECT_LT(Volume(halfway, "RoomAmbience", "Ambience"), 0.4f);
    EXPECT_GT(Volume(halfway, "RoomAmbience", "AmbienceRumble"), 0.1f);
    EXPECT_LT(Volume(halfway, "RoomAmbience", "AmbienceRumble"), 0.4f);
    const nlohmann::json& after = dumps[entered + 22];
    EXPECT_FALSE(Playing(after, "RoomAmbience", "Ambience"));
    EXPECT_NEAR(Volume(after, "RoomAmbience", "AmbienceRumble"), 0.45f, 0.02f);
    EXPECT_FALSE(Playing(dumps[entered - 1], "TickingMachine", "Ticking")) << "the sound area waits for her";
    EXPECT_NEAR(Volume(after, "TickingMachine", "Ticking"), 0.35f, 0.01f);

    // The fuse box switched on: its buzz fades in; once the hum dies down it fades to silence and
    // plays on (the Workshop's next fade-in brings it back).
    EXPECT_FALSE(Playing(dumps[90], "FuseBuzz", "Buzz"));
    EXPECT_NEAR(Volume(dumps[91], "FuseBuzz", "Buzz"), 0.3f, 0.01f);
    EXPECT_EQ(Volume(dumps[92], "FuseBuzz", "Buzz"), 0.0f);
    EXPECT_EQ(dumps[92]["items"]["FuseBox"]["entry"], "LookHum") << "the hum has finished";
}

TEST_F(SoundScenario, TheStoredVolumeOfTheSettingsSetsHowLoudTheLevelIsHeard)
{
    const float t = kSettled;
    const auto normal = Play("", {t});
    Write(Data("settings.json"), "{\"MasterVolume\": 0.01}"); // the slider's tenth of its normal 0.1: -20 dB
    const auto quiet = Play("", {t});
    ASSERT_EQ(normal.size(), 1u);
    ASSERT_EQ(quiet.size(), 1u);
    for (const char* clip : {"Ambience", "MusicBed"}) {
        SCOPED_TRACE(clip);
        const char* source = std::string(clip) == "Ambience" ? "RoomAmbience" : "MusicBed";
        const auto heard = Playing(normal[0], source, clip), soft = Playing(quiet[0], source, clip);
        ASSERT_TRUE(heard && soft);
        EXPECT_GT((*heard)["gain"].get<float>(), 0.3f);
        EXPECT_NEAR((*soft)["gain"].get<float>(), (*heard)["gain"].get<float>() / 10.0f, 0.005f);
    }
}

TEST_F(SoundScenario, TheLoftClockTicksWhileSheIsInTheLoftAndItsPendulumLoopsOnTheLayer)
{
    const float t = kSettled;
    // Up the flight into the Loft, then back down into the Hall.
    const auto dumps = Play(At(t, WalkToUpper(9)) + At(t + 7.6f, WalkTo(3)), {t, t + 5.5f, t + 7.5f, t + 12.5f});
    ASSERT_EQ(dumps.size(), 4u);
    const auto clockPlays = [](const nlohmann::json& d) {
        for (const nlohmann::json& p : d["timelines"])
            if (p["name"] == "Clock") return true;
        return false;
    };
    EXPECT_FALSE(Playing(dumps[0], "Tick", "Ticking")) << "not heard from the Hall";
    EXPECT_TRUE(clockPlays(dumps[0])) << "the pendulum swings on the layer wherever she is";
    ASSERT_EQ(dumps[1]["heroine"]["room"], "Loft");
    EXPECT_NEAR(Volume(dumps[1], "Tick", "Ticking"), 0.25f, 0.01f);
    EXPECT_NEAR(Volume(dumps[2], "RoomAmbience", "AmbienceWind"), 0.4f, 0.01f);
    ASSERT_EQ(dumps[3]["heroine"]["room"], "Hall");
    EXPECT_FALSE(Playing(dumps[3], "Tick", "Ticking")) << "faded out as she left";
    EXPECT_TRUE(clockPlays(dumps[3]));
}

TEST_F(SoundScenario, ThePendulumRestsWhileSheIsOnTheCellarLayerAndSwingsAgainWhenSheIsBack)
{
    const float t = kSettled;
    const auto dumps = Play(At(t, WalkTo(0)) + At(t + 5.0f, "icon CellarDoor") + At(t + 10.0f, WalkTo(1)) +
                                At(t + 12.5f, "icon ExitGate"),
                            {t + 7.0f, t + 15.5f});
    ASSERT_EQ(dumps.size(), 2u);
    ASSERT_EQ(dumps[0]["layer"]["current"], "Layer1");
    EXPECT_TRUE(dumps[0]["timelines"].empty()) << "paused at its start while the layer is away";
    EXPECT_NEAR(Volume(dumps[0], "RoomAmbience", "AmbienceDrips"), 0.5f, 0.01f) << "the Cellar's own ambience";
    ASSERT_EQ(dumps[1]["layer"]["current"], "Layer0");
    ASSERT_EQ(dumps[1]["timelines"].size(), 1u);
    EXPECT_EQ(dumps[1]["timelines"][0]["name"], "Clock") << "it plays again once she is back";
    EXPECT_NEAR(Volume(dumps[1], "RoomAmbience", "Ambience"), 0.5f, 0.01f) << "the Hall's ambience is back";
    EXPECT_FALSE(Playing(dumps[1], "RoomAmbience", "AmbienceDrips"));
}
