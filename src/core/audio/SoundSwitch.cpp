/*
 * Picks a clip at random, puts it on the object's audio source and hands that source back; playing
 * it is left to the caller.
 */
#include "core/audio/SoundSwitch.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Random.h"

HUSH_REGISTER_COMPONENT(SoundSwitch);

void SoundSwitch::Describe(FieldTable<SoundSwitch>& t) { t.Field("audioClips", &SoundSwitch::audioClips); }

AudioSource* SoundSwitch::GetAudioSource()
{
    const int index = Random::Range(0, static_cast<int>(audioClips.size()));
    AudioSource* source = GetComponent<AudioSource>();
    // An index drawn for an empty list is not used.
    if (source && !audioClips.empty()) source->SetClip(audioClips[static_cast<std::size_t>(index)]);
    return source;
}
