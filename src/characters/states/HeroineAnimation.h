#pragma once

// What the standing, walking, falling and stairs states ask of the heroine's skeleton: start an
// animation kind, and the mix and progress queries of her skeleton controller (is a kind current,
// the configured mix between two kinds, whether track 0 still mixes and how far, the normalised
// time of the playing loop, the height of her feet). Everything goes to her MC_SkeletonController;
// without one nothing plays, nothing mixes, progress reads 0 and her feet are at her own y. No
// state of its own.

#include "characters/skeleton/MC_SkeletonController.h"

class MC_Script;

class HeroineAnimation {
public:
    // Plays the kind, looping, at that speed; nothing when it already plays.
    static void Start(MC_Script& mc, MC_Animation kind, float speed);
    // Plays the kind looping from normalizedTime (0..1) of its duration.
    static void StartLoopAnimationAtTime(MC_Script& mc, MC_Animation kind, float normalizedTime);
    // The kind's animation is the one on track 0.
    static bool IsCurrentAnimation(MC_Script& mc, MC_Animation kind);
    // The configured mix in seconds from one kind to the other; the data's default mix for an
    // unknown pair, 0 without a skeleton.
    static float GetMixTime(MC_Script& mc, MC_Animation from, MC_Animation to);
    // Track 0 still mixes into its current entry.
    static bool IsMixing(MC_Script& mc);
    // Mix time over mix duration, at most 1; 1 when nothing mixes.
    static float NormalizedMixTime(MC_Script& mc);
    // The playing entry's animation time over its duration (wrapped for a loop); 0 without one.
    static float NormalizedAnimTime(MC_Script& mc);
    // The world y of the "Skeleton" object; her own y without that child.
    static float FeetTouchYPos(MC_Script& mc);
};
