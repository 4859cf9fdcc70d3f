/*
 * Tests a music trigger that starts audio sources and switches objects when the heroine steps on
 * its tile. SetUp builds a trigger with two one-second silent clips and a lamp, and an AudioSystem
 * on the same engine plays them. The tests then walk onto tile T and look at what plays, what is
 * lit and whether the trigger object is still on.
 */
#include "items/scene/MusicTrigger.h"
#include "items/scene/TriggerWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace {

class MusicTriggers : public TriggerWorld {
protected:
    void SetUp() override
    {
        LoadWithTriggers([this](GameObject& rooms) {
            music = MakeTrigger<MusicTrigger>(rooms, "Music_01", T);
            for (const char* name : {"Theme", "Drone"}) {
                AudioSource* source = Add<AudioSource>(GameObject::Create(name, music->gameObject()));
                // Off, so that a playing source can only mean the trigger started it.
                source->playOnAwake = false;
                source->SetClip(AudioClip::Silence(name, 1.0f));
                sources.push_back(source);
            }
            music->audioSource = sources[0];
            music->audioSources = {Handle<AudioSource>(sources[1])};
            lamp = GameObject::Create("Lamp", &rooms);
            lamp->SetActive(false);
            music->activateObjects = {Handle<GameObject>(lamp)};
        });
        // Lets the trigger's start run first. By then the single source has moved into the list,
        // which is why the tests find two entries there.
        Pass(0.1f);
    }
    // Plays the sources (on its null device).
    AudioSystem audio{engine};
    MusicTrigger* music = nullptr;
    std::vector<AudioSource*> sources;
    GameObject* lamp = nullptr;
};

TEST_F(MusicTriggers, AOneTimeTriggerPlaysItsSourcesAndStaysUntilEverySoundBelowHasStopped)
{
    EXPECT_EQ(music->audioSources.size(), 2u) << "the single source joins the list";
    EXPECT_FALSE(music->audioSource);
    Walk({T});
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());
    EXPECT_TRUE(lamp->activeSelf());
    Pass(0.5f);
    EXPECT_TRUE(music->gameObject()->activeSelf());
    // 1.3 s after the walk both 1 s clips have ended; at 0.5 s they still held the trigger.
    Pass(0.8f);
    EXPECT_FALSE(music->gameObject()->activeSelf());
}

TEST_F(MusicTriggers, WithoutSourcesItWarnsAndStillSwitchesItsObjects)
{
    music->audioSources.clear();
    Walk({T});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No audiosource on music trigger Music_01"));
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_FALSE(music->gameObject()->activeSelf()) << "a one-time trigger goes at once";
}

TEST_F(MusicTriggers, ARandomTriggerPlaysEverySourceTheFirstTimeOnly)
{
    music->repeatMode = MusicTrigger::RepeatMode::Random;
    Walk({T});
    EXPECT_TRUE(sources[0]->isPlaying() && sources[1]->isPlaying());
    EXPECT_TRUE(music->hasPlayedFirstTime);
    int plays = 0;
    // 40 rounds with two sources give 80 chances, so about 5 plays are expected at 1 in 16.
    for (int i = 0; i < 40; ++i) {
        // Stopped before the walk, so that isPlaying counts only what this round started.
        for (AudioSource* s : sources) s->Stop();
        Walk({T + 5, T});
        for (AudioSource* s : sources) plays += s->isPlaying();
    }
    // Each later start plays a source with a chance of 1 in 16: far fewer than 80 plays.
    EXPECT_LT(plays, 20);
    EXPECT_TRUE(music->gameObject()->activeSelf()) << "a random trigger stays";
}

} // namespace
