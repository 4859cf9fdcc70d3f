#pragma once

// The level's footstep clip table, on the level manager's object: one clip per ground kind and
// shoe kind, a default clip for every pair the table lacks (and for ground None), and the ground a
// character stands on when it stands on no tile. Its name parsers also serve the tiles and tile
// groups, whose ground kind can be changed by name. Authored; lives with its scene.

#include "core/audio/FootstepGround.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

class FootstepManager : public Behaviour {
public:
    using GroundType = ::GroundType;
    using ShoeType = ::ShoeType;

    // One entry of the clip table.
    struct FootstepData {
        GroundType ground = GroundType::Concrete1;
        ShoeType shoe = ShoeType::Heavy;
        AudioClipAsset sound;

        static void Describe(FieldTable<FootstepData>& t);
    };

    AudioClipAsset defaultClip;
    FootstepGroundInfo defaultGroundInfo;
    std::vector<FootstepData> footstepSounds;

    // Without a mixer group of its own, the default ground takes the footsteps group of the
    // AudioManager on the same object.
    void Start() override;

    // defaultClip for ground None; else the first entry of that ground and shoe; else defaultClip.
    const AudioClipAsset& FindAudioClip(GroundType groundType, ShoeType shoeType) const;
    // The member of that exact name (None included); any other logs "Could not find groundtype
    // <text>" and gives None.
    static GroundType FindGroundTypeFromString(const std::string& groundTypeAsString);
    // Heavy, Medium or Light by exact name; any other logs "Could not find shoetype <text>" and
    // gives Light.
    static ShoeType FindShoeTypeFromString(const std::string& shoeTypeAsString);

    static void Describe(FieldTable<FootstepManager>& t);
};
