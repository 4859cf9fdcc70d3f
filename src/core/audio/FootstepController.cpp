#include "core/audio/FootstepController.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"

HUSH_REGISTER_COMPONENT(FootstepController);
HUSH_REGISTER_ENUM(ShoeType, {{"Heavy", ShoeType::Heavy}, {"Medium", ShoeType::Medium}, {"Light", ShoeType::Light}});

void FootstepController::GotStepEvent(const std::string& /*eventName*/) { ++stepsRequested; }

void FootstepController::AnimationMixStart(TrackEntry& /*trackEntry*/) {}

void FootstepController::ChangeShoeType(const std::string& newShoeType)
{
    if (EnumFromString(newShoeType, shoeType)) return;
    Console::LogError("", "Could not find shoetype " + newShoeType);
    shoeType = ShoeType::Light;
}

void FootstepController::ChangeFootStepVolume(float volume)
{
    if (volume > 1.0f || volume < 0.0f) {
        Console::LogWarning("", "Wrong Footstep volume " + std::to_string(volume) + " will be sat to 0");
        volume = 0.0f;
    }
    footStepVolume = volume;
}

void FootstepController::Describe(FieldTable<FootstepController>& t)
{
    t.Field("shoeType", &FootstepController::shoeType);
    t.Field("pitchVariation", &FootstepController::pitchVariation);
    t.Field("footStepVolume", &FootstepController::footStepVolume);
    t.Field("audibleInAllRoomsOnLayer", &FootstepController::audibleInAllRoomsOnLayer);
    t.Method("GotStepEvent", &FootstepController::GotStepEvent);
    t.Method("ChangeShoeType", &FootstepController::ChangeShoeType);
    t.Method("ChangeFootStepVolume", &FootstepController::ChangeFootStepVolume);
}
