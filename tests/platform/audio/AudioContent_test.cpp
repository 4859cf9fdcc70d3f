/*
 * A small content folder with a build list, a sound and a mixer is written to disk, and each test
 * adds its own Hall scene. One test loads that scene into the engine and follows an authored
 * source down to the voice the null device received. The other only asks for the scene's content
 * errors. The files have to be written before the build list is installed or the scene is checked.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentFixture.h"

namespace {

// -20 dB on Music is a gain of 0.1. Master has no volume given and leaves the sound as it is.
const char* kMixer = R"({"groups": [{"name": "Master", "children": [{"name": "Music", "volume": -20}]}]})";

class AudioContentTest : public ContentTest {
protected:
    AudioContentTest()
    {
        Write("build.json", R"({"scenes": ["Hall"]})");
        Write("sounds/hum.wav", WavBytes(24000, 1, 16, 12000, 0.5f)); // half a second
        Write("mixers/Game.json", kMixer);
    }
    ~AudioContentTest() override { AudioClip::ClearCache(); }
    // The engine comes from the base class, so it is built before this system and destroyed after
    // it.
    AudioSystem audio{engine};
};

} // namespace

TEST_F(AudioContentTest, AnAuthoredSourcePlaysOnAwakeThroughItsGroup)
{
    // Scene files use these names as keys, so renaming a field here would break scenes already
    // written.
    EXPECT_EQ(ComponentRegistry::Find("AudioSource")->FieldNames(),
              (std::vector<std::string>{"clip", "volume", "pitch", "loop", "playOnAwake", "mute", "outputGroup"}));
    ASSERT_NE(ComponentRegistry::Find("AudioListener"), nullptr);
    Write("scenes/Hall.json", R"({"objects": [
      {"name": "Camera", "components": [{"type": "AudioListener"}]},
      {"name": "Hum", "components": [{"type": "AudioSource", "fields": {
          "clip": "sounds/hum.wav", "volume": 0.5, "loop": true, "outputGroup": "mixers/Game.json#Music"}}]},
      {"name": "Later", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/hum.wav", "playOnAwake": false}}]}
    ]})");
    // Both calls return an error, so false means success.
    ASSERT_FALSE(InstallBuildList(engine.scenes(), root));
    ASSERT_FALSE(engine.scenes().LoadNow("Hall", LoadSceneMode::Single));
    // Root objects keep the order of the file: 0 is Camera, 1 is Hum and 2 is Later.
    auto* hum = SceneManager::GetActiveScene().GetRootGameObjects()[1]->GetComponent<AudioSource>();
    auto* later = SceneManager::GetActiveScene().GetRootGameObjects()[2]->GetComponent<AudioSource>();
    ASSERT_TRUE(hum && later);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_FALSE(later->isPlaying());
    EXPECT_FLOAT_EQ(hum->clipLength(), 0.5f);
    // 45 frames of 1/60 s are 0.75 s. The clip lasts 0.5 s and loops, so its time is 0.25 s into
    // the second pass.
    engine.RunFrames(45);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_NEAR(hum->time(), 0.25f, 1e-5);
    const auto& voices = static_cast<NullAudioDevice&>(audio.device()).lastVoices();
    // Later was not started, so Hum is the only voice handed to the device.
    ASSERT_EQ(voices.size(), 1u);
    // The source's volume of 0.5 times the 0.1 of the Music group gives 0.05.
    EXPECT_NEAR(voices[0].gain, 0.5f * 0.1f, 1e-6);
}

TEST_F(AudioContentTest, OutOfRangeFieldsAreContentErrors)
{
    Write("scenes/Hall.json", R"({"objects": [
      {"name": "Bad", "components": [{"type": "AudioSource", "fields": {
          "clip": "sounds/hum.wav", "volume": 1.5, "pitch": -1, "outputGroup": "../mixers/Game.json#Music"}}]},
      {"name": "NoClip", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/none.wav"}}]}
    ]})");
    const auto lines = SceneErrors("scenes/Hall.json");
    auto has = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    // Three errors come from Bad and one from NoClip, so a bad field does not stop the check of
    // the fields and objects after it.
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_TRUE(has("Bad: AudioSource.volume: must lie in 0..1"));
    EXPECT_TRUE(has("Bad: AudioSource.pitch: must lie in 0..3"));
    EXPECT_TRUE(has("Bad: AudioSource.outputGroup: the mixer file '../mixers/Game.json'"));
    EXPECT_TRUE(has("NoClip: AudioSource.clip"));
}
