#pragma once

// An entry of an item's action list that is not an action itself: an ordered queue of conditional
// choices, each an object whose own active flag is the condition and the action to forward to
// while it holds. Every request of the action handler goes to the action of the first choice
// whose condition holds; the choice does not change while the chosen action cannot be updated.
// After the chosen action has finished and switched itself off, the switch switches its own
// object off. Lives with its object, among the children of an action handler; the chosen actions
// belong to the same item.

#include "core/layer/GameLayerObject.h"
#include "items/actions/SceneAction.h"
#include "platform/base/Handle.h"
#include "platform/routine/Routine.h"

#include <string>
#include <vector>

class SceneActionSwitch : public GameLayerObject, public IActionSubHandler {
public:
    // One choice of the queue.
    struct ActionChooser {
        // The condition; none means always.
        Handle<GameObject> activeObject;
        // The action forwarded to while this choice is taken; may be none.
        Handle<SceneAction> action;

        // No condition, or the condition object's own active flag is set (whatever its parents).
        bool IsInQueue() const;
        // "ActionChooser left <condition> right <action>", "null" for either when absent.
        std::string ToString() const;

        static void Describe(FieldTable<ActionChooser>& t);
    };

    // The choices, tested in order.
    std::vector<ActionChooser> actionQueue;
    // The chosen action; not authored.
    Handle<SceneAction> currentAction;
    // Older authored form of the choices and their conditions; only TestNumbers reads them.
    std::vector<Handle<SceneAction>> actions;
    std::vector<Handle<GameObject>> conditions;

    // Without choosing again.
    SceneAction* GetCurrentAction() override { return currentAction.Get(); }
    void SetToCurrent(bool itemIsActivated) override;
    // Chooses; the chosen action or none.
    SceneAction* UpdateCurrentAction() override;
    // Forwarded without choosing; false with none chosen.
    bool ShouldShowIcon() override;
    void UpdateIcon() override;
    // Chooses; true with none chosen.
    bool ShouldBeSkipped() override;
    // Chooses and focuses the chosen action; logs "<type> Could not choose an action <switch>" without one.
    void AddFocus() override;
    // Chooses again; a changed choice moves the focus (and the icon) to the new action, which begins.
    void ActionBegin() override;
    void FinishItemFocus() override;
    bool IsReadyToFinish() override;
    // The chosen action finishes; once its object is off (at once or on a later frame) the
    // switch's own object goes off.
    void FinishAction() override;
    void FinishImmediately() override {}
    bool CanLeaveAction() override;
    bool IsWaitingToBeDeactivated() override;
    // The switch's object is off, or none is chosen, or the chosen action's object is off.
    bool IsDeactivated() override;
    // The chosen action's stop point; the switch's own position with none.
    Vector2 StopPoint() override;
    void HidesDialog() override;
    // Every choice's action restarts; the switch's own flag and its choice stay.
    void Restart(bool resetActivateAndDeactivate) override;
    // Adds a child "LookAtState" with a general action that looks.
    void CreateFromEditor() override;
    Transform* GetTransform() override { return &transform(); }
    ActionSubType GetActionType() override { return ActionSubType::ActionSwitch; }
    // The actions of the queue.
    std::vector<IActionSubHandler*> HeldEntries() const override;

    // Authoring check: the older lists are missing or do not hold one action more than conditions.
    bool TestNumbers() const;

    static void Describe(FieldTable<SceneActionSwitch>& t);

private:
    void FindAndSetCurrentAction();
    Routine DisableWhenActionIsDisabled();

    RoutineHandle finishRoutine_;
};
