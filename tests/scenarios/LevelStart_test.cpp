// The level start played from outside: the hush run on the project's content, headless at the fixed
// step, with an empty data folder. Besides the game's own dump keys, the fixture publishes what the
// level start changes in the sound and on the screen: the mixer's "GameVolume" and "MasterVolume"
// (dB), the cover panel ("GameUI/GameCover/Canvas/BgImage": switched on, alpha) and the title card's
// intro timeline (its time).

#include "scenarios/GameRun.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TypeDescription.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StateDump.h"
#include "platform/graphics/PostProcessVolume.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

GameObject* FindObject(const std::string& name)
{
    GameObject* found = nullptr;
    if (Engine* engine = Engine::Current())
        engine->ForEachObject(true, [&](GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
    return found;
}

nlohmann::ordered_json MixerValue(const char* parameter)
{
    AudioSystem* audio = AudioSystem::Current();
    AudioMixer* mixer = audio ? audio->Mixer(std::string("mixers/Game.json")) : nullptr;
    float dB = 0.0f;
    if (!mixer || !mixer->GetFloat(parameter, dB)) return nullptr;
    return dB;
}

class LevelStartScenario : public GameRun {
protected:
    LevelStartScenario()
    {
        // Providers belong to an engine: these go to the run's.
        hooks.onStart = [] { AddProviders(); };
    }

    static void AddProviders()
    {
        StateDump::SetProvider("gameVolume", [] { return MixerValue("GameVolume"); });
        StateDump::SetProvider("masterVolume", [] { return MixerValue("MasterVolume"); });
        StateDump::SetProvider("coverPanel", [] {
            GameObject* panel = FindObject("BgImage");
            Image* image = panel ? panel->GetComponent<Image>() : nullptr;
            if (!image) return nlohmann::ordered_json(nullptr);
            return nlohmann::ordered_json{{"active", panel->activeInHierarchy()}, {"alpha", image->color.a}};
        });
        StateDump::SetProvider("intro", [] {
            GameObject* intro = FindObject("IntroTimeline");
            TimelinePlayer* player = intro ? intro->GetComponent<TimelinePlayer>() : nullptr;
            if (!player) return nlohmann::ordered_json(nullptr);
            return nlohmann::ordered_json{{"time", player->time()}, {"playing", player->isPlaying()}};
        });
    }

    // Runs the game with a dump at each time (plus the extra script lines) and returns the dumps.
    std::vector<nlohmann::json> Play(const std::vector<float>& dumpTimes, std::vector<std::string> args = {},
                                     const std::string& extraScript = "")
    {
        return PlayScript(extraScript, dumpTimes, std::move(args));
    }

    // Dump times from `from` to `to` every `step` seconds.
    static std::vector<float> Every(float from, float to, float step)
    {
        std::vector<float> times;
        for (int i = 0; from + i * step <= to + 1e-4f; ++i) times.push_back(from + i * step);
        return times;
    }

};

// The dB a fade straight in linear amplitude from -80 dB to 0 dB gives at that fraction.
float FadeInDb(float fraction)
{
    const float linear = 0.00001f + (0.1f - 0.00001f) * std::clamp(fraction, 0.0f, 1.0f);
    return 20.0f + 20.0f * std::log10(linear);
}

} // namespace

TEST_F(LevelStartScenario, APlainStartLiftsTheCoverOverThreeSecondsAndFadesTheGameVolumeInOverTwo)
{
    const float step = 1.0f / 60.0f;
    // The scene is loaded before the first frame; the level starts in frame 1 (time = one step) and
    // the sound fade starts one frame later.
    const auto dumps = Play({0.0f, step, 1.0f + 2 * step, 2.0f + 2 * step, 2.9f, 3.2f}, {"--scene", "0_b_Prologue"});
    for (const auto& d : dumps) {
        SCOPED_TRACE(d["time"].dump());
        EXPECT_EQ(d["activeScene"], "0_b_Prologue");
        EXPECT_EQ(d["inputState"], "GameUserInput");
    }
    EXPECT_EQ(dumps[0]["covered"], true) << "covered at creation";
    EXPECT_EQ(dumps[0]["gameVolume"].get<float>(), -80.0f);
    EXPECT_EQ(dumps[1]["gameVolume"].get<float>(), -80.0f) << "silent until the frame after the start";

    // Half way through the sound fade: half way in linear amplitude, not in decibels.
    EXPECT_NEAR(dumps[2]["gameVolume"].get<float>(), FadeInDb(0.5f), 0.2f);
    EXPECT_NEAR(dumps[3]["gameVolume"].get<float>(), 0.0f, 1e-3f);

    // The cover fades out from full alpha over 3 s (on the fade tool's own curve), then switches off.
    EXPECT_EQ(dumps[2]["covered"], false) << "no longer counts as covered once it fades";
    float alpha = 1.0f;
    for (int i : {2, 3, 4}) {
        SCOPED_TRACE(dumps[i]["time"].dump());
        EXPECT_TRUE(dumps[i]["coverPanel"]["active"]);
        const float now = dumps[i]["coverPanel"]["alpha"].get<float>();
        EXPECT_LT(now, alpha);
        EXPECT_GT(now, 0.0f);
        alpha = now;
    }
    EXPECT_FALSE(dumps[5]["coverPanel"]["active"]);
    EXPECT_EQ(dumps[5]["covered"], false);
}

TEST_F(LevelStartScenario, TheStoredMasterVolumeIsCappedAtStartAndDrivesTheMixer)
{
    Write(Data("settings.json"), "{\"MasterVolume\": 0.8}");
    const auto dumps = Play({5.0f}); // past the first progress save, which flushes the settings
    EXPECT_NEAR(dumps[0]["masterVolume"].get<float>(), 13.98f, 0.01f) << "0.8 lowered to the maximum 0.5";
    const auto stored = nlohmann::json::parse(Read(Data("settings.json")));
    EXPECT_FLOAT_EQ(stored["MasterVolume"].get<float>(), 0.5f);
}

TEST_F(LevelStartScenario, TheTitleCardTakesControlForItsTimelineThenEndsTheSceneIntoTheProloguesIntro)
{
    const ComponentTypeInfo* manager = ComponentRegistry::Find(std::string("TimelineManager"));
    if (!manager || !manager->description.FindMethod("StartControl") || !manager->description.FindMethod("GotoNextScene"))
        GTEST_SKIP() << "the timeline manager offers no bindable StartControl / GotoNextScene yet";

    const auto dumps = Play(Every(3.0f, 15.0f, 0.1f));
    // The title card's first dump with its intro running, and the first one in the next scene.
    int start = -1, next = -1;
    for (size_t i = 0; i < dumps.size(); ++i) {
        if (start < 0 && dumps[i]["activeScene"] == "0_a_TamarinPresents" && !dumps[i]["intro"].is_null()) start = int(i);
        if (next < 0 && dumps[i]["activeScene"] == "0_ab_Intro") next = int(i);
    }
    ASSERT_GE(start, 0) << "the title card plays";
    ASSERT_GT(next, start) << "the title card leads on to the prologue's intro";

    // The intro takes control at once and keeps it through its whole length.
    const float introStart = dumps[start]["time"].get<float>() - dumps[start]["intro"]["time"].get<float>();
    int end = start;
    while (end + 1 < next && dumps[end + 1]["intro"]["time"].get<float>() < 6.3f) ++end;
    for (int i = start; i <= end; ++i) {
        SCOPED_TRACE(dumps[i]["time"].dump());
        EXPECT_EQ(dumps[i]["inputState"], "TimelineInput");
    }
    // It gives control back at its end; EndScene(1) fades the sound over 0.8 s and the intro
    // sequence follows 0.9 s after the end.
    int after = end + 1;
    while (after < next && dumps[after]["time"].get<float>() < introStart + 6.5f + 0.35f) ++after;
    ASSERT_LT(after, next);
    EXPECT_EQ(dumps[after]["inputState"], "GameUserInput");
    EXPECT_NEAR(dumps[after]["gameVolume"].get<float>(), FadeInDb(1.0f - (dumps[after]["time"].get<float>() - introStart - 6.5f) / 0.8f),
                3.0f);
    EXPECT_NEAR(dumps[next]["time"].get<float>(), introStart + 6.5f + 0.9f, 0.15f);
    EXPECT_EQ(dumps[next]["level"]["scene"], "0_ab_Intro");
    const auto progress = nlohmann::json::parse(Read(Data("NQ_Game.json")));
    EXPECT_EQ(progress["levelSaveData"][0]["currentSceneIndex"], 1) << "the progress file names the new scene";
}

TEST_F(LevelStartScenario, TheScreenshotShowsTheCoverThenTheStartLayerOnItsBackground)
{
    const auto dumps = Play({3.5f}, {"--scene", "0_b_Prologue"},
                            "at 0 screenshot " + Path("covered.png") + "\nat 3.5 screenshot " + Path("level.png") + "\n");
    EXPECT_EQ(dumps[0]["covered"], false);

    const PngPixels covered(Path("covered.png"));
    ASSERT_GT(covered.width(), 0);
    const Rgba black{0, 0, 0, 255};
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{10, 10}, {640, 360}, {1270, 710}})
        EXPECT_TRUE(Near(covered.At(x, y), black)) << x << "," << y << " " << covered.At(x, y);

    // The start layer (layer 1) is the one shown: the camera clears in its background colour above
    // the room's back wall, and the wall is drawn in the middle.
    const PngPixels level(Path("level.png"));
    ASSERT_GT(level.width(), 0);
    const std::string scene = Read(fs::path(HUSH_SOURCE_DIR) / "content/scenes/0_b_Prologue.json");
    const auto doc = nlohmann::json::parse(scene);
    nlohmann::json background, look;
    for (const auto& object : doc["objects"])
        if (object.value("name", "") == "GameLayers")
            for (const auto& layer : object.value("children", nlohmann::json::array())) {
                if (layer.contains("active") && layer["active"] != true) continue;
                for (const auto& component : layer.value("components", nlohmann::json::array()))
                    if (component.value("type", "") == "GameLayer") background = component["fields"]["backgroundColor"];
                for (const auto& child : layer.value("children", nlohmann::json::array()))
                    for (const auto& component : child.value("components", nlohmann::json::array()))
                        if (component.value("type", "") == "PostProcessVolume") look = component["fields"];
            }
    ASSERT_TRUE(background.is_array());
    // The layer's post-processing look lies over the background: its fills over that pixel, blended
    // in turn as the back end blends them.
    float rgb[3] = {background[0].get<float>() * 255, background[1].get<float>() * 255, background[2].get<float>() * 255};
    if (look.is_object()) {
        PostProcessVolume volume;
        volume.weight = look.value("weight", 1.0f);
        const auto grade = look.value("colorGrade", std::vector<float>{1, 1, 1, 0});
        volume.colorGrade = Color(grade[0], grade[1], grade[2], grade[3]);
        volume.vignetteIntensity = look.value("vignetteIntensity", 0.0f);
        std::vector<PostProcessVolume::Fill> fills;
        volume.Fills(1280, 720, fills);
        for (const auto& f : fills) {
            if (!f.rect.Contains(Vector2(10.5f, 10.5f))) continue;
            const float c[3] = {f.color.r, f.color.g, f.color.b};
            for (int i = 0; i < 3; ++i) rgb[i] = std::round(rgb[i] * (1.0f - f.color.a) + c[i] * 255.0f * f.color.a);
        }
    }
    const Rgba expected{int(std::lround(rgb[0])), int(std::lround(rgb[1])), int(std::lround(rgb[2])), 255};
    EXPECT_TRUE(Near(level.At(10, 10), expected, 3)) << level.At(10, 10) << " vs " << expected;
    EXPECT_FALSE(Near(level.At(640, 360), expected, 3)) << "room art in the middle";
    EXPECT_FALSE(Near(level.At(640, 360), black, 3));
}
