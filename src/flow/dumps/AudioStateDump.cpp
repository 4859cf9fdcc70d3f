/*
 * Installs a callback that looks up the audio system each time a dump is made, so registering it
 * once is enough.
 */
#include "flow/dumps/AudioStateDump.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"

void RegisterAudioStateDump()
{
    StateDump::SetProvider("audio", [] {
        AudioSystem* audio = AudioSystem::Current();
        // A default-constructed json is null, while the array below stays [] when nothing plays,
        // so a reader can tell the two apart.
        if (!audio) return nlohmann::ordered_json();
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (AudioSource* source : audio->PlayingSources()) {
            const AudioClip* clip = source->clipData();
            // Each inner pair starts with a string, which makes nlohmann::json build an object and
            // not nested arrays.
            out.push_back({{"source", source->gameObject()->name()},
                           {"clip", clip ? clip->name() : std::string()},
                           {"volume", source->volume},
                           {"group", source->outputGroup},
                           {"gain", audio->HeardGain(*source)}});
        }
        return out;
    });
}
