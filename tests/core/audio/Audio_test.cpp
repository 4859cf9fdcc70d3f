#include "core/audio/AudioManager.h"
#include "core/audio/MasterVolumeManager.h"
#include "platform/core/Engine.h"
#include "platform/io/DataFolder.h"
#include "platform/io/SettingsStore.h"
#include "platform/io/TestFolder.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

class Volume : public ::testing::Test {
protected:
    Volume()
    {
        DataFolder::SetPath(data.path());
        SettingsStore::Reset();
        AudioManager::ResetForTests();
    }
    ~Volume() override
    {
        SettingsStore::Reset();
        AudioManager::ResetForTests();
        DataFolder::Reset();
    }
    MasterVolumeManager* Make()
    {
        return static_cast<MasterVolumeManager*>(
            GameObject::Create("GameManager")->AttachComponent(std::make_unique<MasterVolumeManager>(), false));
    }

    TestFolder data;
    LogCapture log;
    Engine engine;
};

TEST_F(Volume, SliderSetsTheMasterLevelAndTheStore)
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
    MasterVolumeManager* volume = Make();
    volume->Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        volume->volume = 0.123f; // away from every case, so each one changes the volume
        volume->ChangeVolumeFromSlider(c.slider);
        EXPECT_NEAR(volume->masterDecibel, c.decibel, 1e-3f);
        EXPECT_FLOAT_EQ(SettingsStore::Instance().GetFloat("MasterVolume", -1.0f), c.stored);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }

    // The current position again changes nothing.
    SettingsStore::Instance().DeleteKey("MasterVolume");
    volume->ChangeVolumeFromSlider(0.5f);
    EXPECT_FALSE(SettingsStore::Instance().HasKey("MasterVolume"));
}

TEST_F(Volume, StoredVolumeIsAppliedAtStartExceptOnPhones)
{
    SettingsStore::Instance().SetFloat("MasterVolume", 0.9f);
    MasterVolumeManager* desktop = Make();
    desktop->Start();
    EXPECT_FLOAT_EQ(desktop->volume, 0.5f); // lowered to the maximum
    EXPECT_FLOAT_EQ(desktop->GetSliderValue(), 1.0f);

    DeviceProfile phone;
    ASSERT_TRUE(DeviceProfile::Named("phone", phone));
    engine.screen().SetProfile(phone);
    MasterVolumeManager* mobile = Make();
    mobile->masterDecibel = 0.0f;
    mobile->Start();
    EXPECT_NEAR(mobile->volume, 0.1f, 1e-6f); // the mixer's own 0 dB
    EXPECT_NEAR(mobile->sliderValue, 0.2f, 1e-6f);

    // A value written straight into the slider takes effect in the next frame.
    mobile->sliderValue = 0.0f;
    mobile->gameObject()->SetActive(true);
    mobile->Update();
    EXPECT_FLOAT_EQ(mobile->masterDecibel, -80.0f);
}

TEST_F(Volume, OutputBufferReturnsToTheFirstSizeOrTo2048OnAndroid)
{
    AudioManager::SetCurrentAudioBufferForTests(512);
    AudioManager::SetUpAudioConfiguration();
    EXPECT_EQ(AudioManager::defaultAudioBuffer, 512);
    AudioManager::SetCurrentAudioBufferForTests(4096);
    AudioManager::SetUpAudioConfiguration();
    EXPECT_EQ(AudioManager::CurrentAudioBuffer(), 512);

    DeviceProfile phone;
    ASSERT_TRUE(DeviceProfile::Named("phone", phone));
    engine.screen().SetProfile(phone);
    AudioManager::SetUpAudioConfiguration();
    EXPECT_EQ(AudioManager::CurrentAudioBuffer(), 2048);
}

} // namespace
