// The sample level started through an intro timeline, played from outside on a copy of the
// project's content: the prologue's level manager is given a 2 s intro wired as the title card's
// (it takes control at its start and gives it back just before its end), or the build settings
// ask for an intro the scene does not have. Either way she must come out of the start on her feet,
// standing idle, and answer a tap by walking. Last, the level manager's scene reset reloads the level.

#include "scenarios/LevelRun.h"

#include "core/level/LevelSeams.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

class IntroTimelineScenario : public LevelRun {
protected:
    // The project's content copied into the test folder; returns its path.
    std::string CopyContent()
    {
        const std::string copy = Path("content");
        fs::copy("content", copy, fs::copy_options::recursive);
        return copy;
    }

    static nlohmann::json ReadJson(const std::string& file)
    {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }
    static void WriteJson(const std::string& file, const nlohmann::json& value) { std::ofstream(file) << value.dump(2); }

    // The copy's prologue with a 2 s intro timeline under its level manager, played at the level
    // start: "TakeControl" at 0 and "GiveControlBack" at 1.9 s, bound as the title card binds them.
    void AddIntro(const std::string& content)
    {
        WriteJson(content + "/timelines/TestIntro.json",
                  {{"duration", 2.0},
                   {"tracks", {{{"type", "SignalTrack"},
                                {"name", "Control"},
                                {"signals", {{{"time", 0.0}, {"name", "TakeControl"}}, {{"time", 1.9}, {"name", "GiveControlBack"}}}}}}}});
        const std::string sceneFile = content + "/scenes/" + kLevel + ".json";
        nlohmann::json scene = ReadJson(sceneFile);
        const nlohmann::json me = {{"ref", "intro"}, {"type", "TimelinePlayer"}};
        const nlohmann::json tm = {{"ref", "lm"}, {"type", "TimelineManager"}};
        for (nlohmann::json& object : scene["objects"]) {
            if (object.value("id", "") != "lm") continue;
            for (nlohmann::json& component : object["components"])
                if (component["type"] == "LevelManager") {
                    component["fields"]["useIntroTimeline"] = true;
                    component["fields"]["introTimeline"] = me;
                }
            object["children"].push_back(
                {{"id", "intro"},
                 {"name", "IntroTimeline"},
                 {"components",
                  {{{"type", "TimelinePlayer"},
                    {"fields",
                     {{"timeline", "timelines/TestIntro.json"},
                      {"playOnAwake", false},
                      {"wrapMode", "Hold"},
                      {"bindings", {{{"track", "Control"}, {"target", {{"ref", "intro"}}}}}}}}},
                   {{"type", "SignalReceiver"},
                    {"fields",
                     {{"reactions",
                       {{{"signal", "TakeControl"}, {"bindings", {{{"target", tm}, {"method", "StartControl"}, {"arg", me}}}}},
                        {{"signal", "GiveControlBack"},
                         {"bindings", {{{"target", tm}, {"method", "EndControl"}, {"arg", me}}}}}}}}}}}}});
        }
        WriteJson(sceneFile, scene);
    }

    // The copy's build settings ask for the intro timeline whenever no level save was inserted.
    static void AlwaysUseIntro(const std::string& content)
    {
        const std::string file = content + "/prefabs/GameManager.json";
        nlohmann::json prefab = ReadJson(file);
        std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& object) {
            for (nlohmann::json& component : object["components"])
                if (component["type"] == "BuildSettings") component["fields"]["alwaysUseIntroTimeline"] = true;
            if (object.contains("children"))
                for (nlohmann::json& child : object["children"]) walk(child);
        };
        walk(prefab);
        WriteJson(file, prefab);
    }
};

TEST_F(IntroTimelineScenario, AfterTheIntroSheLandsStandsIdleAndATapWalksHer)
{
    struct Case {
        const char* name;
        bool intro;
        bool always;
    };
    for (const Case& c : {Case{"a 2 s intro timeline", true, false}, Case{"alwaysUseIntroTimeline, no intro timeline", false, true},
                          Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Path("content"));
        fs::remove_all(Path("data"));
        const std::string content = CopyContent();
        if (c.intro) AddIntro(content);
        if (c.always) AlwaysUseIntro(content);
        // The intro's screen-cover track lifts the cover as it plays; this stands in for it.
        bool lifted = false;
        OnLevelFrame([&](LevelManager& level, MC_Script&, float time) {
            if (lifted || time < 1.0f) return;
            lifted = true;
            if (ILevelCover* cover = level.GameCover()) cover->UncoverGame(0.5f);
        });
        const float tapAt = kSettled + 1.0f;
        const std::vector<nlohmann::json> dumps =
            Play(At(tapAt, WalkTo(10)), {kSettled, tapAt + 1.0f}, {"--content", content});
        ASSERT_EQ(dumps.size(), 2u);
        ASSERT_FALSE(dumps[0].is_null());
        ASSERT_FALSE(dumps[1].is_null());
        const nlohmann::json& settled = dumps[0]["heroine"];
        EXPECT_EQ(settled["state"], "StandIdle");
        EXPECT_NEAR(settled["position"][1].get<float>(), kBottomFeetY, 0.05f) << "on the bottom floor";
        EXPECT_GE(settled["tile"].get<int>(), 0);
        EXPECT_EQ(dumps[0]["inputState"], "GameUserInput");
        const nlohmann::json& walked = dumps[1]["heroine"];
        EXPECT_GT(walked["position"][0].get<float>(), settled["position"][0].get<float>() + 0.5f) << "the tap walks her";
    }
}

} // namespace

namespace {

class ResetSceneScenario : public LevelRun {};

TEST_F(ResetSceneScenario, ResetSceneReloadsTheLevelWithHerBackAtHerStart)
{
    const float resetAt = kSettled + 2.0f;
    bool reset = false;
    OnLevelFrame([&](LevelManager& level, MC_Script&, float time) {
        if (reset || time < resetAt) return;
        reset = true;
        level.ResetScene();
    });
    const std::vector<nlohmann::json> dumps = Play(At(kSettled, WalkTo(10)), {kSettled - 0.1f, resetAt - 0.1f, resetAt + kSettled});
    ASSERT_EQ(dumps.size(), 3u);
    ASSERT_TRUE(reset);
    EXPECT_GT(HeroineX(dumps[1]), HeroineX(dumps[0]) + 1.0f) << "she walked before the reset";
    EXPECT_EQ(dumps[2]["activeScene"], kLevel);
    EXPECT_NEAR(HeroineX(dumps[2]), HeroineX(dumps[0]), 0.05f) << "the reloaded level starts her where it did";
}

} // namespace
