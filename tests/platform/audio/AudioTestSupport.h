#pragma once

// Shared by the audio tests: WAV files written by hand (the 44-byte header), a scratch content
// folder, and a fixture with a fresh engine, an audio system on the null device and a log capture.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentRoot.h"
#include "platform/io/TestFolder.h"
#include "platform/log/Console.h"
#include "platform/scene/LifecycleRecorder.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The bytes of a WAV file: PCM (format 1) for 8 and 16 bits, IEEE float (format 3) for 32 bits.
// frames x channels samples, each the value given (-1..1), written in the file's sample type.
inline std::string WavBytes(int rate, int channels, int bits, int frames, float value)
{
    const int bytesPerSample = bits / 8;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * bytesPerSample);
    std::string out;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(bits == 32 ? 3 : 1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * bytesPerSample));
    u16(static_cast<std::uint16_t>(channels * bytesPerSample));
    u16(static_cast<std::uint16_t>(bits));
    out += "data";
    u32(dataBytes);
    for (int i = 0; i < frames * channels; ++i) {
        if (bits == 8) {
            out.push_back(static_cast<char>(static_cast<std::uint8_t>(128 + value * 127)));
        } else if (bits == 16) {
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767)));
        } else {
            std::uint32_t raw;
            std::memcpy(&raw, &value, 4);
            u32(raw);
        }
    }
    return out;
}

// A constant clip made from WAV bytes, at the output rate.
inline std::shared_ptr<const AudioClip> ConstantClip(float seconds, float value)
{
    const int frames = static_cast<int>(std::lround(seconds * AudioClip::kOutputRate));
    const std::string bytes = WavBytes(AudioClip::kOutputRate, 2, 32, frames, value);
    GameError error;
    return AudioClip::FromWav("constant", bytes.data(), bytes.size(), error);
}

class AudioTest : public EngineTest {
protected:
    AudioTest() { ContentRoot::Set(folder.path()); }
    ~AudioTest() override
    {
        ContentRoot::Set("");
        AudioClip::ClearCache();
    }

    // A source on a new object, not playing on awake, with a silent clip of `seconds`.
    AudioSource* Source(float seconds, const char* name = "Speaker")
    {
        GameObject* o = GameObject::Create(name);
        auto* s = o->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->SetClip(AudioClip::Silence("quiet", seconds));
        return s;
    }
    NullAudioDevice& device() { return static_cast<NullAudioDevice&>(audio.device()); }

    TestFolder folder;
    LogCapture log;
    AudioSystem audio{engine};
};
