/*
 * Carries out a clip's request to put the heroine on the ground and turns command values into
 * their names.
 */
#include "core/timeline/TimelineInteraction.h"

#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"

using FunctionalityType = TimelineInteraction::MC_FunctionalityType;

// GetTrackNameFromType gets its text from this table, so a new enumerator needs a row here as
// well.
HUSH_REGISTER_ENUM(FunctionalityType, {{"NothingChosen", FunctionalityType::NothingChosen},
                                       {"EndTimelineControl", FunctionalityType::EndTimelineControl},
                                       {"EndScene", FunctionalityType::EndScene},
                                       {"None", FunctionalityType::None}});
HUSH_REGISTER_COMPONENT(TimelineInteraction);

void TimelineInteraction::Describe(FieldTable<TimelineInteraction>& t) { t.Method("SetOnGround", &TimelineInteraction::SetOnGround); }

void TimelineInteraction::Start() { levelController = GetComponent<LevelManager>(); }

void TimelineInteraction::SetOnGround()
{
    // The heroine is looked up on each call instead of being kept, so a call with no current level
    // or no heroine simply does nothing.
    LevelContext* level = LevelContext::Current();
    if (ILevelHeroine* heroine = level ? level->Heroine<ILevelHeroine>() : nullptr) heroine->SetOnNearestGround();
}

std::string TimelineInteraction::GetTrackNameFromType(MC_FunctionalityType type) { return EnumToString(type); }
