/*
 * Runs audio sources frame by frame on a test engine and checks their play state, position and the
 * voices that reach a null device. The fixture's Source() gives a stopped source with a silent
 * clip; a test then sets its fields, starts it, steps the engine and reads back the source, the
 * device's last voices or the captured log. A playing source moves on with engine frames, so
 * expected positions are frame counts times kStep.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/engine/Time.h"

namespace {

// Length of one engine frame in seconds, as the expectations assume it. A half-second clip at
// pitch 1 therefore lasts 0.5 * 60 = 30 frames.
constexpr float kStep = 1.0f / 60.0f;

class AudioSourceTest : public AudioTest {};

// framesToEnd is 0.5 / pitch * 60: pitch 2 gives 15 and pitch 0.5 gives 60. timeScale has no part
// in it, because sources run on real time.
struct EndCase {
    const char* name;
    float pitch;
    float timeScale;
    int framesToEnd; // for a half-second clip
};

class AudioSourceEndTest : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

} // namespace

TEST_P(AudioSourceEndTest, PlaysForTheClipLengthOverPitchInRealTimeThenStops)
{
    const EndCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    AudioSource* s = Source(0.5f);
    s->pitch = c.pitch;
    s->Play();
    // Stops one frame short of the end so that both sides of the boundary are checked. At pitch 2,
    // 14 frames reach 14 / 60 * 2 = 0.467 s, still inside the 0.5 s clip.
    engine.RunFrames(c.framesToEnd - 1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), (c.framesToEnd - 1) * kStep * c.pitch, 1e-5);
    engine.Frame();
    EXPECT_FALSE(s->isPlaying()) << "turns false by itself on the step that reaches the end";
    EXPECT_EQ(s->time(), 0.0f) << "and rewinds";
    // The tracked count is read one frame after the end, so the mix has a further step in which to
    // let the finished source go.
    engine.Frame();
    EXPECT_EQ(audio.trackedCount(), 0);
}

// The last argument turns each case's name into the test's name. GoogleTest accepts only letters,
// digits and underscores there and needs the names to be unique, so keep new ones to that form.
INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceEndTest,
                         ::testing::Values(EndCase{"normal", 1.0f, 1.0f, 30}, EndCase{"timeStopped", 1.0f, 0.0f, 30},
                                           EndCase{"doubleSpeed", 2.0f, 1.0f, 15},
                                           EndCase{"halfSpeedFastGame", 0.5f, 2.0f, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, LoopingWrapsTheTimeAndKeepsPlaying)
{
    AudioSource* s = Source(0.5f);
    s->loop = true;
    s->Play();
    // 40 frames are 0.667 s, so the position has wrapped once and stands at 0.167 s.
    engine.RunFrames(40);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 40 * kStep - 0.5f, 1e-5);
    engine.RunFrames(20); // exactly two lengths
    // The summed steps must count as having reached the end. A sum that fell just short would read
    // almost 0.5 here instead of almost 0.
    EXPECT_NEAR(s->time(), 0.0f, 1e-5);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedWaitsOutTheDelayAsPlayingThenPlays)
{
    AudioSource* s = Source(0.5f);
    s->PlayDelayed(0.25f);
    EXPECT_TRUE(s->isPlaying());
    // The 0.25 s delay is 15 frames, so one frame of it is still left after these 14.
    engine.RunFrames(14);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f) << "the position waits with the delay";
    EXPECT_TRUE(device().lastVoices().empty()) << "nothing is heard yet";
    // One frame uses up the delay and 29 play, which leaves a single frame of the 30-frame clip.
    engine.RunFrames(1 + 29);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29 * kStep, 1e-5);
    EXPECT_EQ(device().lastVoices().size(), 1u);
    engine.Frame();
    EXPECT_FALSE(s->isPlaying()) << "ends after delay + length";

    AudioSource* now = Source(0.5f, "Now");
    now->PlayDelayed(-1.0f);
    engine.Frame();
    EXPECT_NEAR(now->time(), kStep, 1e-6) << "a negative delay plays at once";
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn)
{
    AudioSource* s = Source(0.5f);
    s->Play();
    engine.RunFrames(10);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Longer than the 20 frames left in the clip, so a pause that let time run on would be
    // noticed.
    engine.RunFrames(50);
    EXPECT_NEAR(s->time(), 10 * kStep, 1e-5);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    engine.RunFrames(19);
    EXPECT_TRUE(s->isPlaying());
    engine.Frame();
    EXPECT_FALSE(s->isPlaying()) << "30 frames of play in all";

    AudioSource* waiting = Source(0.5f, "Waiting");
    waiting->PlayDelayed(0.5f);
    // Half of the 30-frame delay passes before the pause. After UnPause 15 frames of waiting
    // remain: 14 leave the position at 0, and the next two finish the wait and play one frame.
    engine.RunFrames(15);
    waiting->Pause();
    engine.RunFrames(100);
    waiting->UnPause();
    engine.RunFrames(14);
    EXPECT_TRUE(waiting->isPlaying());
    EXPECT_EQ(waiting->time(), 0.0f) << "a paused delay keeps the rest of its wait";
    engine.RunFrames(2);
    EXPECT_NEAR(waiting->time(), kStep, 1e-5);
}

TEST_F(AudioSourceTest, PlayStartsOverWhilePlayingAndFromSetTimeWhenStopped)
{
    AudioSource* s = Source(1.0f);
    s->SetTime(0.75f);
    s->Play();
    engine.Frame();
    EXPECT_NEAR(s->time(), 0.75f + kStep, 1e-5) << "a stopped source starts where SetTime put it";
    s->Play();
    EXPECT_EQ(s->time(), 0.0f) << "playing again starts over";
    s->SetTime(5.0f);
    EXPECT_EQ(s->time(), 1.0f) << "clamped to the length";
    s->SetTime(-2.0f);
    EXPECT_EQ(s->time(), 0.0f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndSwitchingOnPlaysOnAwakeAgain)
{
    GameObject* o = GameObject::Create("Radio");
    // The object is inactive while the component and clip are put in, so that the activation below
    // is what starts play, with the clip already there. playOnAwake is not set here; the test
    // relies on it being on by default.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Silence("quiet", 1.0f));
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "play on awake";
    engine.RunFrames(10);

    o->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    // Play on a source whose object is inactive is refused, with a warning that names the object.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not play a disabled audio source (Radio)"));

    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "each activation plays a play-on-awake source from the start";
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying()) << "disabling the component stops it too";

    // With the flag off, enabling the component is not enough to start it.
    s->playOnAwake = false;
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ABadWavWarnsOnceAndPlaysNothing)
{
    folder.Write("broken.wav", "RIFF....WAVEnot really a wave file");
    AudioClipAsset asset;
    ASSERT_FALSE(asset.Set("broken.wav"));
    AudioSource* s = Source(1.0f);
    s->SetClip(asset);
    s->Play();
    s->Play();
    engine.Frame();
    EXPECT_FALSE(s->isPlaying());
    // A file that can't be read still gives a clip object: not null, but empty, of length 0 and
    // named after the file without its extension.
    ASSERT_NE(s->clipData(), nullptr);
    EXPECT_TRUE(s->clipData()->empty());
    EXPECT_EQ(s->clipData()->name(), "broken");
    EXPECT_EQ(s->clipLength(), 0.0f);

    AudioSource* other = Source(1.0f, "Other");
    other->SetClip(asset);
    other->Play();
    EXPECT_EQ(log.Count("Could not load audio clip"), 1) << "one warning per file, however many sources";
}

TEST_F(AudioSourceTest, VoicesCarryVolumeTimesGroupTimesListener)
{
    auto mixer = AudioMixer::MasterOnly("code");
    AudioMixer* m = audio.AddMixer(std::move(mixer));
    // -6.0206 dB is a factor of 10^(-6.0206 / 20) = 0.5. With the source's 0.5 and the listener's
    // 0.5 the first voice comes to 0.125.
    m->master()->SetVolumeDb(-6.0206f);

    AudioSource* s = Source(1.0f);
    s->volume = 0.5f;
    s->outputGroup = "Master";
    s->Play();
    AudioSource* loose = Source(1.0f, "Loose");
    loose->outputGroup = "NoSuchGroup";
    loose->Play();
    // Applies to both voices, which is why the source without a known group has gain 0.5 and not
    // 1.
    AudioListener::SetVolume(0.5f);
    engine.Frame();
    ASSERT_EQ(device().lastVoices().size(), 2u);
    EXPECT_NEAR(device().lastVoices()[0].gain, 0.5f * 0.5f * 0.5f, 1e-4);
    // A voice's position counts samples at the output rate, while the source's time() is in
    // seconds.
    EXPECT_NEAR(device().lastVoices()[0].position, kStep * AudioClip::kOutputRate, 1e-3);
    EXPECT_NEAR(device().lastVoices()[1].gain, 0.5f, 1e-6) << "an unknown group plays straight out";
    // The group is still missing on this second frame, and the warning must not be repeated.
    engine.Frame();
    EXPECT_EQ(log.Count("No mixer group 'NoSuchGroup'"), 1);

    // Muting keeps the voice in the list with gain 0, so the index stays valid and the position
    // can go on.
    s->mute = true;
    engine.Frame();
    EXPECT_EQ(device().lastVoices()[0].gain, 0.0f);
    EXPECT_TRUE(s->isPlaying()) << "a muted source still plays";
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceAndSilencesTheMix)
{
    AudioSource* s = Source(1.0f);
    s->Play();
    engine.RunFrames(6);
    // Unlike Pause() on a source, this leaves isPlaying() true while the position stands still and
    // no voices are sent.
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    engine.RunFrames(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 6 * kStep, 1e-5);
    EXPECT_TRUE(device().lastVoices().empty());
    AudioListener::SetPause(false);
    engine.Frame();
    EXPECT_NEAR(s->time(), 7 * kStep, 1e-5);
}

TEST_F(AudioSourceTest, ADestroyedSourceDropsOutOfTheMix)
{
    AudioSource* s = Source(1.0f);
    s->Play();
    engine.Frame();
    ASSERT_EQ(audio.trackedCount(), 1);
    // The removal is checked after one more frame, and s is not touched again once its object is
    // destroyed.
    Destroy(s->gameObject());
    engine.Frame();
    EXPECT_EQ(audio.trackedCount(), 0);
    EXPECT_TRUE(device().lastVoices().empty());
}
