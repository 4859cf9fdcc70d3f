/*
 * Starts a list of audio sources when triggered, then switches two lists of objects, with a random
 * gate in one mode and a delayed removal in another. Awake folds the single source into the list
 * that StartTrigger plays. For a one-time trigger RemoveWhenSilent checks the sources below the
 * object each frame, and removalPending_ tells OnDisable that this wait is still open, so that the
 * removal can be done there instead.
 */
#include "items/scene/MusicTrigger.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(MusicTrigger);
HUSH_REGISTER_ENUM(MusicTrigger::RepeatMode, {{"OneTime", MusicTrigger::RepeatMode::OneTime},
                                              {"EveryTime", MusicTrigger::RepeatMode::EveryTime},
                                              {"Random", MusicTrigger::RepeatMode::Random}});

void MusicTrigger::Describe(FieldTable<MusicTrigger>& t)
{
    t.Base<TriggerScript>();
    t.Field("audioSource", &MusicTrigger::audioSource);
    t.Field("audioSources", &MusicTrigger::audioSources);
    t.Field("repeatMode", &MusicTrigger::repeatMode);
    t.Field("activateObjects", &MusicTrigger::activateObjects);
    t.Field("deactivateObjects", &MusicTrigger::deactivateObjects);
}

void MusicTrigger::Awake()
{
    TriggerScript::Awake();
    if (AudioSource* single = audioSource.Get()) {
        // A source that is already listed is not added again, so the move gives it no second
        // entry.
        const bool listed = std::any_of(audioSources.begin(), audioSources.end(), [&](const Handle<AudioSource>& h) { return h.Get() == single; });
        if (!listed) audioSources.emplace_back(single);
    }
    audioSource.Reset();
}

void MusicTrigger::Start() { Random::InitState(static_cast<int>(Time::time())); }

void MusicTrigger::OnDisable()
{
    if (!removalPending_) return;
    // Cleared before the removal, so that a disable caused by RemoveTrigger itself would not start
    // a second one.
    removalPending_ = false;
    RemoveTrigger();
}

const std::vector<Handle<AudioSource>>& MusicTrigger::AllAudioSources()
{
    // A flag marks the search as done, not a filled list; otherwise an object without sources
    // would be searched again at every check. Sources added below the object later are not picked
    // up.
    if (!sourcesFound_) {
        for (AudioSource* source : gameObject()->GetComponentsInChildren<AudioSource>(true)) _audioSources.emplace_back(source);
        sourcesFound_ = true;
    }
    return _audioSources;
}

bool MusicTrigger::AnyPlaying()
{
    const auto& all = AllAudioSources();
    return std::any_of(all.begin(), all.end(), [](const Handle<AudioSource>& h) { return h && h->isPlaying(); });
}

void MusicTrigger::StartTrigger()
{
    TriggerScript::StartTrigger();
    if (audioSources.empty()) {
        Debug::LogWarning("No audiosource on music trigger " + name());
        UpdateGameObjects(activateObjects, deactivateObjects);
        if (repeatMode == RepeatMode::OneTime) RemoveTrigger();
        return;
    }
    const bool random = repeatMode == RepeatMode::Random;
    // A later random start plays nothing three times in four.
    const bool play = !(random && hasPlayedFirstTime && Random::Range(0, 4) != 0);
    if (play) {
        for (const Handle<AudioSource>& entry : audioSources) {
            AudioSource* source = entry.Get();
            if (!source) {
                Debug::LogWarning("Null Audio Source on trigger: " + name());
                continue;
            }
            // The source's object is switched on even when the chance below then plays nothing.
            source->gameObject()->SetActive(true);
            if (source->isPlaying()) continue;
            // In random mode each source has its own chance after the first start: one in four
            // here, after the one in four for the start as a whole, so 1/16 for a given source.
            if (!random || !hasPlayedFirstTime || Random::Range(0, 4) == 0) source->Play();
        }
    }
    UpdateGameObjects(activateObjects, deactivateObjects);
    if (repeatMode == RepeatMode::OneTime) {
        // Set before the routine starts, because the routine clears it and may find silence at its
        // first check.
        removalPending_ = true;
        StartRoutine(RemoveWhenSilent());
    }
    // Set last, so that the whole first start, with the chance of each source, counts as the
    // first.
    hasPlayedFirstTime = true;
}

Routine MusicTrigger::RemoveWhenSilent()
{
    while (AnyPlaying()) co_await Wait::NextFrame{};
    removalPending_ = false;
    RemoveTrigger();
}
