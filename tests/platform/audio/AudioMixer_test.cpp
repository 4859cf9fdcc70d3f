/*
 * One mixer text, a tree of groups with parameters that drive some of them and snapshots that set
 * the parameters, serves most of the tests. They parse it without an engine and move time on by
 * calling Update themselves. The last test puts it in a file and lets the audio system load it,
 * advance it each frame and apply it to a playing source. Values are set and blended in decibels
 * and turned into linear gain where a sound is heard.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/content/AssetRef.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// GameVolume has no value of its own and is missing from MasterDefault, so the tests can see what
// an absent entry leads to: 0 dB in both places.
const char* kGameMixer = R"({
  "groups": [{"name": "Master", "children": [
      {"name": "Level", "children": [{"name": "Ambience"}, {"name": "Effects"}, {"name": "Footsteps", "volume": -6}]},
      {"name": "Music"}]}],
  "parameters": [{"name": "MasterVolume", "group": "Master", "value": 0},
                 {"name": "GameVolume", "group": "Master/Level"}],
  "snapshots": [{"name": "Quiet", "values": {"MasterVolume": -20, "GameVolume": -40}},
                {"name": "MasterDefault", "values": {"MasterVolume": 0}}]
})";

std::unique_ptr<AudioMixer> GameMixer()
{
    GameError error;
    auto mixer = AudioMixer::Parse(kGameMixer, "mixers/Game.json", error);
    // This reports a failure but does not stop, so callers check the pointer before they use the
    // mixer.
    EXPECT_FALSE(error) << error.FullText();
    return mixer;
}

std::vector<std::string> Paths(const std::vector<AudioMixerGroup*>& groups)
{
    std::vector<std::string> out;
    for (const AudioMixerGroup* g : groups) out.push_back(g->path());
    return out;
}

float Value(const AudioMixer& m, const char* name)
{
    // 999 lies outside -80 to 20, so a GetFloat that says true without writing a value is noticed.
    float dB = 999.0f;
    EXPECT_TRUE(m.GetFloat(name, dB)) << name;
    return dB;
}

class AudioMixerTest : public AudioTest {};

} // namespace

TEST(AudioMixerDecibels, MapToLinearGainAndBackWithinMinus80To20)
{
    struct Case {
        float dB, linear;
    };
    // The gain is 10 to the power dB / 20, so -20 gives 0.1. At -80 and below it is exactly 0, not
    // the 0.0001 of the formula, and above 20 it stays at 10.
    for (const Case& c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{20, 10}, Case{-20, 0.1f}, Case{-40, 0.01f},
                          Case{-80, 0}, Case{-200, 0}, Case{35, 10}})
        EXPECT_NEAR(AudioMixer::DbToLinear(c.dB), c.linear, 1e-5) << c.dB << " dB";
    // The struct keeps its order, so the expected decibels come first here. 1000 is held at 20,
    // and 0.00005, about -86 dB, ends at -80 like zero and negative gains.
    for (const Case& c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{20, 10}, Case{20, 1000}, Case{-80, 0},
                          Case{-80, 0.00005f}, Case{-80, -1}})
        EXPECT_NEAR(AudioMixer::LinearToDb(c.linear), c.dB, 1e-3) << c.linear;
    // NaN compares false with every limit and would slip through a plain range check. Both
    // directions treat it as silence.
    EXPECT_EQ(AudioMixer::DbToLinear(std::nanf("")), 0.0f);
    EXPECT_EQ(AudioMixer::LinearToDb(std::nanf("")), -80.0f);
}

TEST(AudioMixerGroups, FindMatchingGroupsByPartOfThePathInTreeOrder)
{
    auto m = GameMixer();
    ASSERT_TRUE(m);
    struct Case {
        const char* subPath;
        std::vector<std::string> paths;
    };
    // Tree order puts a parent before its children, and children in the order of the file.
    const std::vector<std::string> all = {"Master", "Master/Level", "Master/Level/Ambience", "Master/Level/Effects",
                                          "Master/Level/Footsteps", "Master/Music"};
    // The text may match anywhere in the full path. "Level/" finds the three groups below Level
    // but not Level itself, whose path ends without the slash. An empty text is part of every path
    // and finds all.
    for (const Case& c : {Case{"Footsteps", {"Master/Level/Footsteps"}}, Case{"Master", all}, Case{"", all},
                          Case{"Level/", {"Master/Level/Ambience", "Master/Level/Effects", "Master/Level/Footsteps"}},
                          Case{"Mus", {"Master/Music"}}, Case{"Nowhere", {}}})
        EXPECT_EQ(Paths(m->FindMatchingGroups(c.subPath)), c.paths) << c.subPath;

    AudioMixerGroup* steps = m->FindGroup("Footsteps");
    ASSERT_NE(steps, nullptr);
    // A bare name and a full path lead to the same group object.
    EXPECT_EQ(m->FindGroup("Master/Level/Footsteps"), steps);
    EXPECT_EQ(steps->audioMixer(), m.get());
    EXPECT_EQ(steps->parent()->name(), "Level");
    EXPECT_NEAR(steps->volume(), 0.5012f, 1e-4) << "-6 dB from the file";
    // -6.0206 dB is a factor of 0.5. Set on both Master and Level it gives 0.25, and the group's
    // own 0.5012 makes that about 0.125.
    m->SetFloat("MasterVolume", -6.0206f);
    m->SetFloat("GameVolume", -6.0206f);
    EXPECT_NEAR(steps->effectiveVolume(), 0.5012f * 0.25f, 1e-4) << "a group is heard through every parent";
    // The name is the file name without folder and extension.
    EXPECT_EQ(m->name(), "Game");
}

TEST(AudioMixerParameters, SnapshotsBlendOverTimeAndSetFloatTakesAParameterOut)
{
    auto m = GameMixer();
    ASSERT_TRUE(m);
    AudioMixerSnapshot* quiet = m->FindSnapshot("Quiet");
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(m->FindSnapshot("Loud"), nullptr);

    // Both parameters start at 0 dB. After half of the second they stand halfway to -20 and -40,
    // so the blend is linear in decibels and not in gain.
    quiet->TransitionTo(1.0f);
    EXPECT_TRUE(m->isTransitioning());
    m->Update(0.5f);
    EXPECT_NEAR(Value(*m, "MasterVolume"), -10.0f, 1e-4);
    EXPECT_NEAR(Value(*m, "GameVolume"), -20.0f, 1e-4);
    EXPECT_NEAR(m->master()->volumeDb(), -10.0f, 1e-4) << "the parameter drives its group";
    // This takes the total to 1.25 s. The transition ends at its target and does not run past it.
    m->Update(0.75f);
    EXPECT_FALSE(m->isTransitioning());
    EXPECT_NEAR(Value(*m, "GameVolume"), -40.0f, 1e-4);

    // A value set from code takes the parameter out of the snapshots' hands, so the transition on
    // the next line moves MasterVolume only.
    EXPECT_TRUE(m->SetFloat("GameVolume", -6.0f));
    m->FindSnapshot("MasterDefault")->TransitionTo(0.0f);
    EXPECT_EQ(Value(*m, "MasterVolume"), 0.0f) << "0 s acts at once";
    EXPECT_EQ(Value(*m, "GameVolume"), -6.0f) << "a value set from code stays until cleared";
    EXPECT_TRUE(m->ClearFloat("GameVolume"));
    EXPECT_EQ(Value(*m, "GameVolume"), 0.0f) << "back to the snapshot, which leaves it at its file value";

    // (1 * -20 + 3 * 0) / 4 = -5. The weights are divided by their sum and need not add up to 1.
    m->TransitionToSnapshots({quiet, m->FindSnapshot("MasterDefault")}, {1.0f, 3.0f}, 0.0f);
    EXPECT_NEAR(Value(*m, "MasterVolume"), -5.0f, 1e-4) << "weighted mean of the snapshots";

    // A value below the range is accepted and held at -80, not refused.
    EXPECT_TRUE(m->SetFloat("MasterVolume", -300.0f));
    EXPECT_EQ(Value(*m, "MasterVolume"), -80.0f);
    // An unknown name returns false and leaves the caller's variable alone, so a default put there
    // beforehand survives.
    float untouched = 7.0f;
    EXPECT_FALSE(m->GetFloat("NoSuch", untouched));
    EXPECT_EQ(untouched, 7.0f);
    EXPECT_FALSE(m->SetFloat("NoSuch", 0.0f));
}

TEST(AudioMixerFile, BadFilesAreRefusedWithWhereAndWhat)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each expected text is only a part of the full message: the file name, the reason, or the
    // path to the key, such as groups[0].children[0].nam. Two parameters on one group are refused
    // because both would set the same volume.
    const Case cases[] = {
        {"{ \"groups\": [", "m.json"},
        {"[]", "a mixer file holds an object"},
        {R"({"groups": []})", "groups: must be a list holding the one root group"},
        {R"({"groups": [{"name": "Main"}]})", "the root group must be named \"Master\""},
        {R"({"groups": [{"name": "Master"}], "extra": 1})", "extra: unknown key"},
        {R"({"groups": [{"name": "Master", "children": [{"name": "A"}, {"name": "A"}]}]})", "a second group named 'A'"},
        {R"({"groups": [{"name": "Master", "children": [{"name": "A/B"}]}]})", "a group name has no '/'"},
        {R"({"groups": [{"name": "Master", "volume": 30}]})", "groups[0].volume: decibels go from -80 to 20"},
        {R"({"groups": [{"name": "Master", "children": [{"nam": "A"}]}]})", "groups[0].children[0].nam: unknown key"},
        {R"({"groups": [{"name": "Master"}], "parameters": [{"name": "P", "group": "Music"}]})",
         "parameters[0].group: no group named 'Music'"},
        {R"({"groups": [{"name": "Master"}], "parameters": [{"name": "P", "group": "Master"},
            {"name": "Q", "group": "Master"}]})", "is already driven by 'P'"},
        {R"({"groups": [{"name": "Master"}], "parameters": [{"name": "P", "group": "Master", "value": "loud"}]})",
         "expected a number of decibels"},
        {R"({"groups": [{"name": "Master"}], "snapshots": [{"name": "S", "values": {"Nope": 0}}]})",
         "snapshots[0].values.Nope: no parameter of that name"},
    };
    for (const Case& c : cases) {
        GameError error;
        EXPECT_EQ(AudioMixer::Parse(c.text, "m.json", error), nullptr) << c.text;
        // Broken JSON and valid JSON that breaks a mixer rule share one error code, so only the
        // text tells them apart.
        EXPECT_EQ(error.code(), ErrorCode::Malformed) << c.text;
        EXPECT_NE(error.FullText().find(c.expected), std::string::npos) << error.FullText();
    }

    // Built from the inside out: each turn wraps the text in one more parent, giving 21 nested
    // groups below Master. Their names differ, so no rule about names can be what refuses the
    // file.
    std::string deep = "{\"name\": \"G\"}";
    for (int i = 0; i < 20; ++i) deep = "{\"name\": \"G" + std::to_string(i) + "\", \"children\": [" + deep + "]}";
    GameError error;
    EXPECT_EQ(AudioMixer::Parse("{\"groups\": [{\"name\": \"Master\", \"children\": [" + deep + "]}]}", "m.json", error), nullptr);
    EXPECT_NE(error.FullText().find("groups nest at most 16 deep"), std::string::npos) << error.FullText();

    // Each snapshot is looked up by name among the ones before it: their count is bounded too.
    std::string snapshots;
    // 257 is one more than the limit, and the names S0 to S256 are all different, so only the
    // count is wrong.
    for (int i = 0; i < 257; ++i) snapshots += (i ? ", " : "") + std::string("{\"name\": \"S") + std::to_string(i) + "\"}";
    EXPECT_EQ(AudioMixer::Parse("{\"groups\": [{\"name\": \"Master\"}], \"snapshots\": [" + snapshots + "]}", "m.json", error),
              nullptr);
    EXPECT_NE(error.FullText().find("snapshots: a mixer has at most 256 snapshots, got 257"), std::string::npos) << error.FullText();
}

TEST_F(AudioMixerTest, MixerFilesLoadOnceThroughTheSystemAndRouteSources)
{
    // The subfolder has to exist before files are written into it.
    std::filesystem::create_directories(folder.File("mixers"));
    folder.Write("mixers/Game.json", kGameMixer);
    folder.Write("mixers/Broken.json", R"({"groups": [{"name": "Main"}]})");
    MixerAsset asset;
    ASSERT_FALSE(asset.Set("mixers/Game.json"));
    // Find is static and reaches the mixer through the running audio system, which is why it
    // returns the same object as the system's own Mixer.
    AudioMixer* m = AudioMixer::Find(asset);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(audio.Mixer(asset), m) << "one mixer per file";
    EXPECT_EQ(m->contentPath(), "mixers/Game.json");
    EXPECT_EQ(m->parameterNames(), (std::vector<std::string>{"MasterVolume", "GameVolume"}));

    AudioSource* s = Source(2.0f);
    s->SetOutputGroup(m->FindGroup("Footsteps"));
    // The source keeps its group as text: the mixer's content path, a '#' and the full group path,
    // even though the group was looked up by its bare name.
    EXPECT_EQ(s->outputGroup, "mixers/Game.json#Master/Level/Footsteps");
    EXPECT_EQ(audio.FindGroup("Footsteps"), m->FindGroup("Footsteps")) << "a bare name searches the loaded mixers";
    s->Play();
    m->FindSnapshot("Quiet")->TransitionTo(0.5f);
    // 30 frames of 1/60 s are just the 0.5 s of the transition.
    engine.RunFrames(30);
    EXPECT_FALSE(m->isTransitioning()) << "the system moves transitions on with real time";
    ASSERT_EQ(device().lastVoices().size(), 1u);
    // Quiet puts Master at -20 dB, a factor of 0.1, and Level at -40 dB, a factor of 0.01. The
    // group's own -6 dB adds 0.5012.
    EXPECT_NEAR(device().lastVoices()[0].gain, 0.1f * 0.01f * 0.5012f, 1e-6);

    // A refused or missing file still gives a mixer, with Master as its only group, so callers
    // have a group to work with.
    AudioMixer* broken = audio.Mixer(std::string("mixers/Broken.json"));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(Paths(broken->groups()), (std::vector<std::string>{"Master"}));
    EXPECT_EQ(audio.Mixer(std::string("mixers/Missing.json"))->groups().size(), 1u);
    // Asking again must not log again. The two lines counted below are one for Broken and one for
    // Missing.
    audio.Mixer(std::string("mixers/Missing.json"));
    EXPECT_EQ(log.Count("Could not load mixer"), 2) << "once per bad file";
    EXPECT_TRUE(log.Contains("the root group must be named"));
}
