/*
 * Turns WAV bytes or a computed tone into float stereo at the output rate and keeps file clips in
 * a process-wide cache. A file goes from Load through LoadUncached and FromWav, where its chunks
 * are checked before SDL parses them, and ends in Convert. Tone and Silence build samples in
 * memory and join the same path at Convert. Errors travel up as a null clip with a GameError,
 * until LoadUncached or Tone replaces the null with an empty clip.
 */
#include "platform/audio/AudioClip.h"

#include "platform/content/AssetRef.h"
#include "platform/io/FileStore.h"
#include "platform/log/Console.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>

namespace {

// One cached file. The stamp and size together stand for the file's version; when either differs
// from the file on disk, Load reads it again.
struct CacheEntry {
    std::filesystem::file_time_type stamp;
    std::uintmax_t size = 0;
    std::shared_ptr<const AudioClip> clip;
};

// Built on first use, so it does not depend on the order in which other static objects are set up.
// There is no lock, hence the main-thread rule.
std::map<std::string, CacheEntry>& Cache()
{
    static std::map<std::string, CacheEntry> cache;
    return cache;
}

// The clip's name: "sounds/door.wav" gives "door".
std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Silence fed after a resampled sound, in source frames (more than SDL's resampler holds back).
constexpr std::size_t kResamplerTailFrames = 1024;

// SDL keeps the bits per sample in the format value itself: 16-bit formats give 2, 32-bit float
// gives 4.
int BytesPerSample(SDL_AudioFormat format) { return SDL_AUDIO_BITSIZE(format) / 8; }

// Source formats worth taking: anything SDL reads, within sane bounds.
const char* CheckFormat(int frequency, int channels)
{
    // The texts are sentence ends: callers put "the header claims" or "the sound has" in front.
    // Null means the format is accepted.
    if (frequency < 1000 || frequency > 384000) return "a sample rate outside 1000..384000 Hz";
    if (channels < 1 || channels > 8) return "a channel count outside 1..8";
    return nullptr;
}

// Built byte by byte, so it works at any alignment and on any host byte order: 44 AC 00 00 (hex)
// gives 44100. The casts come before the shifts, so a high top byte does not overflow a signed
// int.
std::uint32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Walks the RIFF chunks far enough to know the file holds what its header claims, before the
// WAV reader allocates what the header says: a "fmt " chunk with sane fields and a "data" chunk,
// neither claiming more bytes than the file has. Empty when it may be read; else the problem.
std::string CheckWavHeader(const std::uint8_t* bytes, std::size_t size)
{
    // The size test comes first, so the two comparisons stay within the bytes.
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return "not a RIFF WAVE file";
    bool haveFormat = false;
    bool haveData = false;
    // Every chunk is checked, the ones after the data too: the reader reads some of those as well.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint8_t* chunk = bytes + at;
        const std::uint64_t length = Le32(chunk + 4);
        // Cannot wrap below 0, because the loop condition leaves room for the 8-byte chunk header.
        const std::uint64_t left = size - at - 8;
        const std::string id(reinterpret_cast<const char*>(chunk), 4);
        if (length > left)
            return "the \"" + id + "\" chunk claims " + std::to_string(length) + " bytes, but the file has " +
                   std::to_string(left) + " after its header";
        if (id == "fmt ") {
            // The fields read below end 24 bytes into the chunk: 8 of header and these 16.
            if (length < 16) return "the \"fmt \" chunk is shorter than 16 bytes";
            const int channels = Le16(chunk + 10);
            const std::uint32_t rate = Le32(chunk + 12);
            const int blockAlign = Le16(chunk + 20);
            const int bits = Le16(chunk + 22);
            // The rate is capped before the cast so that a huge value fits an int; the cap is
            // still far above 384000, so it is refused all the same.
            if (const char* problem = CheckFormat(static_cast<int>(std::min<std::uint32_t>(rate, 1u << 30)), channels))
                return std::string("the header claims ") + problem;
            if (blockAlign == 0) return "the header claims a block size of 0";
            if (bits > 64) return "the header claims " + std::to_string(bits) + " bits a sample (at most 64)";
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return "the \"data\" chunk comes before the \"fmt \" chunk";
            haveData = true;
        }
        // RIFF pads a chunk of odd length to an even one: a length of 5 moves on by 8 + 5 + 1 =
        // 14. If the pad byte is absent at the end of the file, the position passes the end by one
        // and the loop stops.
        at += 8 + static_cast<std::size_t>(length) + (length & 1);
    }
    if (!haveFormat) return "no \"fmt \" chunk";
    return haveData ? "" : "no \"data\" chunk";
}

// Does not return null: a failed read or conversion is logged and gives an empty clip, which Load
// caches like a good one.
std::shared_ptr<const AudioClip> LoadUncached(const std::string& fullPath)
{
    std::vector<std::uint8_t> bytes;
    GameError error = FileStore::ReadBytes(fullPath, bytes, AudioClip::kMaxFileBytes);
    std::shared_ptr<const AudioClip> clip;
    if (!error) clip = AudioClip::FromWav(StemOf(fullPath), bytes.data(), bytes.size(), error);
    if (!clip) {
        Console::LogWarning("Audio", "Could not load audio clip " + fullPath + ": " + error.FullText());
        clip = std::make_shared<AudioClip>(StemOf(fullPath));
    }
    return clip;
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& fullPath)
{
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(fullPath, ec);
    // Not asked for when the time stamp already failed. A failure here sets ec too, so both count
    // as a missing file below.
    const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(fullPath, ec);
    auto& cache = Cache();
    auto it = cache.find(fullPath);
    // A missing file keeps its first (empty) result, so it warns once rather than every frame.
    if (it != cache.end() && (ec || (it->second.stamp == stamp && it->second.size == size))) return it->second.clip;
    // A missing file is stored with a default stamp, so it is read once it appears with a
    // different stamp or size. A file that disappears after a good load keeps its cached clip.
    CacheEntry entry{ec ? std::filesystem::file_time_type{} : stamp, size, LoadUncached(fullPath)};
    // Copied out before the entry is moved into the map, which would leave its pointer empty.
    auto clip = entry.clip;
    cache[fullPath] = std::move(entry);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const AudioClipAsset& asset)
{
    if (asset.empty()) return nullptr;
    return Load(asset.fullPath());
}

void AudioClip::ClearCache() { Cache().clear(); }

int AudioClip::ReleaseUnused()
{
    // A count of 1 means that the cache holds the last reference. A clip that another thread lets
    // go of during the sweep may stay until the next call.
    return static_cast<int>(std::erase_if(Cache(), [](const auto& entry) { return entry.second.clip.use_count() == 1; }));
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, const void* bytes, std::size_t size,
                                                    GameError& error)
{
    // This limit also lets the size fit the int that SDL takes further down: 256 MB is 268,435,456
    // bytes.
    if (size > kMaxFileBytes) {
        error = GameError("the file is larger than 256 MB", ErrorCode::TooLarge);
        return nullptr;
    }
    if (std::string problem = CheckWavHeader(static_cast<const std::uint8_t*>(bytes), size); !problem.empty()) {
        error = GameError("not a readable WAV file (" + problem + ")", ErrorCode::Malformed);
        return nullptr;
    }
    // SDL reads straight from the caller's bytes without copying them, so they must stay valid
    // until the load below is done.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) {
        error = GameError(std::string("cannot read the bytes: ") + SDL_GetError(), ErrorCode::ReadFailed);
        return nullptr;
    }
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands rw over to SDL, which closes it on failure too; closing it here would free it
    // twice.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
        error = GameError(std::string("not a readable WAV file (") + SDL_GetError() + ")", ErrorCode::Malformed);
        return nullptr;
    }
    auto clip = Convert(std::move(name), wav.format, wav.channels, wav.freq, buffer, length, error);
    // Convert has copied what it needs into the clip by now, so the buffer can go whether or not
    // it succeeded.
    SDL_FreeWAV(buffer);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Convert(std::string name, int sdlFormat, int channels, int frequency,
                                                    const void* samples, std::size_t bytes, GameError& error)
{
    const auto format = static_cast<SDL_AudioFormat>(sdlFormat);
    if (const char* problem = CheckFormat(frequency, channels)) {
        error = GameError(std::string("the sound has ") + problem, ErrorCode::Malformed);
        return nullptr;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(BytesPerSample(format)) * static_cast<std::size_t>(channels);
    // Rounds down, so an incomplete frame at the end is dropped: 10 bytes of 16-bit stereo, at 4
    // bytes a frame, make 2 frames.
    const std::size_t frames = frameBytes ? bytes / frameBytes : 0;
    if (static_cast<double>(frames) / frequency > kMaxSeconds) {
        error = GameError("the sound is longer than 20 minutes", ErrorCode::TooLarge);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(name));
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    // Fits an int: 1200 seconds at 384000 Hz are 460,800,000 frames.
    clip->samples_ = static_cast<int>(frames);
    // A sound without frames keeps its frequency and channel count but needs no stream.
    if (frames == 0) return clip;

    // One stream changes sample format, channel count and rate together.
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), frequency, AUDIO_F32SYS,
                                                 kOutputChannels, kOutputRate);
    if (!stream) {
        error = GameError(std::string("cannot convert the sound: ") + SDL_GetError(), ErrorCode::Malformed);
        return nullptr;
    }
    // The stream takes ints; feed it in pieces so long files never overflow one call.
    constexpr std::size_t kPiece = 1u << 20;
    const auto* in = static_cast<const Uint8*>(samples);
    const std::size_t usable = frames * frameBytes;
    bool ok = true;
    for (std::size_t at = 0; ok && at < usable; at += kPiece) {
        const std::size_t n = std::min(kPiece, usable - at);
        ok = SDL_AudioStreamPut(stream, in + at, static_cast<int>(n)) == 0;
    }
    // SDL's resampler keeps its last stretch back as look-ahead even through a flush; silence
    // after the end pushes it out, and the result is cut to the converted length below.
    if (ok && frequency != kOutputRate) {
        // Zero is silence for signed and float samples; unsigned 8-bit samples rest at 0x80, the
        // middle of their range.
        const std::vector<Uint8> tail(kResamplerTailFrames * frameBytes, SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80);
        ok = SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size())) == 0;
    }
    ok = ok && SDL_AudioStreamFlush(stream) == 0;
    // SDL may hold converted data back in stages, so take until it has nothing left.
    std::size_t filled = 0;
    for (int available = ok ? SDL_AudioStreamAvailable(stream) : 0; ok && available > 0;
         available = SDL_AudioStreamAvailable(stream)) {
        // The count is in bytes. The extra float leaves room when it is not a multiple of 4, and
        // the final resize removes what was not filled.
        clip->data_.resize(filled + static_cast<std::size_t>(available) / sizeof(float) + 1);
        const int got = SDL_AudioStreamGet(stream, clip->data_.data() + filled, available);
        ok = got >= 0;
        // Stops on an error, and also on 0, which would otherwise repeat the loop without
        // progress.
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got) / sizeof(float);
    }
    // The length the sound should have at the output rate: 22050 frames at 44100 Hz become 24000.
    // Worked out in double, so the product does not overflow.
    const auto converted = static_cast<std::size_t>(std::llround(static_cast<double>(frames) * kOutputRate / frequency));
    // Cuts off the silence pushed in above, and any half frame.
    clip->data_.resize(std::min(filled / kOutputChannels, converted) * kOutputChannels);
    // The message is fetched before the stream is freed, so that later SDL calls cannot replace
    // it.
    if (!ok) error = GameError(std::string("cannot convert the sound: ") + SDL_GetError(), ErrorCode::Malformed);
    SDL_FreeAudioStream(stream);
    return ok ? clip : nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::Tone(std::string name, float seconds, float hz, float amplitude,
                                                 int frequency, int channels)
{
    // Written as a negation so that a NaN length is refused as well.
    if (CheckFormat(frequency, channels) || !(seconds >= 0.0f) || seconds > kMaxSeconds || !std::isfinite(hz))
        return std::make_shared<AudioClip>(std::move(name));
    const auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * frequency));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    const float a = std::clamp(amplitude, 0.0f, 1.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        // Worked out from the frame index and not summed up, so rounding errors do not build up
        // over a long tone. At 1000 Hz and 48000 frames a second, frame 12 is a quarter turn and
        // gives the full amplitude.
        const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / frequency;
        const auto v = static_cast<float>(a * std::sin(phase));
        for (int c = 0; c < channels; ++c) samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
    }
    GameError error;
    // The name is copied here, not moved, because the fallback below still needs it.
    auto clip = Convert(name, AUDIO_F32SYS, channels, frequency, samples.data(), samples.size() * sizeof(float), error);
    return clip ? clip : std::make_shared<AudioClip>(std::move(name));
}

std::shared_ptr<const AudioClip> AudioClip::Silence(std::string name, float seconds, int frequency, int channels)
{
    // An amplitude of 0 makes the samples 0, while length, frequency and channels go through the
    // same checks as a tone's.
    return Tone(std::move(name), seconds, 0.0f, 0.0f, frequency, channels);
}
