#pragma once

// What the level select asks of the controls that the menus' own screens provide: the row of
// buttons at the top right (the top button menu), the sound on/off button of its phone row and
// the build version text in the corner. The level select finds them by these interfaces below its
// layers; the controls implement them.

class SettingsTopButtons;

// The row of buttons at the top right of a layer.
class ILevelSelectTopButtons {
public:
    virtual ~ILevelSelectTopButtons() = default;
    virtual void UpdateDeviceUISettings(SettingsTopButtons* settings) = 0;
    // Every fade tool of the row fades in or out over duration.
    virtual void FadeIn(float duration) = 0;
    virtual void FadeOut(float duration) = 0;
    // The row's buttons ignore presses for that long (a second call restarts the wait).
    virtual void RemoveInteractionsForTime(float seconds) = 0;
};

// The sound on/off button.
class ILevelSelectAudioToggle {
public:
    virtual ~ILevelSelectAudioToggle() = default;
    virtual bool ButtonReady() const = 0;
    // Shows the sound-off image when mute, else the sound-on image.
    virtual void MuteAudio(bool mute) = 0;
};

// The build version text in the corner.
class ILevelSelectBuildVersion {
public:
    virtual ~ILevelSelectBuildVersion() = default;
    virtual void UpdateDeviceUISettings() = 0;
};
