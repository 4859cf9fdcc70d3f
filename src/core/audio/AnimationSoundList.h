#pragma once

// Pairs animations of one character with audio sources, on the character's skeleton object: the
// NPC's skeleton controller plays a pair's sound when an entry of its animation starts and stops it
// when the entry ends. Authored; lives with its object.

#include "platform/audio/AudioSource.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/AnimationReference.h"

#include <string>
#include <vector>

struct AnimationData;

class AnimationSoundList : public Behaviour {
public:
    // One animation and the source that sounds with it.
    class AnimationSoundPair {
    public:
        AnimationReference animation;
        Handle<AudioSource> audio;

        // Play or stop the source; nothing without one.
        void PlaySound();
        void StopSound();
        // "Animation: <name> audio <source object's name>".
        std::string ToString() const;

        static void Describe(FieldTable<AnimationSoundPair>& t);
    };

    std::vector<AnimationSoundPair> animationSoundPairs;

    // The first pair whose reference names the animation; none when no pair does.
    AnimationSoundPair* FindPair(const AnimationData& animation);
    bool AnimationHasSound(const AnimationData& animation);
    // Every pair of the animation plays (stops) its source.
    void PlayAudio(const AnimationData& animation);
    void StopAudio(const AnimationData& animation);

    static void Describe(FieldTable<AnimationSoundList>& t);
};
