#pragma once

// A trigger that starts the level's music and sound companions when she steps on it: its audio
// sources in order, then its two lists of objects. A one-time trigger stays until every sound
// below it has stopped; a random one plays all its sources the first time and later only by
// chance. Lives with its object.

#include "items/scene/TriggerScript.h"
#include "platform/routine/Routine.h"

#include <vector>

class AudioSource;

class MusicTrigger : public TriggerScript {
public:
    enum class RepeatMode { OneTime = 0, EveryTime = 1, Random = 2 };

    // A single source from older scenes: moved into audioSources when the object is created.
    Handle<AudioSource> audioSource;
    std::vector<Handle<AudioSource>> audioSources;
    RepeatMode repeatMode = RepeatMode::OneTime;
    bool hasPlayedFirstTime = false;
    std::vector<Handle<GameObject>> activateObjects;
    std::vector<Handle<GameObject>> deactivateObjects;

    void Awake() override;
    // Seeds the shared random source with the whole seconds of game time.
    void Start() override;
    // A pending removal removes the trigger at once.
    void OnDisable() override;
    void StartTrigger() override;
    void MakeGameObjectsSavable() override { EnlistForSave(activateObjects, deactivateObjects); }

    // Every audio source below the object, switched-off ones included (looked up once).
    const std::vector<Handle<AudioSource>>& AllAudioSources();

    static void Describe(FieldTable<MusicTrigger>& t);

private:
    Routine RemoveWhenSilent();
    bool AnyPlaying();

    bool removalPending_ = false;
    std::vector<Handle<AudioSource>> _audioSources;
    bool sourcesFound_ = false;
};
