#pragma once

// The script of the prologue's intro sequence: a tap brings the skip button (not while a form is
// shown), the skip button covers the screen and goes on to the next scene, Escape goes to the
// menu, and outside release builds T switches the time scale between 1 and 2. Sits on the level
// object beside the level manager, the audio manager and the scene's tap detector; lives with its
// scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class SkipButton;

class Prologue : public Behaviour {
public:
    float fadeOutTime = 3.0f;
    bool fadeOutInProgress = false;
    Handle<SkipButton> skipButton;
    bool skipToNextAllowed = false;

    void Awake() override;
    void Update() override;

    void SkipToNextAllowed();
    // The skip button: sounds out over fadeOutTime - 0.1 s, cover in over fadeOutTime, then the
    // next scene; once.
    void SkipScene();
    // Taps stop bringing the skip button while a form shows; from the frame after FormOff again.
    void FormOn();
    void FormOff();
    bool IsFormOn() const { return formOn_; }
    // Stops the level's intro timeline (after going to the menu).
    void MenuFadeDone();

    static void Describe(FieldTable<Prologue>& t);

private:
    Routine FormOffNextFrame();
    bool formOn_ = false;
};
