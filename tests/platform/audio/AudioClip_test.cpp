/*
 * WAV bytes are built in memory, written to a test folder and loaded as clips, whose source format
 * and converted samples are then compared with what went in. Load goes through a cache that
 * outlives a single test, so the tests clear it between cases and at their end. Two kinds of
 * failure are kept apart: Load answers a bad file with an empty clip and one warning, while
 * FromWav answers bad bytes with null and a reason.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioTestSupport.h"
#include "platform/content/AssetRef.h"

#include <algorithm>
#include <cmath>

namespace {

class AudioClipTest : public ::testing::Test {
protected:
    // The cache is static, so without this a clip or a remembered failure could reach the next
    // test.
    ~AudioClipTest() override { AudioClip::ClearCache(); }
    TestFolder folder;
    LogCapture log;
};

} // namespace

TEST_F(AudioClipTest, WavFilesKeepTheirFormatAndConvertToFloatStereoAt48k)
{
    struct Case {
        int rate, channels, bits, frames;
        float value;
    };
    // The cases vary rate, channel count and sample width, and the last one is a valid file with
    // no frames at all, which has to load without a warning.
    for (const Case& c : {Case{22050, 1, 16, 11025, 0.5f}, Case{8000, 2, 8, 8000, -0.5f}, Case{48000, 2, 32, 4800, 0.25f},
                          Case{44100, 1, 16, 0, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch, " + std::to_string(c.bits) + " bit");
        folder.Write("clip.wav", WavBytes(c.rate, c.channels, c.bits, c.frames, c.value));
        // Each case rewrites the same path. Emptying the cache makes sure that the clip comes from
        // the new bytes.
        AudioClip::ClearCache();
        auto clip = AudioClip::Load(folder.File("clip.wav"));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "clip");
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->samples(), c.frames);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / c.rate);
        EXPECT_EQ(clip->empty(), c.frames == 0);
        // 11025 frames at 22050 Hz become 11025 * 48000 / 22050 = 24000. The 64 frames of slack
        // allow for what a resampler adds or holds back at the ends.
        const double expectedFrames = static_cast<double>(c.frames) * AudioClip::kOutputRate / c.rate;
        EXPECT_NEAR(static_cast<double>(clip->frameCount()), expectedFrames, 64.0);
        // The case without frames has no middle sample to read.
        if (clip->frameCount() > 0) {
            // Away from the edges, where resampling filters ramp in and out.
            const std::size_t mid = clip->frameCount() / 2 * AudioClip::kOutputChannels;
            EXPECT_NEAR(clip->data()[mid], c.value, 0.02f) << "left";
            EXPECT_NEAR(clip->data()[mid + 1], c.value, 0.02f) << "right (a mono file plays on both)";
        }
    }
    EXPECT_FALSE(log.Contains("Could not load"));
}

TEST_F(AudioClipTest, BadFilesGiveAnEmptyClipAndOneWarning)
{
    std::string header = WavBytes(44100, 1, 16, 100, 0.1f);
    std::string noChannels = header;
    // The count is a 16-bit number with its low byte first. It was 1, so clearing this byte makes
    // the whole count 0.
    noChannels[22] = 0; // channel count
    // The cut after 30 bytes falls inside the "fmt " chunk, so the reader runs out of data before
    // the format is complete.
    const std::pair<const char*, std::string> cases[] = {
        {"empty.wav", ""},
        {"text.wav", "this is not a sound"},
        {"cut.wav", header.substr(0, 30)},
        {"nochannels.wav", noChannels},
    };
    for (const auto& [name, bytes] : cases) {
        folder.Write(name, bytes);
        const std::string path = folder.File(name);
        auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_TRUE(clip->empty()) << name;
        EXPECT_EQ(clip->length(), 0.0f) << name;
        // The second load has to find the remembered failure, or the path would be in the log
        // twice.
        AudioClip::Load(path);
        EXPECT_EQ(log.Count(path), 1) << name << ": warns once, not at every use";
    }
    auto missing = AudioClip::Load(folder.File("missing.wav"));
    AudioClip::Load(folder.File("missing.wav"));
    EXPECT_TRUE(missing->empty());
    EXPECT_EQ(log.Count("missing.wav"), 1);
    for (const LogLine& line : log.lines()) {
        EXPECT_EQ(line.filter, "Audio");
        EXPECT_EQ(line.level, LogLevel::Warning);
    }
}

TEST_F(AudioClipTest, TheCacheGivesOneClipPerFileUntilTheFileChanges)
{
    folder.Write("step.wav", WavBytes(48000, 1, 16, 4800, 0.5f));
    AudioClipAsset asset;
    // Set returns an error, so false means that the path was accepted.
    ASSERT_FALSE(asset.Set("step.wav", folder.path()));
    auto first = AudioClip::Load(asset);
    // The asset and the full path name the same file and have to lead to the same cache entry, so
    // the pointers are equal.
    EXPECT_EQ(AudioClip::Load(folder.File("step.wav")), first);
    // An asset that names nothing gives null, unlike a named file that is missing, which gives an
    // empty clip.
    EXPECT_EQ(AudioClip::Load(AudioClipAsset()), nullptr);

    // The new file holds 9600 frames, 0.2 s at 48000 Hz, so its length tells it from the first one
    // with 0.1 s.
    folder.Write("step.wav", WavBytes(48000, 1, 16, 9600, 0.5f));
    auto second = AudioClip::Load(asset);
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(second->length(), 0.2f);
    EXPECT_FLOAT_EQ(first->length(), 0.1f) << "a clip in use stays as it was";
}

TEST_F(AudioClipTest, ClipsMadeInCodeHaveTheirLengthAndLevel)
{
    // 0.25 s at 44100 Hz are 11025 samples. samples() counts at the clip's own rate, not at the
    // output rate.
    auto tone = AudioClip::Tone("beep", 0.25f, 440.0f, 0.5f, 44100, 1);
    EXPECT_EQ(tone->samples(), 11025);
    EXPECT_FLOAT_EQ(tone->length(), 0.25f);
    float peak = 0.0f;
    // The wave swings to both sides of zero, so the peak is taken from absolute values. Sampling
    // and conversion may miss the exact top, hence the tolerance.
    for (float v : tone->data()) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.5f, 0.02f);

    auto silence = AudioClip::Silence("quiet", 2.0f);
    EXPECT_FLOAT_EQ(silence->length(), 2.0f);
    // 2 s at 48000 Hz are 96000 frames. A frame holds one sample for each output channel, so
    // data() is longer than this count.
    EXPECT_EQ(silence->frameCount(), 96000u);
    EXPECT_TRUE(std::all_of(silence->data().begin(), silence->data().end(), [](float v) { return v == 0.0f; }));

    // A negative length, a rate of 10 Hz, no channels and a length of 1e9 s are refused. The
    // answer is an empty clip and not null, so its name can still be read.
    for (auto bad : {AudioClip::Tone("a", -1.0f, 440.0f), AudioClip::Tone("b", 1.0f, 440.0f, 0.5f, 10),
                     AudioClip::Silence("c", 1.0f, 48000, 0), AudioClip::Silence("d", 1e9f)})
        EXPECT_TRUE(bad->empty()) << bad->name();
}

namespace {

// Headers whose claims the file does not hold are refused before the WAV reader allocates them.
TEST(AudioClipHeaders, ClaimsPastTheFileAreRefusedWithTheReason)
{
    const std::string good = WavBytes(44100, 1, 16, 100, 0.1f);
    // Writes v over four bytes with the lowest first, the order RIFF uses: 201 becomes c9 00 00
    // 00. The bytes are taken by value, so good stays intact for the other cases.
    auto patched = [&](std::size_t at, std::uint32_t v, std::string bytes) {
        for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
        return bytes;
    };
    // The same for a 16-bit field: 4096 is 0x1000 and becomes 00 10.
    auto patched16 = [&](std::size_t at, std::uint16_t v) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(v & 0xff);
        bytes[at + 1] = static_cast<char>(v >> 8);
        return bytes;
    };
    // Offsets in this header: 16 is the size of "fmt ", 22 the channels, 24 the rate, 32 the block
    // size, 34 the bits and 40 the size of "data". 100 mono frames of 16 bits take 200 bytes, so a
    // claim of 201 is one too many. The case with zero bytes in its text passes its length of 12,
    // or the string would end at the first of them.
    const std::pair<std::string, const char*> cases[] = {
        // 36 bytes of header and a data chunk that claims 3.1 GB.
        {patched(40, 3'100'000'000u, good.substr(0, 44)), "the \"data\" chunk claims 3100000000 bytes, but the file has 0"},
        {patched(40, 201, good), "the \"data\" chunk claims 201 bytes, but the file has 200"},
        {patched(16, 0xffffffffu, good), "the \"fmt \" chunk claims 4294967295 bytes"},
        {patched(24, 5, good), "a sample rate outside 1000..384000 Hz"},
        {patched16(22, 9), "a channel count outside 1..8"},
        {patched16(32, 0), "a block size of 0"},
        {patched16(34, 4096), "4096 bits a sample"},
        {good.substr(0, 36), "no \"data\" chunk"},
        {std::string("RIFF\x04\0\0\0WAVE", 12), "no \"fmt \" chunk"},
        {"MThd and more", "not a RIFF WAVE file"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        // A fresh error for each case, so a reason left from the case before cannot satisfy the
        // search.
        GameError error;
        EXPECT_EQ(AudioClip::FromWav("bad", bytes.data(), bytes.size(), error), nullptr);
        EXPECT_NE(error.FullText().find(reason), std::string::npos) << error.FullText();
    }
    // The unpatched bytes have to pass, which shows that the refusals come from the patches and
    // not from the base file.
    GameError error;
    EXPECT_NE(AudioClip::FromWav("good", good.data(), good.size(), error), nullptr) << error.FullText();
}

} // namespace
