/*
 * Finds the audio sources paired with an animation and starts or stops them. Pairs are matched by
 * animation name in list order, so the caller's AnimationData need not be the object the reference
 * was made from. Lookup stops at the first match, while playing and stopping go through the whole
 * list.
 */
#include "core/audio/AnimationSoundList.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonData.h"

HUSH_REGISTER_COMPONENT(AnimationSoundList);

void AnimationSoundList::AnimationSoundPair::PlaySound()
{
    if (AudioSource* source = audio.Get()) source->Play();
}

// The handle is resolved at each call, so a pair whose source is missing is passed over without an
// error.
void AnimationSoundList::AnimationSoundPair::StopSound()
{
    if (AudioSource* source = audio.Get()) source->Stop();
}

std::string AnimationSoundList::AnimationSoundPair::ToString() const
{
    const AudioSource* source = audio.Get();
    return "Animation: " + animation.name() + " audio " + (source ? source->gameObject()->name() : std::string("null"));
}

void AnimationSoundList::AnimationSoundPair::Describe(FieldTable<AnimationSoundPair>& t)
{
    t.Field("animation", &AnimationSoundPair::animation);
    t.Field("audio", &AnimationSoundPair::audio);
}

// The result points into the vector, so adding or removing pairs can leave it dangling; use it at
// once and don't store it.
AnimationSoundList::AnimationSoundPair* AnimationSoundList::FindPair(const AnimationData& animation)
{
    for (AnimationSoundPair& pair : animationSoundPairs)
        if (pair.animation.name() == animation.name) return &pair;
    return nullptr;
}

bool AnimationSoundList::AnimationHasSound(const AnimationData& animation) { return FindPair(animation) != nullptr; }

// Unlike FindPair this does not stop at the first match: two pairs naming the same animation sound
// together, and StopAudio silences both.
void AnimationSoundList::PlayAudio(const AnimationData& animation)
{
    for (AnimationSoundPair& pair : animationSoundPairs)
        if (pair.animation.name() == animation.name) pair.PlaySound();
}

void AnimationSoundList::StopAudio(const AnimationData& animation)
{
    for (AnimationSoundPair& pair : animationSoundPairs)
        if (pair.animation.name() == animation.name) pair.StopSound();
}

void AnimationSoundList::Describe(FieldTable<AnimationSoundList>& t)
{
    t.Field("animationSoundPairs", &AnimationSoundList::animationSoundPairs);
}
