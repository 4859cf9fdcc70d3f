#pragma once

// The level's sound hub on the level-manager object. What exists so far is the audio output
// configuration that the load manager asks for whenever a scene has loaded as the only scene:
// the first call remembers the output buffer size; later calls put it back when it changed (on
// Android, 2048). Process-wide state; ResetForTests() forgets the remembered size.

#include "platform/scene/Component.h"

class AudioManager : public Behaviour {
public:
    static int defaultAudioBuffer; // -1: not yet known

    static void SetUpAudioConfiguration();
    // The output buffer size in use (the engine has no audio output yet; 1024 by default).
    static int CurrentAudioBuffer();
    static void SetCurrentAudioBufferForTests(int size);
    static void ResetForTests();
};
