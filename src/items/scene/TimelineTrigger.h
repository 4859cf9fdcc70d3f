#pragma once

// A trigger that walks the heroine to its start point and plays a timeline when she arrives. With
// timelineHasControl the timeline takes the game over: the item icons hide and the inventory bar
// fades out until the level manager gives input back (TimelineControlEnded). A one-time trigger
// is removed then (after its timeline has stopped, when the player sits on the trigger's own
// object or a child of it); a repeatable one is armed again. Lives with its object.

#include "items/actions/SceneAction.h"
#include "items/scene/TriggerScript.h"
#include "platform/routine/Routine.h"

#include <vector>

class SceneItem;
class SceneItemManager;
class TimelinePlayer;

class TimelineTrigger : public TriggerScript {
public:
    enum class State { NotStartet = 0, WalkToStart = 1, WaitForTimeline = 2, Done = 3 };

    bool showOneTime = true;
    Handle<TimelinePlayer> timelineDirector;
    LookDirection viewDirection = LookDirection::Both;
    bool timelineHasControl = true;
    bool removeShouldWaitForPlayable = false;
    std::vector<Handle<GameObject>> activateObjects;
    std::vector<Handle<GameObject>> deactivateObjects;
    // Authored; the trigger does not use it.
    std::vector<Handle<SceneItem>> activateSceneItems;
    // Where she walks to; the direct child "StartPoint" when not set.
    Handle<GameObject> startPoint;
    State state = State::NotStartet;

    void Start() override;
    // She has arrived: she turns, the timeline plays (and takes control, or ends it at once).
    void McIsStopped() override;
    void StartTrigger() override;
    void PrepareForRestart() override;
    void TapOnLayer() override {}
    bool CanActivate() override { return state == State::NotStartet; }
    void MakeGameObjectsSavable() override { EnlistForSave(activateObjects, deactivateObjects); }

    // The level manager gave input back (through the trigger manager).
    void TimelineControlEnded();
    void HideAllIcons();
    void ShowAllIcons();
    bool ShowIfNoTimelineControl() const { return !timelineHasControl; }

    static void Describe(FieldTable<TimelineTrigger>& t);

private:
    // Logs "TimelineTrigger ChangeLocalState new <new> old <old>"; nothing for the same state.
    void ChangeLocalState(State newState);
    SceneItemManager* Items();
    Routine RemoveWhenTimelineStops();

    RoutineHandle removal_;
};
