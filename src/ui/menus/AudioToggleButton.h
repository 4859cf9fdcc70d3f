#pragma once

// The sound on/off button of the level select's top row: two images cross-faded when the
// game-wide mute flag flips. It only shows the state; the level select flips the flag. Lives with
// its scene object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/menus/LevelSelectTopButtons.h"

class Image;

class AudioToggleButton : public Behaviour, public ILevelSelectAudioToggle {
public:
    float fadeTime = 0.2f;
    Handle<Image> imageOn;  // carries a FadeTool
    Handle<Image> imageOff; // carries a FadeTool
    bool audioOn = true;
    bool isFading = false; // refuses toggles when set; nothing sets it

    // Shows the game manager's mute state.
    void Start() override;
    bool ButtonReady() const override { return !isFading; }
    // Cross-fades to the image of the new state; a toggle during a cross-fade restarts both fades.
    void MuteAudio(bool mute) override;

    static void Describe(FieldTable<AudioToggleButton>& t);
};
