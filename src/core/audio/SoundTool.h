#pragma once

// Fades the audio source on its object in on start and out on stop, measured against the source's
// volume as authored (originalVolume, taken at creation), and can switch its object off when the
// sound has ended or when its game layer is switched off. Sound areas, timeline fade tools, the
// heroine's climbing and the scene actions start and stop their sounds through it. A fade with a
// time of 0 or less ends at once, and so does a fade-out of a source authored at volume 0. Lives
// with its object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class AudioSource;

class SoundTool : public Behaviour {
public:
    // Seconds of the fades started without a time.
    float fadeTime = 0.2f;
    // Fade in when switched on, when the source plays on being switched on.
    bool fadeOnAwake = false;
    // Switch the object off when the sound ends.
    bool deactivateOnFinishPlay = false;
    // Switch the object off when a parent (its game layer) is switched off.
    bool deactivateOnLayerChange = false;
    // The source's volume at creation: the full volume of every fade.
    float originalVolume = 1.0f;

    RoutineHandle fadeOutCoroutine;
    RoutineHandle fadeInCoroutine;
    RoutineHandle deactivateOnPlayEndCoroutine;

    // Takes the source and its volume; warns when there is no source or it has no clip.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Nothing on an object that is off or without a source. Else the sound starts from its
    // beginning at volume 0 and rises to originalVolume over fadeTime.
    void StartPlayWithFadeIn(float fadeTime);
    void StartPlayWithFadeIn() { StartPlayWithFadeIn(fadeTime); }
    // Nothing on an object that is off or without a source. A playing sound fades from its volume
    // to 0 over fadeTime (at the rate of the full volume), stops and gets originalVolume back;
    // with no time or a sound that is not playing the volume is 0 at once and the sound stops.
    // deactivateOnFadeOut then switches the object off.
    void StopPlayWithFadeOut(float fadeTime, bool deactivateOnFadeOut = false);
    void StopPlayWithFadeOut() { StopPlayWithFadeOut(fadeTime, false); }
    void SetVolumeToZero();
    void SetVolumeToOriginal();

    // The audio source on the same object, looked up once.
    AudioSource* Source();

    static void Describe(FieldTable<SoundTool>& t);

private:
    void StopFades();
    Routine FadeIn(float duration);
    Routine FadeOut(float duration, bool deactivateOnFadeOut);
    Routine DeactivateOnPlayEnd();

    Handle<AudioSource> _source;
};
