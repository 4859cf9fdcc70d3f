#pragma once

// The sound of one engine run. Created by the app (or a test) after the engine and before the
// first scene loads, destroyed before the engine; while it lives it is AudioSystem::Current(),
// which AudioSource, AudioListener, AudioSettings and AudioMixer::Find reach it through.
//
// Once per frame, in the engine's camera-brain phase (after Update, routines, timelines and
// LateUpdate; before render), Step() advances every playing source by the frame's unscaled step x
// its pitch, so sound keeps going at time scale 0 as it does in real time; ends non-looping
// sources at their clip's end; counts delays down; moves mixer snapshot transitions on; and hands
// the device a fresh list of voices with gain = source volume x group volume x listener volume.
// The mixers it loads live as long as it does.

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class AudioSource;
class SceneRuntime;
class MixerAsset;

// The output configuration: the rate is fixed at 48 kHz; the buffer size is frames per callback.
struct AudioConfiguration {
    int sampleRate = AudioClip::kOutputRate;
    int dspBufferSize = AudioDevice::kDefaultBufferSize;
};

class AudioSystem {
public:
    // Buffer sizes Reset accepts: powers of two in this range.
    static constexpr int kMinBufferSize = 64;
    static constexpr int kMaxBufferSize = 8192;

    // A null device when none is given.
    explicit AudioSystem(SceneRuntime& runtime, std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The newest live audio system, or null.
    static AudioSystem* Current();

    // The per-frame work (the phase hook calls it).
    void Step();
    AudioDevice& device() { return *device_; }
    // Sources followed now (playing, waiting or paused since the last step).
    int trackedCount() const { return static_cast<int>(tracked_.size()); }

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }

    AudioConfiguration configuration() const;
    int outputBufferSize() const { return device_->bufferSize(); }
    // Reopens the output with the configuration's buffer size. Refused (false, warning on "Audio")
    // for another sample rate or a buffer size that is not a power of two in 64..8192. An output
    // that does not reopen is replaced by the null device (warning). Playing sources go on.
    bool Reset(const AudioConfiguration& configuration);

    // The mixer of a mixer file, loaded once per file. A bad file gives a mixer with only "Master"
    // and a warning on "Audio". Null for an empty reference.
    AudioMixer* Mixer(const MixerAsset& asset);
    // The same for a content path ("mixers/Game.json"); null (warning) for a path that does not
    // name a content file.
    AudioMixer* Mixer(const std::string& contentPath);
    // Takes a mixer made in code; returns it.
    AudioMixer* AddMixer(std::unique_ptr<AudioMixer> mixer);
    // The group an outputGroup text names: "<mixer file>#<group>", or a group name or path searched
    // in the loaded mixers in load order. Null for empty text or no such group.
    AudioMixerGroup* FindGroup(std::string_view outputGroup);

    // Follows a source from now on (AudioSource calls it when it starts).
    void Track(AudioSource* source);
    // The sources followed now that play or wait out a delay, in the order they were first followed.
    std::vector<AudioSource*> PlayingSources() const;
    // What a source is heard at: its volume x its group's volume x the listener's; 0 when muted.
    float HeardGain(const AudioSource& source);

private:
    // key: the file on disk, or "?<content path>" for a path that names no file.
    AudioMixer* LoadMixer(const std::string& key, const std::string& contentPath);
    float GroupGain(const AudioSource& source);

    SceneRuntime& runtime_;
    std::unique_ptr<AudioDevice> device_;
    std::uint64_t serial_;
    AudioSystem* previous_;
    Subscription hook_;
    std::vector<Handle<AudioSource>> tracked_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    struct LoadedMixer {
        std::string fullPath; // empty for one made in code
        std::unique_ptr<AudioMixer> mixer;
    };
    std::vector<LoadedMixer> mixers_;
    // outputGroup texts already warned about, so a bad one warns once.
    std::set<std::string, std::less<>> unknownGroups_;
};

// The output configuration through the current audio system; the defaults without one.
namespace AudioSettings {
AudioConfiguration GetConfiguration();
// False (warning) when refused or when there is no audio system.
bool Reset(const AudioConfiguration& configuration);
// Frames per output buffer: 1024 on the null device until reset.
int outputBufferSize();
} // namespace AudioSettings
