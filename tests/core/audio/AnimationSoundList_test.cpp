/*
 * Checks a list that ties animation names to audio sources: looking up an animation gives the
 * first match, while playing or stopping acts on the sources of both pairs that share its name.
 * The fixture loads an empty scene and puts the list on an object there; a test then fills the
 * list through the helpers and queries it with animation data that carries little more than a
 * name. No frame is run, so each check sees the direct effect of the call before it.
 */
#include "core/audio/AnimationSoundList.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

namespace {

class SoundList : public ::testing::Test {
protected:
    SoundList()
    {
        // The loader adds no objects and returns an empty error, so the scene holds only what the
        // tests create.
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
        list = GameObject::Create("Npc")->AddComponent<AnimationSoundList>();
    }
    AudioSource* Source(const std::string& name)
    {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        // Off, so that a playing source can only be the work of the list.
        source->playOnAwake = false;
        source->SetClip(AudioClip::Silence(name, 5.0f));
        return source;
    }
    static AnimationData Animation(const std::string& name)
    {
        AnimationData a;
        a.name = name;
        a.duration = 1.0f;
        return a;
    }
    void Pair(const std::string& animation, AudioSource* source)
    {
        AnimationSoundList::AnimationSoundPair pair;
        pair.animation.animationName = animation;
        pair.audio = source;
        list->animationSoundPairs.push_back(pair);
    }

    Engine engine;
    AnimationSoundList* list = nullptr;
};

TEST_F(SoundList, TheFirstPairIsFoundAndEveryPairOfTheAnimationPlays)
{
    AudioSource* bell = Source("Bell");
    AudioSource* echo = Source("Echo");
    Pair("Ring", bell);
    Pair("Ring", echo);
    const AnimationData ring = Animation("Ring"), idle = Animation("Idle");

    ASSERT_NE(list->FindPair(ring), nullptr);
    EXPECT_EQ(list->FindPair(ring)->audio.Get(), bell);
    EXPECT_EQ(list->FindPair(ring)->ToString(), "Animation: Ring audio Bell");
    EXPECT_TRUE(list->AnimationHasSound(ring));
    EXPECT_EQ(list->FindPair(idle), nullptr);
    EXPECT_FALSE(list->AnimationHasSound(idle));

    list->PlayAudio(idle);
    EXPECT_FALSE(bell->isPlaying()) << "an animation without a pair is silent";
    list->PlayAudio(ring);
    EXPECT_TRUE(bell->isPlaying());
    EXPECT_TRUE(echo->isPlaying());
    list->StopAudio(ring);
    EXPECT_FALSE(bell->isPlaying());
    EXPECT_FALSE(echo->isPlaying());

    // A pair whose source is gone does nothing.
    Pair("Idle", nullptr);
    // The same lookup returned null earlier; the pair added just above is found without any
    // refresh of the list.
    list->FindPair(idle)->PlaySound();
    EXPECT_EQ(list->FindPair(idle)->ToString(), "Animation: Idle audio null");
}

} // namespace
