#pragma once

// What the mixing thread knows of one playing sound, and the mixing itself. Every frame the audio
// system builds a fresh list of voices from the playing sources and hands it to the device; the
// device's mixing thread reads only these values and the clip samples they share, never a game
// object. Plain values; the clip pointer keeps the samples alive while the mixer uses them.

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <vector>

struct AudioVoice {
    // The source's identity, stable while it exists.
    std::uint64_t id = 0;
    // Changes whenever the source jumps (Play, SetTime), so the mixer takes the new position.
    std::uint32_t seek = 0;
    std::shared_ptr<const AudioClip> clip;
    // Output frames into the clip's data.
    double position = 0.0;
    // Source volume x group volume x listener volume; 0 when muted.
    float gain = 1.0f;
    // Output frames advanced per frame mixed.
    float pitch = 1.0f;
    bool loop = false;
    // Set by the mixer at the end of a non-looping clip; a finished voice adds nothing.
    bool finished = false;
};

// Adds every voice into out (interleaved stereo at the output rate, frames frames; what it already
// holds is kept), advancing each voice by frames x pitch, with linear interpolation between samples.
void MixVoices(float* out, int frames, std::vector<AudioVoice>& voices);

// Takes a new frame's voices while keeping the mixer's own play cursors: a voice already playing,
// that has not jumped (same id and seek) and lies within tolerance frames of the game's position,
// continues from the mixer's cursor, so playback does not stutter at every frame.
void CarryCursors(std::vector<AudioVoice>& incoming, const std::vector<AudioVoice>& playing, double tolerance);

// Clamps count samples into -1..1 (loud mixes clip rather than wrap).
void ClampSamples(float* out, int count);
