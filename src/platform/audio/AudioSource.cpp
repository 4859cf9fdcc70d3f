/*
 * Keeps the play state and position of one sound and turns them into a voice for the mix. Starting
 * or resuming registers the source with the current AudioSystem; Advance then counts down any
 * delay, moves the position and stops or wraps it at the clip's end, and MakeVoice describes the
 * result. The seek counter goes up on a start, an UnPause and a SetTime, but not when a loop
 * wraps, and travels with each voice.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"

#include <algorithm>
#include <atomic>
#include <cmath>

HUSH_REGISTER_COMPONENT(AudioSource);

namespace {

constexpr float kMaxPitch = 3.0f;
// Frame steps are floats: 60 steps of 1/60 s may fall a hair short of one second, and a clip
// must still end on the step that reaches its length.
constexpr double kEndSlack = 1e-6;

// Ids start at 1, and the atomic counter keeps them distinct even for sources made on different
// threads.
std::uint64_t NextSourceId()
{
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

float ClampedPitch(float pitch) { return std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, kMaxPitch); }

} // namespace

AudioSource::AudioSource() : id_(NextSourceId()) {}

void AudioSource::Describe(FieldTable<AudioSource>& t)
{
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Field("outputGroup", &AudioSource::outputGroup);
    t.Method("Play", &AudioSource::Play);
    t.Method("PlayDelayed", &AudioSource::PlayDelayed);
    t.Method("Stop", &AudioSource::Stop);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
    t.Validate([](const AudioSource& s, ContentReport& report) {
        // Written as negated ranges so that NaN is reported too.
        if (!(s.volume >= 0.0f && s.volume <= 1.0f)) report.Error("volume", "must lie in 0..1");
        if (!(s.pitch >= 0.0f && s.pitch <= kMaxPitch)) report.Error("pitch", "must lie in 0..3");
        const auto hash = s.outputGroup.find('#');
        if (hash != std::string::npos) {
            const std::string file = s.outputGroup.substr(0, hash);
            if (const std::string problem = CheckContentPath(file); !problem.empty())
                report.Error("outputGroup", "the mixer file '" + file + "': " + problem);
            else if (hash + 1 == s.outputGroup.size())
                report.Error("outputGroup", "names no group after '#'");
        }
    });
}

// An asset reference wins over a clip made in code. The loaded clip is reused until the path
// changes, but a null result does not count as loaded, so the next call tries again.
const std::shared_ptr<const AudioClip>& AudioSource::CurrentClip() const
{
    if (clip.empty()) return made_;
    if (!loaded_ || loadedPath_ != clip.fullPath()) {
        loaded_ = AudioClip::Load(clip.fullPath());
        loadedPath_ = clip.fullPath();
    }
    return loaded_;
}

float AudioSource::clipLength() const
{
    const AudioClip* c = clipData();
    return c ? c->length() : 0.0f;
}

bool AudioSource::StartPlaying(float delay)
{
    if (!isActiveAndEnabled()) {
        Console::LogWarning("Audio", "Can not play a disabled audio source (" + gameObject()->Path() + ")");
        return false;
    }
    const AudioClip* c = clipData();
    if (!c || c->empty()) return false;
    // A stopped source keeps its position, so a SetTime made before Play decides where it starts;
    // any other state starts over from 0.
    if (state_ != State::Stopped) position_ = 0.0;
    delay_ = std::isnan(delay) ? 0.0 : std::max(0.0f, delay);
    state_ = delay_ > 0.0 ? State::Delayed : State::Playing;
    ++seek_;
    Track();
    return true;
}

void AudioSource::Play() { StartPlaying(0.0f); }

void AudioSource::PlayDelayed(float seconds) { StartPlaying(seconds); }

void AudioSource::Stop()
{
    state_ = State::Stopped;
    position_ = 0.0;
    delay_ = 0.0;
}

void AudioSource::Pause()
{
    if (!isPlaying()) return;
    // Saved so that UnPause returns to this state rather than always to Playing.
    pausedFrom_ = state_;
    state_ = State::Paused;
}

void AudioSource::UnPause()
{
    if (state_ != State::Paused) return;
    state_ = pausedFrom_;
    ++seek_;
    Track();
}

void AudioSource::SetTime(float seconds)
{
    const double length = clipLength();
    position_ = std::isnan(seconds) ? 0.0 : std::clamp(static_cast<double>(seconds), 0.0, length);
    ++seek_;
}

void AudioSource::SetClip(const AudioClipAsset& asset)
{
    // Resets position and delay, so the new clip does not take over the old one's place.
    Stop();
    clip = asset;
    made_.reset();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> made)
{
    Stop();
    // CurrentClip looks at made_ only while the asset reference is empty.
    clip.Clear();
    made_ = std::move(made);
}

void AudioSource::SetOutputGroup(const AudioMixerGroup* group)
{
    if (!group) {
        outputGroup.clear();
        return;
    }
    const std::string& file = group->audioMixer()->contentPath();
    outputGroup = file.empty() ? group->path() : file + "#" + group->path();
}

void AudioSource::OnEnable()
{
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Track()
{
    if (AudioSystem* system = AudioSystem::Current()) system->Track(this);
}

void AudioSource::Advance(float seconds)
{
    double step = std::max(0.0f, seconds);
    if (state_ == State::Delayed) {
        // With 0.010 s of delay left and a step of 0.016 s, delay_ becomes -0.006 and the
        // remaining 0.006 s is played in this same step.
        delay_ -= step;
        if (delay_ > kEndSlack) return;
        // The part of the step past the delay already plays.
        step = std::max(0.0, -delay_);
        delay_ = 0.0;
        state_ = State::Playing;
    }
    if (state_ != State::Playing) return;
    const AudioClip* c = clipData();
    const double length = c ? c->length() : 0.0;
    if (length <= 0.0) {
        Stop();
        return;
    }
    position_ += step * ClampedPitch(pitch);
    if (position_ + kEndSlack < length) return;
    if (!loop) {
        Stop();
        return;
    }
    // fmod keeps the overshoot, so 1.02 s in a 1 s clip goes on at 0.02. A position within the
    // slack just below the end comes through fmod unchanged, and the next line takes it to 0.
    position_ = std::fmod(position_, length);
    if (position_ + kEndSlack >= length) position_ = 0.0;
}

bool AudioSource::MakeVoice(float groupGain, float listenerGain, AudioVoice& voice) const
{
    if (state_ != State::Playing) return false;
    voice.id = id_;
    voice.seek = seek_;
    voice.clip = CurrentClip();
    // Seconds become a position counted at the output rate.
    voice.position = position_ * AudioClip::kOutputRate;
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // Muting only zeroes the gain: the voice is still made and Advance ignores mute, so the sound
    // keeps its place.
    voice.gain = mute ? 0.0f : v * groupGain * listenerGain;
    voice.pitch = ClampedPitch(pitch);
    voice.loop = loop;
    return voice.clip != nullptr;
}
