/*
 * Toggles an audio source and picks the action text tag from whether it plays at that moment.
 * Toggle pairs each play it starts with a Watch routine, which checks once a frame and resets
 * watch_ when the sound has ended.
 */
#include "items/scene/ItemSoundPlayer.h"

#include "core/level/LevelManager.h"
#include "core/text/TextManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(ItemSoundPlayer);

void ItemSoundPlayer::Describe(FieldTable<ItemSoundPlayer>& t)
{
    t.Field("sound", &ItemSoundPlayer::sound);
    t.Field("SoundOnTag", &ItemSoundPlayer::SoundOnTag);
    t.Field("SoundOffTag", &ItemSoundPlayer::SoundOffTag);
    t.Method("Toggle", &ItemSoundPlayer::Toggle);
}

bool ItemSoundPlayer::IsPlaying() const
{
    // A source that does not resolve counts as not playing: the tag is then SoundOnTag and Watch
    // ends.
    const AudioSource* source = sound.Get();
    return source && source->isPlaying();
}

std::string ItemSoundPlayer::ActionTextTag() const { return IsPlaying() ? SoundOffTag : SoundOnTag; }

std::string ItemSoundPlayer::ActionText()
{
    ::LevelManager* level = LevelManager();
    TextManager* texts = level ? level->GetComponent<TextManager>() : nullptr;
    if (!texts) return {};
    return texts->ItemActionTextFromTag(ActionTextTag()).actionText.value_or(std::string());
}

void ItemSoundPlayer::Toggle()
{
    AudioSource* source = sound.Get();
    if (!source) return;
    if (!source->isPlaying()) {
        // Play comes before the routine, since Watch ends at its first check if the source is not
        // playing yet.
        source->Play();
        watch_ = StartRoutine(Watch());
        return;
    }
    source->Stop();
    if (watch_) StopRoutine(watch_);
}

void ItemSoundPlayer::UnactivateAction()
{
    // Ends only the watching; the sound itself plays on.
    if (watch_) StopRoutine(watch_);
}

Routine ItemSoundPlayer::Watch()
{
    while (IsPlaying()) co_await Wait::NextFrame{};
    watch_.Reset();
}
