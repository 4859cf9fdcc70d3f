/*
 * Resamples and sums voices into an output buffer, and keeps their cursors steady from one voice
 * list to the next. CarryCursors runs when a new list arrives, MixVoices then reads from and moves
 * those cursors, and ClampSamples limits the finished sum.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

void MixVoices(float* out, int frames, std::vector<AudioVoice>& voices)
{
    constexpr int kChannels = AudioClip::kOutputChannels;
    for (AudioVoice& v : voices) {
        if (v.finished || !v.clip) continue;
        const std::vector<float>& data = v.clip->data();
        const auto count = static_cast<double>(v.clip->frameCount());
        if (count <= 0.0) {
            v.finished = true;
            continue;
        }
        // Negative and NaN pitch both become 0, which repeats the sample at the cursor.
        const double step = std::max(0.0f, v.pitch);
        double pos = std::clamp(v.position, 0.0, count);
        for (int f = 0; f < frames; ++f) {
            if (pos >= count) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // Keeps the overshoot, so the loop stays in time: 100.5 in a 100-frame clip
                // becomes 0.5.
                pos = std::fmod(pos, count);
            }
            const auto i = static_cast<std::size_t>(pos);
            const auto t = static_cast<float>(pos - static_cast<double>(i));
            // The sample after the last one is the first again when looping, else silence.
            const std::size_t next = i + 1 < v.clip->frameCount() ? i + 1 : (v.loop ? 0 : i);
            for (int c = 0; c < kChannels; ++c) {
                const float a = data[i * kChannels + static_cast<std::size_t>(c)];
                const float b = data[next * kChannels + static_cast<std::size_t>(c)];
                out[f * kChannels + c] += (a + (b - a) * t) * v.gain;
            }
            pos += step;
        }
        v.position = pos;
    }
}

void CarryCursors(std::vector<AudioVoice>& incoming, const std::vector<AudioVoice>& playing, double tolerance)
{
    for (AudioVoice& v : incoming) {
        for (const AudioVoice& p : playing) {
            if (p.id != v.id) continue;
            // For a looping 48000-frame clip, cursors at 47900 and 100 look 47800 apart, but
            // across the wrap they are only 200 apart.
            double apart = std::fabs(p.position - v.position);
            // A looping voice may have wrapped on one side only.
            if (v.loop && v.clip) apart = std::min(apart, std::fabs(static_cast<double>(v.clip->frameCount()) - apart));
            if (p.seek == v.seek && p.clip == v.clip && apart <= tolerance) {
                v.position = p.position;
                // Carried along so a voice that has ended does not sound again.
                v.finished = p.finished;
            }
            break;
        }
    }
}

void ClampSamples(float* out, int count)
{
    for (int i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
