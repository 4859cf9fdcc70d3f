#include "core/audio/AudioManager.h"
#include "core/audio/MasterVolumeManager.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/io/DataFolder.h"
#include "platform/io/SettingsStore.h"
#include "platform/io/TestFolder.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

namespace {

// The game's mixer as content authors lay it out: the master and the whole-game fade parameters,
// and the normal snapshot that sets the fade parameter to -10 dB.
const char* const kMixer = R"({
  "groups": [{"name": "Master", "children": [{"name": "Level", "children": [{"name": "Footsteps"}]}, {"name": "Music"}]}],
  "parameters": [{"name": "MasterVolume", "group": "Master", "value": 0},
                 {"name": "GameVolume", "group": "Level", "value": 0}],
  "snapshots": [{"name": "MasterDefault", "values": {"MasterVolume": 0, "GameVolume": -10}}]
})";

class Sound : public ::testing::Test {
protected:
    Sound()
    {
        DataFolder::SetPath(data.path());
        GameError error;
        auto parsed = AudioMixer::Parse(kMixer, "mixers/Game.json", error);
        EXPECT_FALSE(error) << error.FullText();
        mixer = audio.AddMixer(std::move(parsed));
    }
    ~Sound() override
    {
        DataFolder::Reset();
    }
    MasterVolumeManager* MakeVolume()
    {
        auto* volume = static_cast<MasterVolumeManager*>(
            GameObject::Create("GameManager")->AttachComponent(std::make_unique<MasterVolumeManager>(), false));
        volume->volumeMixer = "Master";
        return volume;
    }
    // A level-manager object with an audio manager routed to the mixer; muted through its game manager.
    AudioManager* MakeLevelAudio(bool muted)
    {
        auto* game = static_cast<GameManager*>(GameObject::Create("GameManager")->AttachComponent(std::make_unique<GameManager>(), false));
        game->MuteAudio(muted);
        GameObject* level = GameObject::Create("LevelManager");
        level->SetTag("MainGameObject");
        level->AttachComponent(std::make_unique<LevelManager>(), false);
        auto* manager = static_cast<AudioManager*>(level->AttachComponent(std::make_unique<AudioManager>(), false));
        manager->gameFadeMixer = "Level";
        manager->levelSnapshotMixer = "Level";
        return manager;
    }
    float Parameter(const char* name) const
    {
        float dB = std::numeric_limits<float>::quiet_NaN();
        mixer->GetFloat(name, dB);
        return dB;
    }

    TestFolder data;
    LogCapture log;
    Engine engine;
    AudioSystem audio{engine};
    AudioMixer* mixer = nullptr;
};

TEST_F(Sound, SliderSetsTheMasterParameterAndTheStore)
{
    struct Case {
        float slider;
        float decibel;
        float stored;
        const char* logged;
    };
    const Case cases[] = {
        {1.0f, 13.9794f, 0.5f, nullptr},
        {0.0f, -80.0f, 0.0f, nullptr},
        {1.5f, 13.9794f, 0.5f, "New sliderValue Bigger than 1 1.5"},
        {-0.2f, -80.0f, 0.0f, "New sliderValue lower that zero -0.2"},
        {0.5f, 7.9588f, 0.25f, nullptr},
    };
    MasterVolumeManager* volume = MakeVolume();
    volume->Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        volume->volume = 0.123f; // away from every case, so each one changes the volume
        volume->ChangeVolumeFromSlider(c.slider);
        EXPECT_NEAR(Parameter("MasterVolume"), c.decibel, 1e-3f);
        EXPECT_NEAR(volume->MasterDecibel(), c.decibel, 1e-3f);
        EXPECT_FLOAT_EQ(Engine::Current()->services().Get<SettingsStore>().GetFloat("MasterVolume", -1.0f), c.stored);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }

    // The current position again changes neither the mixer nor the store.
    Engine::Current()->services().Get<SettingsStore>().DeleteKey("MasterVolume");
    mixer->SetFloat("MasterVolume", -3.0f);
    volume->ChangeVolumeFromSlider(0.5f);
    EXPECT_FALSE(Engine::Current()->services().Get<SettingsStore>().HasKey("MasterVolume"));
    EXPECT_FLOAT_EQ(Parameter("MasterVolume"), -3.0f);
}

TEST_F(Sound, StoredVolumeIsCheckedAndAppliedAtStart)
{
    struct Case {
        const char* what;
        std::variant<float, int, std::string> stored; // as the settings file holds it
        float volume;     // after start
        float decibel;    // the master parameter after start
        float storedNow;  // the store after start (NaN: as it was)
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"above the maximum", 0.8f, 0.5f, 13.9794f, 0.5f},
        {"in range", 0.25f, 0.25f, 7.9588f, 0.25f},
        {"negative", -0.3f, 0.0f, -80.0f, 0.0f},
        {"not a number: the mixer's own 0 dB", nan, 0.1f, 0.0f, nan},
        {"infinite: the mixer's own 0 dB", std::numeric_limits<float>::infinity(), 0.1f, 0.0f, nan},
        // An int is a number like any other; anything else counts as no saved volume.
        {"an int below the range", -5, 0.0f, -80.0f, 0.0f},
        {"an int above the range", 1, 0.5f, 13.9794f, 0.5f},
        {"a string: the mixer's own 0 dB", std::string("0.25"), 0.1f, 0.0f, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixer->SetFloat("MasterVolume", 0.0f);
        SettingsStore& store = Engine::Current()->services().Get<SettingsStore>();
        if (const float* f = std::get_if<float>(&c.stored)) store.SetFloat("MasterVolume", *f);
        if (const int* i = std::get_if<int>(&c.stored)) store.SetInt("MasterVolume", *i);
        if (const std::string* text = std::get_if<std::string>(&c.stored)) store.SetString("MasterVolume", *text);
        MasterVolumeManager* volume = MakeVolume();
        volume->Start();
        EXPECT_NEAR(volume->volume, c.volume, 1e-6f);
        EXPECT_NEAR(volume->sliderValue, c.volume / 0.5f, 1e-5f);
        EXPECT_NEAR(Parameter("MasterVolume"), c.decibel, 1e-3f);
        if (!std::isnan(c.storedNow)) {
            EXPECT_FLOAT_EQ(Engine::Current()->services().Get<SettingsStore>().GetFloat("MasterVolume", -1.0f), c.storedNow);
        }
    }
}

