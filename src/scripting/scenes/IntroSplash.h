#pragma once

// The script of the title splash: once skipping is allowed (authored, or by a timeline signal), a
// tap fades the cover's picture out and the level goes on to its next scene; further taps wait for
// that. Off phones, Alt+Return switches between full screen and window. Sits on the level object
// beside the level manager and the scene's tap detector; lives with its scene.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class IntroSplash : public Behaviour {
public:
    float fadeOutAfterClick = 3.0f;
    bool fadeOutInProgress = false;
    bool skipToNextAllowed = false;

    void Start() override;
    void Update() override;
    // Bound to a timeline signal.
    void SkipToNextAllowed();

    static void Describe(FieldTable<IntroSplash>& t);
};
