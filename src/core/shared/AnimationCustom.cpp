/*
 * Turns moves authored in tiles into world-unit offsets and looks up the animation's length. Start
 * folds the single x values into the two move vectors, and the move getters read only those
 * vectors, so before Start has run they do not reflect the single values. Describe binds the
 * members to their content field names.
 */
#include "core/shared/AnimationCustom.h"

#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/skeleton/SkeletonData.h"

HUSH_REGISTER_COMPONENT(AnimationCustom);
HUSH_REGISTER_ENUM(AnimationCustom::ActionEvent, {{"OnStart", AnimationCustom::ActionEvent::OnStart},
                                                  {"OnCustomTime", AnimationCustom::ActionEvent::OnCustomTime},
                                                  {"OnAnimationDone", AnimationCustom::ActionEvent::OnAnimationDone}});

void AnimationCustom::Start()
{
    // Replaces x only and keeps the authored y: moveTileOnStart 2 with a vector of (5, 1) gives
    // (2, 1). Because 0 means not set, this value cannot bring a non-zero x back to 0.
    if (moveTileOnStart != 0.0f) moveTilesVectorOnStart.x = moveTileOnStart;
    if (moveTileOnDone != 0.0f) moveTilesVectorOnDone.x = moveTileOnDone;
}

Vector3 AnimationCustom::GetMoveOnStart() const
{
    return {moveTilesVectorOnStart.x * Shared::tileSize, moveTilesVectorOnStart.y * Shared::tileSize, 0.0f};
}

Vector3 AnimationCustom::GetMoveOnDone() const
{
    return {moveTilesVectorOnDone.x * Shared::tileSize, moveTilesVectorOnDone.y * Shared::tileSize, 0.0f};
}

// Drops the vertical part of the move; GetMoveOnStart gives both axes.
float AnimationCustom::MoveOnStart() const { return moveTilesVectorOnStart.x * Shared::tileSize; }

float AnimationCustom::MoveOnDone() const { return moveTilesVectorOnDone.x * Shared::tileSize; }

float AnimationCustom::AnimationLength() const
{
    // The lookup error stays local, so a caller cannot tell a missing animation from one whose
    // duration is 0.
    GameError error;
    const AnimationData* a = customAnimation.Animation(error);
    return a ? a->duration : 0.0f;
}

std::string AnimationCustom::ToString() const
{
    auto name = [](const AnimationReference& r) { return r.name().empty() ? std::string("null") : r.name(); };
    return "AnimationCustom name " + name(customAnimation) + " afterLoop " + name(afterLoop);
}

void AnimationCustom::Describe(FieldTable<AnimationCustom>& t)
{
    // The strings are independent of the C++ names, so renaming a member leaves its registered
    // name as it was.
    t.Field("customAnimation", &AnimationCustom::customAnimation);
    t.Field("afterLoop", &AnimationCustom::afterLoop);
    t.Field("ID", &AnimationCustom::ID);
    t.Field("animationDelay", &AnimationCustom::animationDelay, ContentRanges::kSeconds);
    t.Field("moveTilesVectorOnStart", &AnimationCustom::moveTilesVectorOnStart, ContentRanges::kTileMove);
    t.Field("moveTilesVectorOnDone", &AnimationCustom::moveTilesVectorOnDone, ContentRanges::kTileMove);
    t.Field("actionChangeEvent", &AnimationCustom::actionChangeEvent);
    t.Field("CustomEventTime", &AnimationCustom::CustomEventTime, ContentRanges::kSeconds);
    t.Field("audioDelay", &AnimationCustom::audioDelay, ContentRanges::kSeconds);
    t.Field("moveTileOnStart", &AnimationCustom::moveTileOnStart, ContentRanges::kTileMove);
    t.Field("moveTileOnDone", &AnimationCustom::moveTileOnDone, ContentRanges::kTileMove);
}
