#pragma once

// What a footstep is made of besides the shoes: the kind of ground under the character and the
// mixer group its steps go to. Tiles and tile groups carry both (by number and by group name); a
// character's skeleton controller reports the ground under its feet through IFootstepGround, which
// the footstep controller on the same object asks for each step.

#include "platform/content/FieldTable.h"

#include <string>

class GameObject;

// The footstep ground kinds, by their stored numbers. None on a tile lets its group's kind apply;
// as the kind of a step it plays the level's default clip.
enum class GroundType {
    Concrete1 = 0,
    Wood1 = 1,
    Linoleum1 = 2,
    Metal = 3,
    Outside = 4,
    Rug = 5,
    Water = 6,
    Concrete2 = 7,
    None = 8,
    Wood2 = 9,
    Linoleum2 = 10,
    NumberOfTypes = 11
};

// The kind of shoes a character wears.
enum class ShoeType { Heavy = 0, Medium = 1, Light = 2, NumberOfTypes = 3 };

struct FootstepGroundInfo {
    GroundType groundType = GroundType::None;
    // A mixer group name (AudioSource::outputGroup); empty for none.
    std::string groundAudioMixer;

    FootstepGroundInfo() = default;
    FootstepGroundInfo(GroundType gt, std::string amg) : groundType(gt), groundAudioMixer(std::move(amg)) {}

    static void Describe(FieldTable<FootstepGroundInfo>& t);
};

// A character's skeleton controller as its footstep controller uses it.
class IFootstepGround {
public:
    virtual ~IFootstepGround() = default;
    // The ground information of the tile under the character; false when it stands on no tile.
    virtual bool GroundUnderFeet(FootstepGroundInfo& out) = 0;
    // The object of the room the character lives in (an NPC's); none for the heroine.
    virtual GameObject* HomeRoom() { return nullptr; }
};
