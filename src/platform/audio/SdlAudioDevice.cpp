/*
 * Plays the game's voices through an SDL output device, or silently through a null device when
 * headless or when no output opens. Submit leaves the newest list in pending_ on the main thread;
 * SDL's audio thread enters at Callback, and Mix takes that list over, carries the play cursors
 * across and fills the buffer. The mutex guards the handover, not the mixing.
 */
#include "platform/audio/SdlAudioDevice.h"

#include "platform/log/Console.h"

#include <algorithm>
#include <cstring>

namespace {

// How far the mixer's cursor may run from the game's position before it is put back: the game
// advances by frame steps, the output by its own clock, and the two drift a little.
constexpr double kDriftFrames = AudioClip::kOutputRate * 0.25;

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int bufferSize, GameError& error)
{
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = GameError(std::string("SDL audio does not start: ") + SDL_GetError());
        return nullptr;
    }
    // Set before the output opens, so that if OpenOutput fails, the destructor run by the early
    // return still shuts the subsystem down.
    device->subsystem_ = true;
    if ((error = device->OpenOutput(bufferSize))) return nullptr;
    return device;
}

SdlAudioDevice::~SdlAudioDevice()
{
    Close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::name() const
{
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL (") + (driver ? driver : "no driver") + ")";
}

GameError SdlAudioDevice::OpenOutput(int bufferSize)
{
    SDL_AudioSpec want{};
    want.freq = AudioClip::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kOutputChannels;
    want.samples = static_cast<Uint16>(bufferSize);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our format to the hardware's, so the mixer stays simple.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id_ == 0) return GameError(std::string("no sound output opens: ") + SDL_GetError());
    bufferSize_ = have.samples;
    // SDL opens a device paused; the callback does not run until this call.
    SDL_PauseAudioDevice(id_, 0);
    return {};
}

void SdlAudioDevice::Close()
{
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    id_ = 0;
    // No lock is needed, as SDL_CloseAudioDevice returns only once the callback has ended. With
    // playing_ empty, a reopened output takes its positions from the next submitted list.
    playing_.clear();
}

GameError SdlAudioDevice::Reopen(int bufferSize)
{
    Close();
    return OpenOutput(bufferSize);
}

void SdlAudioDevice::Submit(std::vector<AudioVoice> voices)
{
    std::vector<AudioVoice> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(pending_);
        pending_ = std::move(voices);
        hasPending_ = true;
    }
    // dropped goes out of scope here, on the main thread.
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int length)
{
    // SDL gives the length in bytes. A stereo float frame is 8 bytes, so 8192 bytes make 1024
    // frames.
    static_cast<SdlAudioDevice*>(self)->Mix(reinterpret_cast<float*>(stream),
                                            length / static_cast<int>(sizeof(float) * AudioClip::kOutputChannels));
}

void SdlAudioDevice::Mix(float* out, int frames)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (hasPending_) {
            // Runs before the swap, while playing_ still holds the cursors reached so far. Without
            // a new list, mixing simply goes on from them.
            CarryCursors(pending_, playing_, kDriftFrames);
            playing_.swap(pending_);
            hasPending_ = false;
        }
    }
    // MixVoices adds to what the buffer holds, so it has to start from silence.
    std::fill(out, out + frames * AudioClip::kOutputChannels, 0.0f);
    MixVoices(out, frames, playing_);
    ClampSamples(out, frames * AudioClip::kOutputChannels);
}

std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless, int bufferSize)
{
    if (headless) return std::make_unique<NullAudioDevice>(bufferSize);
    GameError error;
    if (auto device = SdlAudioDevice::Open(bufferSize, error)) {
        Console::Log("Audio", "Sound output: " + device->name() + ", " + std::to_string(device->bufferSize()) +
                                  " frames per buffer");
        return device;
    }
    Console::LogWarning("Audio", "No sound output (" + error.FullText() + "); playing silently");
    return std::make_unique<NullAudioDevice>(bufferSize);
}
