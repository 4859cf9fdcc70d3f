#pragma once

// The back end of the settings menu's volume slider: maps the slider (0..1) to the master volume
// (0..maxVolume linear), keeps it in the mixer's "MasterVolume" decibels and in the settings store
// under "MasterVolume". A component on the persistent "GameManager" object, for the whole run.
// Until the game has a mixer, the master parameter is kept here (masterDecibel).

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>

class MasterVolumeManager : public Behaviour {
public:
    float maxVolume = 0.5f;
    float sliderValue = 0.0f;
    float volume = -1.0f;
    std::string volumeParameterName = "MasterVolume";
    std::string volumeKey = "MasterVolume";
    float maxMixerDecibel = 20.0f;
    float minMixerDecibel = -80.0f;
    float masterDecibel = 0.0f; // the mixer's master parameter

    // Takes the stored volume (not on phones), else the mixer's level.
    void Start() override;
    // Applies a slider value written directly into sliderValue.
    void Update() override;

    float GetSliderValue() const;
    // Clamps to 0..1 (logged), and when the volume changes sets the mixer and the store.
    void ChangeVolumeFromSlider(float newSliderValue);

    float LinearFromDecibel(float decibel) const;
    float DecibelFromLinear(float linear) const;

    static void Describe(FieldTable<MasterVolumeManager>& t);

private:
    void SetMixerFromVolume();
};
