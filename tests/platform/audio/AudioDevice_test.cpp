/*
 * The mixing functions are run on plain buffers first, with no device: MixVoices adds voices to a
 * buffer and moves their cursors on, and CarryCursors decides which cursor survives when the game
 * hands over a new list. Then real devices are opened through SDL's silent driver or made to fail
 * with an unknown one. The last tests change the buffer size through AudioSettings, with and
 * without an audio system.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/SdlAudioDevice.h"

#include <vector>

namespace {

// Ten frames at 0.5 on both channels.
std::shared_ptr<const AudioClip> TenFrames()
{
    // Ten frames at the output rate last 10 / 48000 s. With a constant level the output depends on
    // gain alone, wherever the cursor stands.
    auto clip = ConstantClip(10.0f / AudioClip::kOutputRate, 0.5f);
    EXPECT_EQ(clip->frameCount(), 10u);
    return clip;
}

AudioVoice Voice(std::shared_ptr<const AudioClip> clip, double position, float gain, float pitch, bool loop)
{
    AudioVoice v;
    // Every voice gets the same id, so an incoming and a playing voice stand for the same sound in
    // the cursor test.
    v.id = 1;
    v.clip = std::move(clip);
    v.position = position;
    v.gain = gain;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

class AudioConfigurationTest : public AudioTest {};

// Picks SDL's audio driver for one test, over the environment.
class AudioDriverOverride {
public:
    // The override priority beats the environment variable. The destructor resets the hint, so
    // later tests get their usual driver back.
    explicit AudioDriverOverride(const char* driver) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE); }
    ~AudioDriverOverride() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

} // namespace

TEST(VoiceMixer, AddsVoicesAtTheirGainAndStepsByPitch)
{
    auto clip = TenFrames();
    std::vector<float> out(2 * 4, 0.1f);
    // At a level of 0.5 the first voice adds 0.25 and the second 0.5. Over four frames pitch 2
    // moves the first cursor from 0 to 8, and pitch 1 moves the second from 2 to 6.
    std::vector<AudioVoice> voices = {Voice(clip, 0.0, 0.5f, 2.0f, false), Voice(clip, 2.0, 1.0f, 1.0f, false)};
    MixVoices(out.data(), 4, voices);
    for (float v : out) EXPECT_NEAR(v, 0.1f + 0.25f + 0.5f, 1e-6) << "added to what the buffer holds";
    EXPECT_DOUBLE_EQ(voices[0].position, 8.0);
    EXPECT_DOUBLE_EQ(voices[1].position, 6.0);

    ClampSamples(out.data(), static_cast<int>(out.size()));
    // The buffer holds 0.85 by now and this voice adds 4 * 0.5 = 2, so 2.85 has to come down to 1.
    std::vector<AudioVoice> loud = {Voice(clip, 0.0, 4.0f, 1.0f, false)};
    MixVoices(out.data(), 4, loud);
    ClampSamples(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(out[0], 1.0f) << "a loud mix clips instead of wrapping";
}

TEST(VoiceMixer, EndsAtTheClipEndUnlessLooping)
{
    auto clip = TenFrames();
    std::vector<float> out(2 * 6, 0.0f);
    // From cursor 7 the clip has frames 7, 8 and 9 left. They fill output frames 0 to 2, and the
    // other three get nothing.
    std::vector<AudioVoice> voices = {Voice(clip, 7.0, 1.0f, 1.0f, false)};
    MixVoices(out.data(), 6, voices);
    EXPECT_TRUE(voices[0].finished);
    EXPECT_NEAR(out[2 * 2], 0.5f, 1e-6) << "the last frame still sounds";
    EXPECT_EQ(out[2 * 3], 0.0f) << "then silence";
    // The buffer is not cleared in between and mixing adds to it, so a zero here means that the
    // voice added nothing.
    MixVoices(out.data(), 6, voices);
    EXPECT_EQ(out[2 * 3], 0.0f) << "a finished voice stays silent";

    // With looping the six frames read are 7, 8, 9, 0, 1 and 2, which leaves the cursor at 3.
    std::vector<AudioVoice> looping = {Voice(clip, 7.0, 1.0f, 1.0f, true)};
    std::vector<float> wrapped(2 * 6, 0.0f);
    MixVoices(wrapped.data(), 6, looping);
    EXPECT_FALSE(looping[0].finished);
    EXPECT_DOUBLE_EQ(looping[0].position, 3.0);
    EXPECT_NEAR(wrapped[2 * 5], 0.5f, 1e-6);
}

TEST(VoiceMixer, NewFramesKeepTheMixersCursorUnlessTheSourceJumped)
{
    auto clip = ConstantClip(1.0f, 0.0f);
    const double n = static_cast<double>(clip->frameCount());
    struct Case {
        const char* name;
        double game, mixer;
        bool loop;
        std::uint32_t seek;
        double expected;
    };
    // The limit is 4800 frames. A drift of 100 keeps the mixer's cursor, while 29000 apart takes
    // the game's. A changed seek number takes the game's even at a small distance. In the looping
    // case n - 50 and 50 are only 100 frames apart across the loop's end, so the mixer's cursor
    // stays.
    for (const Case& c : {Case{"drift", 1000, 1100, false, 0, 1100}, Case{"farApart", 1000, 30000, false, 0, 1000},
                          Case{"jumped", 1000, 1100, false, 1, 1000}, Case{"wrapped", n - 50, 50, true, 0, 50}}) {
        std::vector<AudioVoice> playing = {Voice(clip, c.mixer, 1.0f, 1.0f, c.loop)};
        std::vector<AudioVoice> incoming = {Voice(clip, c.game, 1.0f, 1.0f, c.loop)};
        incoming[0].seek = c.seek;
        CarryCursors(incoming, playing, 4800.0);
        EXPECT_DOUBLE_EQ(incoming[0].position, c.expected) << c.name;
    }
}

TEST(SdlAudioDevice, OpensTheDefaultOutputAndReopensWithAnotherBufferSize)
{
    // SDL's silent driver: the test never reaches real hardware.
    AudioDriverOverride driver("dummy");
    GameError error;
    auto device = SdlAudioDevice::Open(512, error);
    // A machine where even the silent driver does not open skips the test instead of failing it.
    if (!device) GTEST_SKIP() << error.FullText();
    EXPECT_EQ(device->bufferSize(), 512);
    EXPECT_EQ(device->sampleRate(), AudioClip::kOutputRate);
    // A looping voice has no end to reach, so it is still playing when the device is reopened.
    std::vector<AudioVoice> voices = {Voice(ConstantClip(0.1f, 0.2f), 0.0, 1.0f, 1.0f, true)};
    device->Submit(voices);
    // False means that no error came back; the new size below confirms it.
    EXPECT_FALSE(device->Reopen(256));
    EXPECT_EQ(device->bufferSize(), 256);
    device->Submit(voices);
}

TEST(AudioDevice, AHeadlessRunOrAnOutputThatDoesNotOpenGetsTheNullDevice)
{
    LogCapture log;
    // A headless run asks for the null device, so getting it is no reason for a warning.
    EXPECT_TRUE(CreateAudioDevice(true)->isNull());
    EXPECT_FALSE(log.Contains("No sound output"));
    // SDL knows no driver of this name, so opening fails. The null device that steps in still
    // reports the size asked for.
    AudioDriverOverride driver("no-such-driver");
    auto device = CreateAudioDevice(false, 2048);
    EXPECT_TRUE(device->isNull());
    EXPECT_EQ(device->bufferSize(), 2048);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No sound output"));
}

TEST_F(AudioConfigurationTest, ResetTakesPowerOfTwoBufferSizesAndRefusesTheRest)
{
    EXPECT_EQ(AudioSettings::outputBufferSize(), 1024) << "the null device's size";
    EXPECT_EQ(AudioSettings::GetConfiguration().sampleRate, 48000);
    struct Case {
        int rate, size;
        bool accepted;
        int after;
    };
    // The cases run in order on one system, and a refusal keeps the last accepted size, so 2048
    // stays until 256 is taken. 1000 is no power of two, 32 and 16384 are powers of two but out of
    // range, and 44100 is not the output rate.
    for (const Case& c : {Case{48000, 2048, true, 2048}, Case{48000, 1000, false, 2048}, Case{48000, 32, false, 2048},
                          Case{48000, 16384, false, 2048}, Case{44100, 512, false, 2048}, Case{48000, 256, true, 256}}) {
        AudioConfiguration config;
        config.sampleRate = c.rate;
        config.dspBufferSize = c.size;
        EXPECT_EQ(AudioSettings::Reset(config), c.accepted) << c.rate << " Hz, " << c.size;
        EXPECT_EQ(AudioSettings::outputBufferSize(), c.after) << c.size;
    }
    EXPECT_EQ(log.Count("AudioSettings.Reset refused"), 4);
}

TEST(AudioSettings, WithoutAnAudioSystemGiveTheDefaultsAndRefuseReset)
{
    LogCapture log;
    // A system left over from another test would answer in place of the defaults, so the test
    // stops here if there is one.
    ASSERT_EQ(AudioSystem::Current(), nullptr);
    EXPECT_EQ(AudioSettings::outputBufferSize(), 1024);
    EXPECT_FALSE(AudioSettings::Reset(AudioConfiguration{}));
    EXPECT_TRUE(log.Contains("there is no audio system"));
}
