#pragma once

// A sound ready to play: read from a WAV file or made in code (a tone, silence). It remembers the
// file's own format (frequency, channels, samples, hence its length in seconds) and keeps its
// sound converted once to the output format, interleaved float stereo at 48 kHz. A clip never
// changes once made; it is shared through std::shared_ptr<const AudioClip> by the sources that
// play it and by the mixing thread, and lives as long as its last user. Clips read from files are
// cached per file for the whole process (main thread only); a file that changed is read again.
// A missing, unreadable or malformed file gives an empty clip and one warning on the "Audio"
// console filter, never a failure of the caller.

#include "platform/base/GameError.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class AudioClipAsset;

class AudioClip {
public:
    static constexpr int kOutputRate = 48000;
    static constexpr int kOutputChannels = 2;
    // Longer sounds are refused (the converted data would not fit in memory comfortably).
    static constexpr float kMaxSeconds = 20.0f * 60.0f;
    static constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;

    // The clip of a WAV file, read and converted once per file version. A bad file gives an empty
    // clip named after the file, with one warning per file version.
    static std::shared_ptr<const AudioClip> Load(const std::string& fullPath);
    // The clip an asset reference names; null for an empty reference.
    static std::shared_ptr<const AudioClip> Load(const AudioClipAsset& asset);
    // Reads WAV bytes; null with error set when SDL cannot read or convert them.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, const void* bytes, std::size_t size,
                                                    GameError& error);
    // A sine tone of `hz` at `amplitude` (0..1), as if recorded at `frequency` with `channels`
    // channels. A bad length, frequency or channel count gives an empty clip.
    static std::shared_ptr<const AudioClip> Tone(std::string name, float seconds, float hz, float amplitude = 0.5f,
                                                 int frequency = kOutputRate, int channels = 1);
    static std::shared_ptr<const AudioClip> Silence(std::string name, float seconds, int frequency = kOutputRate,
                                                    int channels = 1);
    // Forgets every cached file clip (clips still in use stay alive with their users).
    static void ClearCache();
    // Forgets the cached file clips no source (nor anyone else) holds; returns how many went.
    static int ReleaseUnused();

    const std::string& name() const { return name_; }
    // Seconds: samples / frequency; 0 for an empty clip.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f; }
    // The source format: sample frames per second, channels, sample frames per channel.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int samples() const { return samples_; }
    bool empty() const { return samples_ == 0; }
    // The sound in the output format: kOutputChannels interleaved floats per frame at kOutputRate.
    const std::vector<float>& data() const { return data_; }
    std::size_t frameCount() const { return data_.size() / kOutputChannels; }

    // An empty clip with a name (what a bad file gives).
    explicit AudioClip(std::string name) : name_(std::move(name)) {}

private:
    // Converts interleaved source samples of an SDL audio format into the output format.
    static std::shared_ptr<const AudioClip> Convert(std::string name, int sdlFormat, int channels, int frequency,
                                                    const void* samples, std::size_t bytes, GameError& error);

    std::string name_;
    int frequency_ = 0;
    int channels_ = 0;
    int samples_ = 0;
    std::vector<float> data_;
};
