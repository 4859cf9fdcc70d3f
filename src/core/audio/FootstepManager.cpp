/*
 * Chooses the clip for a pair of ground and shoe, and turns the names of both kinds into enum
 * values. The name tables registered here serve the two string lookups, which log an error and
 * fall back to a fixed kind when a name is unknown. Clip lookup falls back to the default clip
 * without logging, so a missing combination still makes a sound. Start fills in the default mixer
 * group, which footstep controllers use for characters on no tile.
 */
#include "core/audio/FootstepManager.h"

#include "core/audio/AudioManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"

HUSH_REGISTER_COMPONENT(FootstepManager);
// Names are tied to values one by one, so their order here doesn't matter. NumberOfTypes is left
// out because it is a count and not a kind of ground; a new kind needs an entry here to be found
// by name.
HUSH_REGISTER_ENUM(GroundType, {{"Concrete1", GroundType::Concrete1}, {"Wood1", GroundType::Wood1},
                                {"Linoleum1", GroundType::Linoleum1}, {"Metal", GroundType::Metal},
                                {"Outside", GroundType::Outside}, {"Rug", GroundType::Rug},
                                {"Water", GroundType::Water}, {"Concrete2", GroundType::Concrete2},
                                {"None", GroundType::None}, {"Wood2", GroundType::Wood2},
                                {"Linoleum2", GroundType::Linoleum2}});
HUSH_REGISTER_ENUM(ShoeType, {{"Heavy", ShoeType::Heavy}, {"Medium", ShoeType::Medium}, {"Light", ShoeType::Light}});

void FootstepGroundInfo::Describe(FieldTable<FootstepGroundInfo>& t)
{
    t.Field("groundType", &FootstepGroundInfo::groundType);
    t.Field("groundAudioMixer", &FootstepGroundInfo::groundAudioMixer);
}

void FootstepManager::FootstepData::Describe(FieldTable<FootstepData>& t)
{
    t.Field("ground", &FootstepData::ground);
    t.Field("shoe", &FootstepData::shoe);
    t.Field("sound", &FootstepData::sound);
}

void FootstepManager::Describe(FieldTable<FootstepManager>& t)
{
    t.Field("defaultClip", &FootstepManager::defaultClip);
    t.Field("defaultGroundInfo", &FootstepManager::defaultGroundInfo);
    t.Field("footstepSounds", &FootstepManager::footstepSounds);
}

void FootstepManager::Start()
{
    // An authored mixer group wins; only an empty one is taken from the AudioManager on the same
    // object. Without that component it stays empty.
    if (!defaultGroundInfo.groundAudioMixer.empty()) return;
    if (AudioManager* audio = GetComponent<AudioManager>()) defaultGroundInfo.groundAudioMixer = audio->footStepsMixer;
}

// The first entry that fits both ground and shoe wins, so a later duplicate is never reached. The
// result refers to a clip held by this manager and is valid only while the manager and its list
// stay unchanged.
const AudioClipAsset& FootstepManager::FindAudioClip(GroundType groundType, ShoeType shoeType) const
{
    if (groundType == GroundType::None) return defaultClip;
    for (const FootstepData& data : footstepSounds)
        if (data.ground == groundType && data.shoe == shoeType) return data.sound;
    return defaultClip;
}

FootstepManager::GroundType FootstepManager::FindGroundTypeFromString(const std::string& groundTypeAsString)
{
    GroundType found = GroundType::None;
    // The second test keeps the count marker from being returned as a real kind.
    if (EnumFromString(groundTypeAsString, found) && found != GroundType::NumberOfTypes) return found;
    Console::LogError("", "Could not find groundtype " + groundTypeAsString);
    return GroundType::None;
}

// Light is returned for an unknown name, so a misspelt one changes the character's shoes instead
// of keeping the present type.
FootstepManager::ShoeType FootstepManager::FindShoeTypeFromString(const std::string& shoeTypeAsString)
{
    ShoeType found = ShoeType::Light;
    if (EnumFromString(shoeTypeAsString, found) && found != ShoeType::NumberOfTypes) return found;
    Console::LogError("", "Could not find shoetype " + shoeTypeAsString);
    return ShoeType::Light;
}
