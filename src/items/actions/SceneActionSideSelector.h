#pragma once

// Two entries of an item's action list that choose between two actions by the side of a divider
// the heroine is on: SceneActionSelectorHorizontal takes its top or bottom action by height (an
// item reached from the floor above or below), SceneActionSelectorVertical its left or right
// action by the horizontal position (a door used from either side). The target is her camera
// target; a target exactly on the divider takes the second side (bottom, right). Both sides are
// used once: as soon as either side's action has switched itself off, the selector switches
// itself off too, and the other side is never offered. Nothing of a selector is saved. Lives with
// its object, among the children of an action handler.

#include "core/layer/GameLayerObject.h"
#include "items/actions/SceneAction.h"
#include "platform/base/Handle.h"
#include "platform/routine/Routine.h"

// What the twins share; each names its sides and its divider and says which side a target takes.
class SceneActionSideSelector : public GameLayerObject, public IActionSubHandler {
public:
    // The chosen side; not authored.
    Handle<SceneAction> currentAction;

    // Chooses; switches the selector off when no side is chosen or the chosen side is off.
    SceneAction* UpdateCurrentAction() override;
    // Chooses; the chosen side.
    SceneAction* GetCurrentAction() override;
    void SetToCurrent(bool itemIsActivated) override;
    // These four choose, then forward to the chosen side.
    bool ShouldShowIcon() override;
    void UpdateIcon() override;
    bool ShouldBeSkipped() override;
    void FinishImmediately() override;
    // Without choosing; logs "<type>Could not choose an action <selector>" without a side.
    void AddFocus() override;
    // Chooses again; a changed side takes the focus (and the icon) before it begins.
    void ActionBegin() override;
    void FinishItemFocus() override;
    bool IsReadyToFinish() override;
    // The chosen side finishes; once it is absent or off the selector's own object goes off.
    void FinishAction() override;
    bool CanLeaveAction() override;
    // Either side missing, off or finishing, or no side chosen or the chosen side off; else the
    // chosen side's answer.
    bool IsWaitingToBeDeactivated() override;
    // False while the selector and both sides are on; a side off switches the selector off.
    bool IsDeactivated() override;
    // The chosen side's stop point; the selector's own position with none.
    Vector2 StopPoint() override;
    void HidesDialog() override;
    // Both sides restart (first, then second); the selector's own flag stays.
    void Restart(bool resetActivateAndDeactivate) override;
    // Adds the first side "LookAtStateLeft" at (-1, 0, 0), the second "LookAtStateRight" at
    // (1, 0, 0), each a general action that looks, and the divider "Divider" at the origin.
    void CreateFromEditor() override;
    Transform* GetTransform() override { return &transform(); }
    ActionSubType GetActionType() override { return ActionSubType::ActionSwitch; }

protected:
    // The sides that are set.
    static std::vector<IActionSubHandler*> Held(SceneAction* first, SceneAction* second);
    virtual SceneAction* FirstSide() = 0;
    virtual SceneAction* SecondSide() = 0;
    virtual GameObject* Divider() = 0;
    virtual void SetSides(SceneAction* first, SceneAction* second, GameObject* divider) = 0;
    // The target takes the first side (top, left) against the divider's world position.
    virtual bool TakesFirstSide(Vector3 target, Vector3 divider) const = 0;

private:
    void FindAndSetCurrentAction();
    Routine DisableWhenActionIsDisabled();

    RoutineHandle finishRoutine_;
};

// Top action while her target lies above the divider, else the bottom action.
class SceneActionSelectorHorizontal : public SceneActionSideSelector {
public:
    Handle<SceneAction> topAction;
    Handle<SceneAction> bottomAction;
    Handle<GameObject> horizontalDivider;

    // The two sides.
    std::vector<IActionSubHandler*> HeldEntries() const override { return Held(topAction.Get(), bottomAction.Get()); }

    static void Describe(FieldTable<SceneActionSelectorHorizontal>& t);

protected:
    SceneAction* FirstSide() override { return topAction.Get(); }
    SceneAction* SecondSide() override { return bottomAction.Get(); }
    GameObject* Divider() override { return horizontalDivider.Get(); }
    void SetSides(SceneAction* first, SceneAction* second, GameObject* divider) override;
    bool TakesFirstSide(Vector3 target, Vector3 divider) const override { return target.y > divider.y; }
};

// Left action while her target lies left of the divider, else the right action.
class SceneActionSelectorVertical : public SceneActionSideSelector {
public:
    Handle<SceneAction> leftAction;
    Handle<SceneAction> rightAction;
    Handle<GameObject> leftRightDivider;

    // The two sides.
    std::vector<IActionSubHandler*> HeldEntries() const override { return Held(leftAction.Get(), rightAction.Get()); }

    static void Describe(FieldTable<SceneActionSelectorVertical>& t);

protected:
    SceneAction* FirstSide() override { return leftAction.Get(); }
    SceneAction* SecondSide() override { return rightAction.Get(); }
    GameObject* Divider() override { return leftRightDivider.Get(); }
    void SetSides(SceneAction* first, SceneAction* second, GameObject* divider) override;
    bool TakesFirstSide(Vector3 target, Vector3 divider) const override { return target.x < divider.x; }
};
