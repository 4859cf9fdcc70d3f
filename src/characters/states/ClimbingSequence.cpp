/*
 * Binds the authored climbing pieces to content by name and checks that they can be played. The
 * tables map text to fields and enum values, while MissingAnimations lets the climbing state
 * refuse a sequence before a climb starts.
 */
#include "characters/states/ClimbingSequence.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"

HUSH_REGISTER_COMPONENT(ClimbingSequence);
HUSH_REGISTER_ENUM(ClimbingSequence::GazeDirection,
                   {{"Front", ClimbingSequence::GazeDirection::Front}, {"Back", ClimbingSequence::GazeDirection::Back}});
HUSH_REGISTER_ENUM(ClimbingSequence::AnimAction,
                   {{"Flip", ClimbingSequence::AnimAction::Flip}, {"None", ClimbingSequence::AnimAction::None}});

// Describes one piece; the six piece fields of the sequence share this layout.
void ClimbingSequence::ClimbAnimData::Describe(FieldTable<ClimbAnimData>& t)
{
    t.Field("animation", &ClimbAnimData::animation);
    t.Field("nextAnimation", &ClimbAnimData::nextAnimation);
    t.Field("MoveTileOnStart", &ClimbAnimData::MoveTileOnStart);
    t.Field("MoveTileOnEnd", &ClimbAnimData::MoveTileOnEnd);
    t.Field("endAction", &ClimbAnimData::endAction);
}

void ClimbingSequence::Describe(FieldTable<ClimbingSequence>& t)
{
    t.Field("startUpDirection", &ClimbingSequence::startUpDirection);
    t.Field("startDownDirection", &ClimbingSequence::startDownDirection);
    t.Field("upStartStandToHang", &ClimbingSequence::upStartStandToHang);
    t.Field("upLoopHangToHang", &ClimbingSequence::upLoopHangToHang);
    t.Field("upEndHangToStand", &ClimbingSequence::upEndHangToStand);
    t.Field("downStartStandToHang", &ClimbingSequence::downStartStandToHang);
    t.Field("downLoopHangToHang", &ClimbingSequence::downLoopHangToHang);
    t.Field("downEndHangToStand", &ClimbingSequence::downEndHangToStand);
}

// Tests just the main animation of each piece, because an empty nextAnimation is allowed and means
// that nothing is set afterwards. With two pieces unset the result reads "upLoopHangToHang,
// downEndHangToStand", in the order of the table.
std::string ClimbingSequence::MissingAnimations() const
{
    const std::pair<const char*, const ClimbAnimData*> pieces[] = {
        {"upStartStandToHang", &upStartStandToHang},     {"upLoopHangToHang", &upLoopHangToHang},
        {"upEndHangToStand", &upEndHangToStand},         {"downStartStandToHang", &downStartStandToHang},
        {"downLoopHangToHang", &downLoopHangToHang},     {"downEndHangToStand", &downEndHangToStand}};
    std::string out;
    for (const auto& [name, piece] : pieces)
        if (piece->animation.name().empty()) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}
