#pragma once

// The stop action: the heroine walks to its stop point and stops there for this action; an
// optional line shows on arrival, and on a layer door she is taken through to the other game layer
// (exit door or enter door). It never deactivates itself. Lives with its object.

#include "items/actions/SceneAction.h"

#include <string>

class LayerGate;

class SceneActionStop : public SceneAction {
public:
    enum class State { NotStarted = 0, AnimToStop = 1, AnimationDone = 2 };

    // Older form of stopIntervalNew; the editor copies it once.
    float stopInterval = 0.0f;
    bool stopMarginHasMoved = false;
    // Seconds her stop state waits at the point before reporting; 0 or less: the next frame.
    float waitTime = -1.0f;
    // Where she stops; the action's own object when not set.
    Handle<GameObject> stopForObject;
    std::string actionTextKey;
    // The line shown on arrival; may be empty.
    std::string dialogText;
    State state = State::NotStarted;

    // actionText "Enter", the base start, stopForObject defaulted.
    void Start() override;
    // The position of stopForObject.
    Vector2 StopPoint() override;
    // In NotStarted and outside a layer change: the stop request, the texts, the object and image
    // changes at once, AnimToStop.
    void ActionBegin() override;
    // Her stop state reports arrival: the line; then (in AnimToStop) through the layer door, or
    // the begin-next error line on a plain item.
    void MC_AnimationDone(MC_StateType type) override;
    void FinishItemFocus() override;
    // A layer door shows the vertical double arrow.
    void SetIconType() override;
    void SetCanUseInventory() override { canUseInventory = false; }
    ActionSubType GetActionType() override { return ActionSubType::Stop; }

    // The layer door on the item; none on a plain item.
    ::LayerGate* LayerGate();

    static void Describe(FieldTable<SceneActionStop>& t);

private:
    void ChangeLocalState(State newState);
};

std::string SceneActionStopStateName(SceneActionStop::State state);
