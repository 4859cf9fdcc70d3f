// Sound tools: fades against the volume as authored, the fades that end at once (no time, a source
// authored silent, a sound that is not playing), switching the object off at the sound's end or
// when its layer goes off; and the sound switch's random clip.

#include <gtest/gtest.h>

#include "core/audio/SoundSwitch.h"
#include "core/audio/SoundTool.h"
#include "platform/audio/AudioTestSupport.h"

#include <fstream>

namespace {

class SoundTools : public AudioTest {
protected:
    // A looping (or one-shot) source of `volume` with a sound tool, below a "Layer" parent.
    SoundTool* Tool(float volume, bool loop = true, float seconds = 5.0f)
    {
        layer = GameObject::Create("Layer");
        GameObject* o = GameObject::Create("Sound", layer);
        source = o->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = loop;
        source->volume = volume;
        source->SetClip(AudioClip::Tone("tone", seconds, 440.0f));
        o->SetActive(false); // the tool takes the volume as authored when it wakes
        SoundTool* tool = o->AddComponent<SoundTool>();
        o->SetActive(true);
        return tool;
    }
    void Seconds(float s) { engine.RunFrames(static_cast<int>(std::lround(s * 60.0f))); }

    GameObject* layer = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(SoundTools, AFadeOutHalfwayThroughAFadeInTakesProportionallyLessAndLeavesTheAuthoredVolume)
{
    SoundTool* tool = Tool(0.8f);
    tool->StartPlayWithFadeIn(1.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(source->volume, 0.4f, 0.03f);
    tool->StopPlayWithFadeOut(1.0f);
    Seconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->volume, 0.08f, 0.03f) << "it falls at the full volume's rate";
    Seconds(0.15f);
    EXPECT_FALSE(source->isPlaying()) << "half the time for half the volume";
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_FALSE(tool->fadeOutCoroutine);

    tool->StartPlayWithFadeIn();
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(source->volume, 0.8f) << "the tool's own fade time, 0.2 s";
}

TEST_F(SoundTools, FadesWithNoTimeOrNothingToFadeEndAtOnce)
{
    struct Case {
        const char* what;
        float authored;
        float current; // the volume when the fade starts; < 0: as authored
        bool playing;
        bool fadeIn;
        float time;
        float volume; // after one frame
        bool stillPlaying;
    };
    const Case cases[] = {
        {"a fade-in of 0 s", 0.7f, -1.0f, false, true, 0.0f, 0.7f, true},
        {"a fade-in of -1 s", 0.7f, -1.0f, false, true, -1.0f, 0.7f, true},
        {"a fade-out of 0 s", 0.7f, -1.0f, true, false, 0.0f, 0.0f, false},
        {"a fade-out of a sound that is not playing", 0.7f, -1.0f, false, false, 0.5f, 0.0f, false},
        {"a fade-out of a sound authored silent but raised since", 0.0f, 0.5f, true, false, 0.5f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundTool* tool = Tool(c.authored);
        if (c.current >= 0.0f) source->volume = c.current;
        if (c.playing) source->Play();
        if (c.fadeIn) tool->StartPlayWithFadeIn(c.time);
        else tool->StopPlayWithFadeOut(c.time);
        engine.Frame();
        EXPECT_FLOAT_EQ(source->volume, c.volume);
        EXPECT_EQ(source->isPlaying(), c.stillPlaying);
        EXPECT_FALSE(tool->fadeInCoroutine);
        EXPECT_FALSE(tool->fadeOutCoroutine);
    }
}

TEST_F(SoundTools, SwitchingOffAtTheEndOfTheSoundOrOfTheFadeAndWithItsLayer)
{
    // Off: nothing starts.
    SoundTool* off = Tool(0.5f);
    off->gameObject()->SetActive(false);
    off->StartPlayWithFadeIn(0.2f);
    EXPECT_FALSE(source->isPlaying());

    // A one-shot that switches its object off when it ends.
    SoundTool* once = Tool(0.5f, false, 0.5f);
    once->deactivateOnFinishPlay = true;
    once->StartPlayWithFadeIn(0.1f);
    Seconds(0.6f);
    EXPECT_FALSE(once->gameObject()->activeSelf());

    // Waiting for its end when the layer goes off: it stays off when the layer comes back.
    SoundTool* waiting = Tool(0.5f, false, 2.0f);
    waiting->deactivateOnFinishPlay = true;
    waiting->StartPlayWithFadeIn(0.1f);
    engine.Frame();
    layer->SetActive(false);
    layer->SetActive(true);
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
    EXPECT_FALSE(source->isPlaying());

    // A fade-out that switches the object off after it.
    SoundTool* faded = Tool(0.5f);
    faded->StartPlayWithFadeIn(0.0f);
    faded->StopPlayWithFadeOut(0.2f, true);
    Seconds(0.1f);
    EXPECT_TRUE(faded->gameObject()->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(faded->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(source->volume, 0.0f) << "switched off, the tool silences its source";
}

TEST_F(SoundTools, TheSoundSwitchGivesOneOfItsClipsOrLeavesTheClip)
{
    std::ofstream(folder.path() + "/Rustle.wav", std::ios::binary) << WavBytes(AudioClip::kOutputRate, 1, 16, 480, 0.1f);
    GameObject* o = GameObject::Create("Cloth");
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetClip(AudioClip::Silence("Before", 1.0f));
    auto* cloth = o->AddComponent<SoundSwitch>();
    EXPECT_EQ(cloth->GetAudioSource(), s);
    EXPECT_EQ(s->clipData()->name(), "Before") << "an empty list leaves the clip";
    cloth->audioClips.resize(1);
    ASSERT_FALSE(cloth->audioClips[0].Set("Rustle.wav"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cloth->GetAudioSource(), s);
        EXPECT_EQ(s->clipData()->name(), "Rustle");
    }
}

} // namespace
