#pragma once

// Gives the audio source on its object a random clip from an authored list each time it is asked
// for the source (the heroine's cloth sounds). Lives with its object.

#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <vector>

class AudioSource;

class SoundSwitch : public Behaviour {
public:
    std::vector<AudioClipAsset> audioClips;

    // The source on the object with one of audioClips, picked uniformly; with an empty list the
    // source keeps its clip. None without a source.
    AudioSource* GetAudioSource();

    static void Describe(FieldTable<SoundSwitch>& t);
};
