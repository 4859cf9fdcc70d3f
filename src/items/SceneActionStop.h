#pragma once

// The stop action: the heroine waits at its stop point for waitTime; then a door item sends her
// through (exit door or enter door), anything else begins its next action. Lives with its object.

#include "items/SceneAction.h"

class SceneActionStop : public SceneAction {
public:
    float waitTime = 0.0f;
    // Set by the exit-door editor tool.
    Handle<GameObject> stopForObject;

    ActionSubType GetActionType() override { return ActionSubType::Stop; }
    // She is sent to the stop point.
    void ActionBegin() override;
    // Her wait there is done: an exit door leads back (ExitToNextLayer), an enter door on
    // (EnterLayer).
    void MakeActionChanges() override;

    static void Describe(FieldTable<SceneActionStop>& t);
};
