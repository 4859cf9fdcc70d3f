#pragma once

// The heroine reaching for a scene action's goal point: picking something up, touching or
// operating it (state slots ItemReach and ItemOperate share this component). She faces the goal,
// settles into idle, then her skeleton blends the reach of the action's kind toward the goal; at
// the animation's "ActionChange" moment the action makes its changes (a pick-up takes the object
// and shows the item screen 0.6 s later), and when the animation is done the action hears of it and
// she stands idle. An action kind without a reach plays nothing and she waits for another request.
// A component on her object, living as long as it.

#include "characters/MC_State.h"
#include "platform/routine/Routine.h"

class SceneAction;

class MC_StateReachItem : public MC_State {
public:
    // Sub-states; WalkToItem is never entered, None outside the state.
    enum class PickUpState { WalkToItem = 0, GoingToIdle = 1, PickUpItem = 2, None = 3 };

    // Seconds from the pick-up to the item screen.
    float timePickUpToItemScreen = 0.6f;
    PickUpState state = PickUpState::None;
    Handle<SceneAction> itemAction;
    // The action-change moment has been handled in this entry.
    bool hasPickedUp = false;

    bool CanChangeToState(MC_StateType, const MC_StateParametersPtr&) override { return true; }
    // Takes the action, faces its goal and reaches at once from idle, else after going to idle.
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    // Going to idle ends once idle plays; reports her tile to the item manager.
    void UpdateFromController() override;
    void LeaveState(MC_StateType newState) override;
    // The first "ActionChange" of the entry: the pick-up or the action's changes.
    void AnimMakeActionChanges() override;
    // In PickUpItem: the action hears MC_AnimationDone(ItemReach), then she stands idle.
    void AnimDone() override;
    // Ignored when undefined, double, without an action or while it may not be left; otherwise the
    // point is her goal and she walks when the way there starts with a walk or a flight.
    void TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter) override;

    void ChangeLocalState(PickUpState newState);
    // The reach kind (PickUp, Touch, Operate; NumOfAnimation for none) and its delay for an action.
    static MC_Animation ReachKindFor(SceneAction* action, float& delay);

    static void Describe(FieldTable<MC_StateReachItem>& t);

private:
    Routine ShowItemScreenLater(Handle<SceneAction> action, float seconds);
};

std::string MC_PickUpStateName(MC_StateReachItem::PickUpState state);
