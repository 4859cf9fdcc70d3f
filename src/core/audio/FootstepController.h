#pragma once

// The footstep player of one character, on the object of its skeleton controller (the heroine's
// "Skeleton" child, an NPC's skeleton object). Its skeleton controller calls it on each step event
// and at the start of each animation. This is its plain form: it keeps the character's shoes and
// step volume and counts the steps it is asked for; choosing and playing a clip by ground and shoe
// comes with the level's footstep manager. Lives with its object.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>

class TrackEntry;

// The kind of shoes a character wears.
enum class ShoeType { Heavy = 0, Medium = 1, Light = 2 };

class FootstepController : public Behaviour {
public:
    ShoeType shoeType = ShoeType::Medium;
    float pitchVariation = 0.1f;
    float footStepVolume = 1.0f;
    bool audibleInAllRoomsOnLayer = true;
    // Steps asked for so far.
    int stepsRequested = 0;

    // One step (the event's name is not looked at).
    void GotStepEvent(const std::string& eventName);
    // An animation entry of the character starts. The steps played on a change between two
    // animations come with the level's footstep manager; until then nothing is played.
    void AnimationMixStart(TrackEntry& trackEntry);
    // Heavy, Medium or Light by exact name; any other name logs "Could not find shoetype <name>"
    // and gives Light.
    void ChangeShoeType(const std::string& newShoeType);
    // A volume outside 0..1 logs "Wrong Footstep volume <v> will be sat to 0" and silences the steps.
    void ChangeFootStepVolume(float volume);

    static void Describe(FieldTable<FootstepController>& t);
};
