#pragma once

// The ears of a scene. The game is flat, so the listener places nothing: every source is heard the
// same wherever it is, and the mix is heard whether or not a listener is switched on (scenes keep
// one each and switch off the extra ones when loaded together). The static volume and pause act
// on the whole mix through the current AudioSystem. Lives with its object.

#include "platform/scene/Component.h"

class AudioListener : public Behaviour {
public:
    // The master gain of the mix, 0..1; 1 without an audio system.
    static float volume();
    // Clamped to 0..1 (NaN gives 0); ignored without an audio system.
    static void SetVolume(float volume);
    // While paused no source moves on and nothing is heard; sources keep isPlaying().
    static bool pause();
    static void SetPause(bool paused);
};
