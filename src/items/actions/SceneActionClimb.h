#pragma once

// The climb action, on the up and down ends of a climbable item: a first begin walks the heroine
// to the ladder's start point at its foot (Up) or its top (Down); when she has stopped there, the
// action hands her to her climbing state, which carries out the climb and reads the action's
// direction and ladder. When the climb is over (her first state change after it began) the action
// is ready again: the icon shows, the triggers of her tile fire and the inventory reacts again. It
// never finishes or switches itself off. Lives with its object.

#include "items/actions/SceneAction.h"

#include <string>

class ClimbableGroupScript;

class SceneActionClimb : public SceneAction {
public:
    enum class ClimbDirection { Up = 0, Down = 1 };
    // Finished is never entered.
    enum class State { NotStarted = 0, WalkToStart = 1, Climbing = 2, Finished = 3 };

    ClimbDirection direction = ClimbDirection::Down;
    // The ladder; taken at start from the climbable item above, when there is one.
    Handle<ClimbableGroupScript> climbingGroup;
    State state = State::NotStarted;
    // Whether the action listens to her state changes.
    bool mcStateCallbackAdded = false;

    // The ladder from the climbable item above, then the base start.
    void Start() override;
    void OnDisable() override;
    bool CanLeaveAction() override { return state != State::Climbing; }
    // Stops listening; a walk to the start is called off (NotStarted).
    void FinishItemFocus() override;
    // The base begin; only when not started: she walks to the start point, the dialogue line
    // hides and the action listens to her state changes.
    void ActionBegin() override;
    // The ladder's top start point climbing down, its bottom one climbing up; without a ladder
    // the action's own position.
    Vector2 StopPoint() override;
    ActionSubType GetActionType() override { return ActionSubType::Climb; }
    void SetIconType() override { iconType = SceneItemIcon::ActionIconType::DobbeltArrowVertical; }
    void CreateFromEditor() override { SetIconType(); }
    // The climb ends on her state change, not here.
    void MC_AnimationDone(MC_StateType) override {}
    void SetCanUseInventory() override { canUseInventory = false; }

    // Her state changed (from, to) while the action listens.
    void OnHeroineStateChanged(MC_StateType from, MC_StateType to);

    static void Describe(FieldTable<SceneActionClimb>& t);

private:
    void ChangeState(State newState);
    void Listen();
    void StopListening();
    // The climb is over (or never began): NotStarted, the icon, her tile's triggers, the inventory.
    void ReadyAgain();

    Subscription heroineChanges_;
};

std::string SceneActionClimbStateName(SceneActionClimb::State state);
