#pragma once

// Where the mix goes. The audio system hands the device one list of voices per frame; a device
// with an output mixes them on its own thread. Two devices stand behind this interface: the null
// device (headless runs and tests: nothing is heard, the system still advances every play position
// by the frame step) and the SDL device (the default output). Owned by the audio system.

#include "platform/audio/VoiceMixer.h"
#include "platform/base/GameError.h"

#include <memory>
#include <string>
#include <vector>

class AudioDevice {
public:
    static constexpr int kDefaultBufferSize = 1024;

    virtual ~AudioDevice() = default;

    // "null", or "SDL (<driver>)", for the log.
    virtual std::string name() const = 0;
    virtual bool isNull() const { return false; }
    // Frames per callback buffer.
    virtual int bufferSize() const = 0;
    virtual int sampleRate() const { return AudioClip::kOutputRate; }
    // Opens again with another buffer size. On error the device is closed and only good for
    // being replaced.
    virtual GameError Reopen(int bufferSize) = 0;
    // This frame's voices; the device keeps them until the next call.
    virtual void Submit(std::vector<AudioVoice> voices) = 0;
};

// Hears nothing. Reports 1024 frames per buffer until reopened with another size, and keeps the
// last voices it was given so tests can look at what would have been mixed.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int bufferSize = kDefaultBufferSize) : bufferSize_(bufferSize) {}

    std::string name() const override { return "null"; }
    bool isNull() const override { return true; }
    int bufferSize() const override { return bufferSize_; }
    GameError Reopen(int bufferSize) override
    {
        bufferSize_ = bufferSize;
        return {};
    }
    void Submit(std::vector<AudioVoice> voices) override { voices_ = std::move(voices); }
    const std::vector<AudioVoice>& lastVoices() const { return voices_; }

private:
    int bufferSize_;
    std::vector<AudioVoice> voices_;
};

// The device for a run: the null device when headless, else the default output; when that cannot
// be opened, a warning on the "Audio" filter and the null device.
std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless, int bufferSize = AudioDevice::kDefaultBufferSize);
