#pragma once

// The action of a side door between two rooms (HorizontalGate): when begun it walks the heroine to
// the door's entry point on the far side, shows an optional line when she has arrived, and lets the
// item manager begin whatever waits on the tile where she stands. It never finishes or deactivates
// itself and goes back to NotStarted on arrival or when the item loses focus, so the door can be
// used again and again. Lives with its object below the door item's action handler.

#include "items/actions/SceneAction.h"

#include <string>

class HorizontalGate;

class SceneActionRoomGate : public SceneAction {
public:
    // AnimationDone is never entered.
    enum class State { NotStarted = 0, AnimToStop = 1, AnimationDone = 2 };

    // Authored; not read during play.
    float waitTime = -1.0f;
    // The door; when not set, the first HorizontalGate among the action's parents, found at start.
    Handle<HorizontalGate> roomGate;
    std::string actionTextKey;
    // Older form of stopIntervalNew; the editor copies it once.
    float stopInterval = 0.0f;
    bool stopIntervalHasMoved = false;
    // Where she stops; set at each begin.
    Vector2 stopPosition;
    // The line shown on arrival; may be empty.
    std::string dialogText;
    State state = State::NotStarted;

    // actionText "Enter", the base start, the door found; a door without a direction selector gets
    // the picture of the item's icon as one. Without a door the action warns and stays idle.
    void Start() override;
    // The base focus (icon), then the door's touch area comes on when it is off.
    void AddFocus() override;
    // In NotStarted: the far entry point as the stop point, the stop request, the line hidden, the
    // texts, the object and image changes at once, AnimToStop. Nothing without a door.
    void ActionBegin() override;
    Vector2 StopPoint() override { return stopPosition; }
    // Her stop state reports arrival: the line when there is one; then (in AnimToStop) NotStarted
    // and the item manager looks at her tile again, forced, and begins a selected item there.
    void MC_AnimationDone(MC_StateType type) override;
    void FinishItemFocus() override;
    void SetIconType() override;
    void SetCanUseInventory() override { canUseInventory = false; }
    ActionSubType GetActionType() override { return ActionSubType::Stop; }

    static void Describe(FieldTable<SceneActionRoomGate>& t);

private:
    void ChangeState(State newState);
};

std::string SceneActionRoomGateStateName(SceneActionRoomGate::State state);
