#pragma once

// The default sound output through SDL: float stereo at 48 kHz (SDL converts to whatever the
// hardware takes). SDL's audio thread calls the callback, which mixes the voices last handed over
// by Submit; the two threads share only that list, under a mutex, and the mixing thread keeps its
// own play cursors between frames. Owned by the audio system; closing waits for the callback.

#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <mutex>

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output; null with error when SDL's audio cannot start or no output opens.
    static std::unique_ptr<SdlAudioDevice> Open(int bufferSize, GameError& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string name() const override;
    int bufferSize() const override { return bufferSize_; }
    GameError Reopen(int bufferSize) override;
    void Submit(std::vector<AudioVoice> voices) override;

private:
    SdlAudioDevice() = default;
    GameError OpenOutput(int bufferSize);
    void Close();
    static void Callback(void* self, Uint8* stream, int length);
    void Mix(float* out, int frames);

    bool subsystem_ = false;
    SDL_AudioDeviceID id_ = 0;
    int bufferSize_ = 0;

    std::mutex mutex_;
    // Written by Submit, taken by the callback. The callback leaves the list it drops here, so
    // clips are released on the main thread at the next Submit, not on the audio thread.
    std::vector<AudioVoice> pending_;
    bool hasPending_ = false;
    // The callback's own list.
    std::vector<AudioVoice> playing_;
};
