#pragma once

// An entry of an item's action list that guards the item in the room "SkullRoom": the heroine may
// take it (the cheat action, a pick-up) only while the walking guard assigned to it looks away.
// When the guard faces her as she begins, or turns to face her while she still walks to the item,
// the discovered action runs instead and the guard plays its discovered sequence. Every request of
// the action handler goes to the chosen action. Nothing of it is saved. Lives with its object,
// among the children of an action handler; its actions belong to the same item.

#include "core/layer/GameLayerObject.h"
#include "items/actions/SceneAction.h"
#include "platform/base/Handle.h"
#include "platform/routine/Routine.h"

class GuardWalking;
class IGuardSequence;

class SceneActionCheatGuard : public GameLayerObject, public IActionSubHandler {
public:
    // Authored.
    // Runs when the guard faces her.
    Handle<SceneAction> discovered;
    // Runs otherwise; the per-frame watch only acts when it is a pick-up.
    Handle<SceneAction> cheat;
    Handle<GuardWalking> walkingGuard;
    // The guard's animation when she is discovered.
    Handle<IGuardSequence> discoveredSeguernce;

    // The chosen action; not authored.
    Handle<SceneAction> currentAction;

    // The watch: while she walks to the cheat pick-up (begun through this entry, not yet reaching
    // for it) and the guard turns to face her, the pick-up loses the focus and the discovered
    // action begins.
    void Update() override;

    // Without choosing.
    SceneAction* GetCurrentAction() override { return currentAction.Get(); }
    void SetToCurrent(bool itemIsActivated) override;
    // Chooses; the chosen action.
    SceneAction* UpdateCurrentAction() override;
    bool ShouldShowIcon() override { return true; }
    void UpdateIcon() override;
    bool ShouldBeSkipped() override { return false; }
    // No icon shows on focus.
    void AddFocus() override {}
    // Chooses and begins the chosen action; the discovered one makes the guard stop and play its
    // sequence, then walk on.
    void ActionBegin() override;
    // The chosen action leaves the focus and the choice is forgotten.
    void FinishItemFocus() override;
    bool IsReadyToFinish() override;
    // The chosen action finishes; once it is absent or off the entry's own object goes off.
    void FinishAction() override;
    void FinishImmediately() override {}
    bool CanLeaveAction() override;
    bool IsWaitingToBeDeactivated() override { return false; }
    // None chosen, or the chosen action's object is off.
    bool IsDeactivated() override;
    // The chosen action's goal point (not its stop point); the entry's own position with none.
    Vector2 StopPoint() override;
    void HidesDialog() override;
    // Not supported: only logged.
    void Restart(bool resetActivateAndDeactivate) override;
    // Adds a child "LookAtState" with a general action that looks.
    void CreateFromEditor() override;
    Transform* GetTransform() override { return &transform(); }
    ActionSubType GetActionType() override { return ActionSubType::ActionSwitch; }

    static void Describe(FieldTable<SceneActionCheatGuard>& t);

private:
    // She is in "SkullRoom" and strictly on the side the guard faces.
    bool IsMCSeen();
    void SetCurrentAction();
    Routine DisableWhenActionIsDisabled();

    RoutineHandle finishRoutine_;
    // The cheat action was begun through this entry and has not lost the focus since.
    bool cheatBegun_ = false;
};
