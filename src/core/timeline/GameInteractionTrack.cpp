/*
 * Runs a clip's game action on the first frame that is processed. The graph start looks up the
 * interaction and the timeline manager on the level's object; the first frame sets on ground if
 * asked, then ends the scene or the timeline's control if chosen, and marks itself played so that
 * later frames return at once.
 */
#include "core/timeline/GameInteractionTrack.h"

#include "core/level/LevelContext.h"
#include "core/timeline/TimelineManager.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/timeline/TimelinePlayer.h"

using FunctionalityType = TimelineInteraction::MC_FunctionalityType;

// The mixer of the family does nothing.
HUSH_REGISTER_TIMELINE_TRACK("GameInteractionTrack", GameInteractionBehaviour, void);

// The ground flag shows in the name only without a functionality; with one, the functionality's
// name is used.
std::string GameInteractionBehaviour::GetTrackDisplayName() const
{
    if (functionalityType == FunctionalityType::None) return setOnGround ? "SetOnGround" : "None";
    return TimelineInteraction::GetTrackNameFromType(functionalityType);
}

void GameInteractionBehaviour::ReadParams(TimelineParams& p)
{
    p.ReadEnum("functionalityType", functionalityType);
    p.Read("setOnGround", setOnGround);
}

void GameInteractionBehaviour::OnGraphStart()
{
    LevelContext* level = LevelContext::Current();
    GameObject* levelObject = level ? level->LevelObject() : nullptr;
    if (!levelObject) return;
    interaction = levelObject->GetComponent<TimelineInteraction>();
    manager = levelObject->GetComponent<TimelineManager>();
}

void GameInteractionBehaviour::ProcessFrame(const FrameInfo& info, Object* /*boundTarget*/)
{
    if (hasPlayedFirstFrame) return;
    // Independent of the switch below, so one clip can do both; it runs first, before the scene or
    // the control is given up.
    if (setOnGround)
        if (TimelineInteraction* i = interaction.Get()) i->SetOnGround();
    TimelinePlayer* playing = player();
    TimelineManager* timelines = manager.Get();
    switch (functionalityType) {
    case FunctionalityType::EndScene: {
        const LoadedScene* scene = playing ? playing->gameObject()->scene() : nullptr;
        Console::Log("Timeline", (playing ? playing->name() : std::string()) + " scene name " + (scene ? scene->name() : std::string()));
        if (timelines) timelines->GotoNextScene(info.clipDuration);
        break;
    }
    case FunctionalityType::EndTimelineControl:
        if (timelines) timelines->EndControl(playing);
        break;
    case FunctionalityType::NothingChosen:
    case FunctionalityType::None:
        break;
    }
    // Set even when a handle was empty, so the action is not tried again on later frames.
    hasPlayedFirstFrame = true;
}
