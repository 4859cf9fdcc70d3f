/*
 * Passes the scene-wide volume and pause on to the current AudioSystem, which holds both values,
 * so no listener stores its own; without a system the getters answer 1 and false and the setters
 * do nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(AudioListener);

float AudioListener::volume()
{
    const AudioSystem* system = AudioSystem::Current();
    return system ? system->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume)
{
    if (AudioSystem* system = AudioSystem::Current()) system->SetListenerVolume(volume);
}

bool AudioListener::pause()
{
    const AudioSystem* system = AudioSystem::Current();
    return system && system->listenerPaused();
}

void AudioListener::SetPause(bool paused)
{
    if (AudioSystem* system = AudioSystem::Current()) system->SetListenerPaused(paused);
}
