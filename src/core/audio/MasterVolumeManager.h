#pragma once

// The back end of the settings menu's volume slider: maps the slider (0..1) to the master volume
// (0..maxVolume linear), keeps it in the mixer's "MasterVolume" decibels and in the settings store
// under "MasterVolume". A component on the persistent "GameManager" object, for the whole run.
// volumeMixer names a mixer group as an audio source's outputGroup does ("mixers/Game.json#Master");
// its mixer carries the exposed parameter.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>

class AudioMixer;

class MasterVolumeManager : public Behaviour {
public:
    std::string volumeMixer;
    float maxVolume = 0.5f;
    float sliderValue = 0.0f;
    float volume = -1.0f;
    std::string volumeParameterName = "MasterVolume";
    std::string volumeKey = "MasterVolume";
    float maxMixerDecibel = 20.0f;
    float minMixerDecibel = -80.0f;

    // Takes the stored volume (not on phones; a stored value that is not a finite number counts as
    // absent, one outside 0..maxVolume is clamped and stored again), else the mixer's level.
    void Start() override;
    // Applies a slider value written directly into sliderValue.
    void Update() override;

    float GetSliderValue() const;
    // Clamps to 0..1 (logged), and when the volume changes sets the mixer and the store.
    void ChangeVolumeFromSlider(float newSliderValue);

    float LinearFromDecibel(float decibel) const;
    float DecibelFromLinear(float linear) const;

    static void Describe(FieldTable<MasterVolumeManager>& t);

    // The master parameter's decibels; 0 dB without a mixer or parameter.
    float MasterDecibel() const;

private:
    AudioMixer* Mixer() const;
    void ReadVolumeFromMixer();
    void SetMixerFromVolume();
};