TEST_F(Sound, PhonesReadTheMixerAndApplySliderWritesNextFrame)
{
    Engine::Current()->services().Get<SettingsStore>().SetFloat("MasterVolume", 0.3f);
    DeviceProfile phone;
    ASSERT_TRUE(DeviceProfile::Named("phone", phone));
    engine.screen().SetProfile(phone);
    MasterVolumeManager* mobile = MakeVolume();
    mobile->Start();
    EXPECT_NEAR(mobile->volume, 0.1f, 1e-6f); // the mixer's own 0 dB, not the stored 0.3
    EXPECT_NEAR(mobile->sliderValue, 0.2f, 1e-6f);

    // A value written straight into the slider takes effect in the next frame, and is stored.
    mobile->sliderValue = 0.0f;
    mobile->Update();
    EXPECT_FLOAT_EQ(Parameter("MasterVolume"), -80.0f);
    EXPECT_FLOAT_EQ(Engine::Current()->services().Get<SettingsStore>().GetFloat("MasterVolume", -1.0f), 0.0f);
}

TEST_F(Sound, LevelStartsOnItsSnapshotAndFadesInLinearAmplitude)
{
    AudioManager* manager = MakeLevelAudio(false);
    manager->gameObject()->SetActive(true);
    manager->Start();
    EXPECT_NEAR(Parameter("GameVolume"), -10.0f, 1e-4f); // "MasterDefault" at once

    manager->FadeOut(0.0f);
    EXPECT_FLOAT_EQ(Parameter("GameVolume"), -80.0f);

    manager->FadeIn(1.0f);
    engine.RunFrames(30);
    // Half way in linear amplitude from 0.00001 to 0.1 (a fade in decibels would be near -40 dB).
    const float halfWay = manager->LinearFromDecibel(Parameter("GameVolume"));
    EXPECT_NEAR(halfWay, 0.05f, 0.005f);
    engine.RunFrames(40);
    EXPECT_NEAR(Parameter("GameVolume"), 0.0f, 1e-4f);

    // A fade out stops the fade in and ends at silence.
    manager->FadeIn(1.0f);
    manager->FadeOut(0.5f);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(Parameter("GameVolume"), -80.0f);

    // Reset drops to -80 dB at once, then fades in from the next frame on.
    mixer->SetFloat("GameVolume", 0.0f);
    manager->ResetAndThenFadeIn(0.5f);
    EXPECT_FLOAT_EQ(Parameter("GameVolume"), -80.0f);
    engine.RunFrames(40);
    EXPECT_NEAR(Parameter("GameVolume"), 0.0f, 1e-4f);

    // A fade out still running does not pull the reset level back up before the fade in begins.
    manager->FadeOut(2.0f);
    engine.RunFrames(5);
    manager->ResetAndThenFadeIn(1.0f);
    engine.RunFrames(1);
    EXPECT_LT(Parameter("GameVolume"), -30.0f);
}

TEST_F(Sound, MutedOrUnroutedLevelLeavesTheFadeParameter)
{
    AudioManager* muted = MakeLevelAudio(true);
    muted->gameObject()->SetActive(true);
    mixer->SetFloat("GameVolume", -5.0f);
    muted->Start();
    muted->ResetAndThenFadeIn(0.0f);
    muted->FadeOut(0.0f);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(Parameter("GameVolume"), -5.0f);

    AudioManager* unrouted = MakeLevelAudio(false);
    unrouted->gameFadeMixer.clear();
    unrouted->Start();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "You need to add a gameFadeMixer!"));
    unrouted->FadeOut(0.0f);
    EXPECT_FLOAT_EQ(Parameter("GameVolume"), -5.0f);
}

TEST_F(Sound, OutputBufferReturnsToTheFirstSizeOrTo2048OnAndroid)
{
    AudioSettings::Reset({AudioClip::kOutputRate, 512});
    AudioManager::SetUpAudioConfiguration();
    EXPECT_EQ(AudioManager::DefaultAudioBuffer(), 512);
    AudioSettings::Reset({AudioClip::kOutputRate, 4096});
    AudioManager::SetUpAudioConfiguration();
    EXPECT_EQ(AudioSettings::outputBufferSize(), 512);

    DeviceProfile phone;
    ASSERT_TRUE(DeviceProfile::Named("phone", phone));
    engine.screen().SetProfile(phone);
    AudioManager::SetUpAudioConfiguration();
    EXPECT_EQ(AudioSettings::outputBufferSize(), 2048);
}

} // namespace
