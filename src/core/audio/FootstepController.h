#pragma once

// The footstep player of one character, on the object of its skeleton controller (the heroine's
// "Skeleton" child, an NPC's skeleton object). Its skeleton controller calls it on each step event
// and at the start of each animation, where the listed animation transitions also make a step. A
// step asks the skeleton controller for the ground under the character (IFootstepGround), lets the
// level's FootstepManager pick the clip for ground and shoes, and plays it on a free audio source
// of the object with a random pitch; when every source is busy a new child "Footstep" with a
// source of its own is made, so the pool grows to the number of steps that overlap. Lives with its
// object.

#include "core/audio/FootstepGround.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/AnimationReference.h"

#include <string>
#include <vector>

class AudioSource;
class FootstepManager;
class GameObject;
class TrackEntry;

class FootstepController : public Behaviour {
public:
    // A transition between two animations that makes a step when it starts; an empty end matches
    // any animation, and a mix with both ends empty never matches.
    struct AnimationMix {
        AnimationReference from;
        AnimationReference to;

        static void Describe(FieldTable<AnimationMix>& t);
    };

    ShoeType shoeType = ShoeType::Medium;
    // Half the width of the random pitch range around the source's pitch.
    float pitchVariation = 0.1f;
    float footStepVolume = 1.0f;
    std::vector<AnimationMix> stepOnTransitionStart;
    bool audibleInAllRoomsOnLayer = true;
    // When not audible everywhere: the room objects from which the steps are heard.
    std::vector<Handle<GameObject>> audibleFromRooms;
    // Steps asked for so far (audible or not).
    int stepsRequested = 0;

    // Warns when the object carries no skeleton controller.
    void Awake() override;
    // An NPC's own room joins audibleFromRooms.
    void Start() override;

    // One step (the event's name is not looked at).
    void GotStepEvent(const std::string& eventName);
    // An animation entry of the character starts: one step at the first listed transition it matches.
    void AnimationMixStart(TrackEntry& trackEntry);
    // Heavy, Medium or Light by exact name; any other name logs "Could not find shoetype <name>"
    // and gives Light.
    void ChangeShoeType(const std::string& newShoeType);
    // A volume outside 0..1 logs "Wrong Footstep volume <v> will be sat to 0" and silences the steps.
    void ChangeFootStepVolume(float volume);

    // Always when audibleInAllRoomsOnLayer; else when the heroine's room on the current layer is
    // one of audibleFromRooms.
    bool IsAudible();
    // The level's footstep manager (on the level manager's object), looked up once.
    FootstepManager* Manager();

    static void Describe(FieldTable<FootstepController>& t);

private:
    void PlayStep();
    // The first source of the object or its switched-on descendants that is not playing; else a
    // new "Footstep" child's.
    AudioSource* FreeSource();
    Routine PlayWithRandomPitch(Handle<AudioSource> source);

    Handle<FootstepManager> _footstepManager;
};
