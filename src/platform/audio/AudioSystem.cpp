/*
 * Turns the state of the scene's audio sources into one list of voices per frame for the output
 * device. A source enters through Track and is held by handle; Step, run from a phase hook,
 * advances it, drops it once stopped or paused, and otherwise asks it for a voice at its mixer
 * group's gain. FindGroup resolves group names and may load a mixer on first use. Systems form a
 * stack through previous_, and the AudioSettings functions act on the top one.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/AssetRef.h"
#include "platform/content/ContentRoot.h"
#include "platform/log/Console.h"
#include "platform/scene/SceneRuntime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

namespace {

AudioSystem* g_current = nullptr;

std::uint64_t NextSerial()
{
    // Counting starts at 1, so no system gets serial 0, the value a source holds while nothing
    // follows it.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

// A power of two has a single bit set, so n & (n - 1) leaves nothing: 64 & 63 is 0, while 96 & 95
// is 64.
bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

} // namespace

AudioSystem::AudioSystem(SceneRuntime& runtime, std::unique_ptr<AudioDevice> device)
    : runtime_(runtime), device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()),
      serial_(NextSerial()), previous_(g_current)
{
    g_current = this;
    hook_ = runtime_.AddPhaseHook(FramePhase::CameraBrain, [this] { Step(); });
}

AudioSystem::~AudioSystem()
{
    // The hook's lambda holds this, so it goes first: no Step can then run on a system that is
    // being torn down.
    hook_.Reset();
    // The device closes (and its thread stops) before the mixers and clips it may still read.
    device_.reset();
    if (g_current == this) g_current = previous_;
}

AudioSystem* AudioSystem::Current() { return g_current; }

void AudioSystem::SetListenerVolume(float volume)
{
    listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Track(AudioSource* source)
{
    // The mark on the source saves searching tracked_ and keeps it from being listed twice. A mark
    // left by another system differs from serial_, so this one still takes the source on.
    if (!source || source->trackedBy_ == serial_) return;
    source->trackedBy_ = serial_;
    tracked_.emplace_back(source);
}

std::vector<AudioSource*> AudioSystem::PlayingSources() const
{
    std::vector<AudioSource*> out;
    for (const Handle<AudioSource>& handle : tracked_)
        if (AudioSource* source = handle.Get(); source && source->isPlaying()) out.push_back(source);
    return out;
}

float AudioSystem::HeardGain(const AudioSource& source)
{
    if (source.mute) return 0.0f;
    const float v = std::isnan(source.volume) ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
    return v * GroupGain(source) * listenerVolume_;
}

void AudioSystem::Step()
{
    const float step = runtime_.time().unscaledDeltaTime;
    // Mixers move before the voices are built, so the gains read below belong to this frame. A
    // paused listener does not hold them.
    for (auto& m : mixers_) m.mixer->Update(step);

    std::vector<AudioVoice> voices;
    std::vector<Handle<AudioSource>> kept;
    kept.reserve(tracked_.size());
    for (auto& handle : tracked_) {
        AudioSource* source = handle.Get();
        if (!source) continue;
        // A paused listener freezes positions and yields no voices, but playing sources stay in
        // the list and go on from the same place afterwards.
        if (!listenerPaused_) source->Advance(step);
        if (source->state_ == AudioSource::State::Stopped || source->state_ == AudioSource::State::Paused) {
            // Clearing the mark lets a later Track add the source again; otherwise its early
            // return would leave a restarted source out of the list.
            source->trackedBy_ = 0;
            continue;
        }
        kept.push_back(handle);
        AudioVoice voice;
        if (!listenerPaused_ && source->MakeVoice(GroupGain(*source), listenerVolume_, voice))
            voices.push_back(std::move(voice));
    }
    tracked_.swap(kept);
    device_->Submit(std::move(voices));
}

float AudioSystem::GroupGain(const AudioSource& source)
{
    if (source.outputGroup.empty()) return 1.0f;
    if (const AudioMixerGroup* group = FindGroup(source.outputGroup)) return group->effectiveVolume();
    // insert reports true only for a new text. The lookup above still runs on each call, so a
    // group loaded later is found.
    if (unknownGroups_.insert(source.outputGroup).second)
        Console::LogWarning("Audio", "No mixer group '" + source.outputGroup + "' for the audio source on " +
                                         source.gameObject()->Path() + "; it plays straight to the output");
    return 1.0f;
}

AudioConfiguration AudioSystem::configuration() const
{
    AudioConfiguration c;
    c.sampleRate = device_->sampleRate();
    c.dspBufferSize = device_->bufferSize();
    return c;
}

bool AudioSystem::Reset(const AudioConfiguration& configuration)
{
    if (configuration.sampleRate != AudioClip::kOutputRate) {
        Console::LogWarning("Audio", "AudioSettings.Reset refused: the sample rate is fixed at 48000 Hz, got " +
                                         std::to_string(configuration.sampleRate));
        return false;
    }
    const int size = configuration.dspBufferSize;
    if (!IsPowerOfTwo(size) || size < kMinBufferSize || size > kMaxBufferSize) {
        Console::LogWarning("Audio", "AudioSettings.Reset refused: the buffer size must be a power of two from 64 to "
                                     "8192 frames, got " + std::to_string(size));
        return false;
    }
    if (size == device_->bufferSize()) return true;
    // A GameError tests true on failure. The fallback keeps the requested size and still counts as
    // success, so the caller gets true.
    if (GameError e = device_->Reopen(size)) {
        Console::LogWarning("Audio", "The sound output did not reopen (" + e.FullText() + "); playing silently");
        device_ = std::make_unique<NullAudioDevice>(size);
    }
    return true;
}

AudioMixer* AudioSystem::LoadMixer(const std::string& key, const std::string& contentPath)
{
    for (auto& m : mixers_)
        if (!m.fullPath.empty() && m.fullPath == key) return m.mixer.get();
    GameError error;
    std::unique_ptr<AudioMixer> mixer;
    if (std::filesystem::is_regular_file(key)) mixer = AudioMixer::LoadFile(key, contentPath, error);
    else error = GameError(contentPath + ": no such mixer file", ErrorCode::NotFound);
    if (!mixer) {
        Console::LogWarning("Audio", "Could not load mixer " + error.FullText() + "; using one with only \"Master\"");
        mixer = AudioMixer::MasterOnly(std::filesystem::path(contentPath).stem().string());
    }
    mixer->SetContentPath(contentPath);
    // The Master-only fallback is stored under the key too, so a bad file is neither read nor
    // warned about again.
    mixers_.push_back({key, std::move(mixer)});
    return mixers_.back().mixer.get();
}

AudioMixer* AudioSystem::Mixer(const MixerAsset& asset)
{
    if (asset.empty()) return nullptr;
    return LoadMixer(asset.fullPath(), asset.path());
}

AudioMixer* AudioSystem::Mixer(const std::string& contentPath)
{
    if (contentPath.empty()) return nullptr;
    // Sources name their group's mixer every frame; a loaded one is found without the file system.
    for (auto& m : mixers_)
        if (!m.fullPath.empty() && m.mixer->contentPath() == contentPath) return m.mixer.get();
    std::string full;
    // A path that names no content file is remembered under the path itself, so it warns once.
    if (ResolveContentFile(ContentRoot::Get(), contentPath, full)) full = "?" + contentPath;
    return LoadMixer(full, contentPath);
}

AudioMixer* AudioSystem::AddMixer(std::unique_ptr<AudioMixer> mixer)
{
    if (!mixer) return nullptr;
    mixers_.push_back({"", std::move(mixer)});
    return mixers_.back().mixer.get();
}

AudioMixerGroup* AudioSystem::FindGroup(std::string_view outputGroup)
{
    if (outputGroup.empty()) return nullptr;
    // "mixers/Game.json#Footsteps" splits at the first '#' into the mixer path and the group
    // "Footsteps". Only that mixer is searched, and it is loaded if need be.
    if (const auto hash = outputGroup.find('#'); hash != std::string_view::npos) {
        AudioMixer* mixer = Mixer(std::string(outputGroup.substr(0, hash)));
        return mixer ? mixer->FindGroup(outputGroup.substr(hash + 1)) : nullptr;
    }
    // When two mixers hold a group of the same name, the one loaded first wins.
    for (auto& m : mixers_)
        if (AudioMixerGroup* g = m.mixer->FindGroup(outputGroup)) return g;
    return nullptr;
}

namespace AudioSettings {

AudioConfiguration GetConfiguration()
{
    const AudioSystem* system = AudioSystem::Current();
    return system ? system->configuration() : AudioConfiguration{};
}

bool Reset(const AudioConfiguration& configuration)
{
    AudioSystem* system = AudioSystem::Current();
    if (!system) {
        Console::LogWarning("Audio", "AudioSettings.Reset: there is no audio system");
        return false;
    }
    return system->Reset(configuration);
}

int outputBufferSize()
{
    const AudioSystem* system = AudioSystem::Current();
    return system ? system->outputBufferSize() : AudioDevice::kDefaultBufferSize;
}

} // namespace AudioSettings
