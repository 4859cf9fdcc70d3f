/*
 * Keeps one linear volume in step between a slider, an exposed mixer parameter and the settings
 * store. Start takes the volume from the store or the mixer; from then on Update compares
 * sliderValue with the position that volume implies and sends a difference through
 * ChangeVolumeFromSlider. SetMixerFromVolume is the single place that writes the mixer and the
 * store, so both get the same volume. Slider positions are volume divided by maxVolume, so
 * maxVolume must be above 0, as the validation in Describe demands.
 */
#include "core/audio/MasterVolumeManager.h"

#include "core/audio/AudioManager.h"
#include "core/game/GameManager.h"
#include "core/game/LogText.h"
#include "platform/audio/AudioMixer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/io/SettingsStore.h"
#include "platform/log/Console.h"

#include <algorithm>
#include <cmath>
#include <limits>

HUSH_REGISTER_COMPONENT(MasterVolumeManager);

namespace {

// The tolerance is a millionth of the larger magnitude. The tiny floor makes 0 equal to 0, where a
// strict comparison with 0 would fail; a NaN on either side compares as different.
bool Approximately(float a, float b)
{
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

// The stored volume as a number: a float, or an int (a hand-edited file); NaN when the key is
// absent or holds anything else, which counts as absent.
float StoredVolume(SettingsStore& store, const std::string& key)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    if (!store.HasKey(key)) return nan;
    const float asFloat = store.GetFloat(key, nan);
    if (!std::isnan(asFloat)) return asFloat;
    // GetInt answers its default for a value that is no int: two defaults tell the cases apart.
    const int asInt = store.GetInt(key, 0);
    return asInt == store.GetInt(key, 1) ? static_cast<float>(asInt) : nan;
}

} // namespace

void MasterVolumeManager::Describe(FieldTable<MasterVolumeManager>& t)
{
    t.Field("volumeMixer", &MasterVolumeManager::volumeMixer);
    t.Field("maxVolume", &MasterVolumeManager::maxVolume);
    t.Field("volumeParameterName", &MasterVolumeManager::volumeParameterName);
    t.Field("volumeKey", &MasterVolumeManager::volumeKey);
    t.Validate([](const MasterVolumeManager& m, ContentIssues& issues) {
        if (!(m.maxVolume > 0.0f && m.maxVolume <= 1.0f)) issues.Error("maxVolume", "must lie in (0, 1]");
        if (m.volumeKey.empty()) issues.Error("volumeKey", "must not be empty");
    });
}

// maxMixerDecibel maps to 1. With 20 as the top, 0 dB gives 10^(-20/20) = 0.1.
float MasterVolumeManager::LinearFromDecibel(float decibel) const { return std::pow(10.0f, (decibel - maxMixerDecibel) / 20.0f); }

float MasterVolumeManager::DecibelFromLinear(float linear) const
{
    // The linear value of minMixerDecibel, 0.00001 for -80 and 20. Clamping to it keeps log10 away
    // from 0, so volume 0 gives -80 dB and 0.5 gives about 14 dB.
    const float low = std::pow(10.0f, (minMixerDecibel - maxMixerDecibel) / 20.0f);
    return maxMixerDecibel + 20.0f * std::log10(std::clamp(linear, low, 1.0f));
}

AudioMixer* MasterVolumeManager::Mixer() const
{
    AudioMixerGroup* group = AudioManager::Group(volumeMixer);
    return group ? group->audioMixer() : nullptr;
}

float MasterVolumeManager::MasterDecibel() const
{
    // Without the parameter the master level is a mixer group's neutral 0 dB.
    float dB = 0.0f;
    if (AudioMixer* mixer = Mixer()) mixer->GetFloat(volumeParameterName, dB);
    return dB;
}

void MasterVolumeManager::ReadVolumeFromMixer()
{
    // A mixer level above maxVolume is capped here, while the mixer and the store stay as they
    // are. At 0 dB with maxVolume 0.5 the volume is 0.1 and the slider 0.2.
    volume = std::min(LinearFromDecibel(MasterDecibel()), maxVolume);
    sliderValue = volume / maxVolume;
}

void MasterVolumeManager::Start()
{
    const float stored = StoredVolume(Engine::Current()->services().Get<SettingsStore>(), volumeKey);
    if (Application::isMobilePlatform() || !std::isfinite(stored)) {
        ReadVolumeFromMixer();
        GameManager::BetaDebug("No saved Volume " + FloatText(volume) + " sliderValue " + FloatText(sliderValue));
        return;
    }
    volume = std::clamp(stored, 0.0f, maxVolume);
    sliderValue = volume / maxVolume;
    SetMixerFromVolume();
    GameManager::BetaDebug("Found saved volume " + FloatText(volume) + " sliderValue " + FloatText(sliderValue));
}

void MasterVolumeManager::Update()
{
    if (!Approximately(sliderValue, volume / maxVolume)) ChangeVolumeFromSlider(sliderValue);
}

float MasterVolumeManager::GetSliderValue() const { return volume / maxVolume; }

void MasterVolumeManager::ChangeVolumeFromSlider(float newSliderValue)
{
    Debug::Log("ChangeVolumeFromSlider sliderValue " + FloatText(newSliderValue));
    sliderValue = newSliderValue;
    float clamped = newSliderValue;
    if (clamped > 1.0f) {
        Debug::Log(TypeName() + " New sliderValue Bigger than 1 " + FloatText(newSliderValue));
        clamped = 1.0f;
    } else if (clamped < 0.0f || std::isnan(clamped)) {
        // NaN needs its own test because it fails both range comparisons; it ends up as silence.
        Debug::Log(TypeName() + " New sliderValue lower that zero " + FloatText(newSliderValue));
        clamped = 0.0f;
    }
    const float newVolume = clamped * maxVolume;
    // An unchanged volume returns before the mixer and the store are written again.
    if (Approximately(newVolume, volume)) return;
    volume = newVolume;
    SetMixerFromVolume();
}

void MasterVolumeManager::SetMixerFromVolume()
{
    // Without a mixer the volume is still stored.
    if (AudioMixer* mixer = Mixer()) mixer->SetFloat(volumeParameterName, DecibelFromLinear(volume));
    Engine::Current()->services().Get<SettingsStore>().SetFloat(volumeKey, volume);
}
