#pragma once

// An entry of an item's action list that alternates between an "on" entry and an "off" entry (a
// switch that turns a thing on, then off, then on again). The entries are the IActionSubHandler
// components of two authored objects: plain actions or other composites. Only a begin flips it,
// just before the new entry begins; the handler's re-evaluations of its list leave it as it is, and
// the entry they are shown (focus, icon) is the one the next begin runs. Nothing of it is saved;
// after a restore it starts again from startAsOn. Lives with its object, among the children of an
// action handler.

#include "core/layer/GameLayerObject.h"
#include "items/actions/SceneAction.h"
#include "platform/base/Handle.h"

class SceneActionToggle : public GameLayerObject, public IActionSubHandler {
public:
    // Carry the "on" and the "off" entry.
    Handle<GameObject> turnOnAction;
    Handle<GameObject> turnOffAction;
    // The state the thing starts in.
    bool startAsOn = true;
    // The entry last made current; not authored.
    Handle<IActionSubHandler> currentAction;

    // The current entry starts as the "on" entry with startAsOn, else the "off" entry.
    void Awake() override;

    // The current entry's current action; none without a current entry.
    SceneAction* GetCurrentAction() override;
    void SetToCurrent(bool) override {}
    // Does not flip; the entry the next begin will run, when it is an action.
    SceneAction* UpdateCurrentAction() override;
    // The entry the next begin will run answers; false without it.
    bool ShouldShowIcon() override;
    // The entry the next begin will run refreshes the item's icon.
    void UpdateIcon() override;
    // Both entries should be skipped (the "off" entry is asked first).
    bool ShouldBeSkipped() override;
    // The entry the next begin will run takes focus.
    void AddFocus() override;
    // Unless the current entry cannot be left: flips, focuses and begins the new current entry.
    void ActionBegin() override;
    void FinishItemFocus() override;
    bool IsReadyToFinish() override;
    void FinishAction() override;
    // The current entry gets FinishAction.
    void FinishImmediately() override;
    bool CanLeaveAction() override;
    bool IsWaitingToBeDeactivated() override;
    // The current entry's answer; true without one.
    bool IsDeactivated() override;
    // The current entry's stop point; (0, 0) without one.
    Vector2 StopPoint() override;
    void HidesDialog() override;
    // Both entries restart ("on" first); the current entry stays.
    void Restart(bool resetActivateAndDeactivate) override;
    // Adds the children "OnAction" and "OffAction", each a general action that looks.
    void CreateFromEditor() override;
    Transform* GetTransform() override { return &transform(); }
    ActionSubType GetActionType() override { return ActionSubType::ActionSwitch; }
    // The entries on the "on" and "off" objects.
    std::vector<IActionSubHandler*> HeldEntries() const override;

    static void Describe(FieldTable<SceneActionToggle>& t);

private:
    // The entries on the two objects, looked up on first use and kept.
    IActionSubHandler* OnAction();
    IActionSubHandler* OffAction();
    // The entry on carrier; none when it is the toggle itself (logged).
    IActionSubHandler* Entry(GameObject* carrier, const char* side);
    // The entry the toggle would flip to; no side effect.
    IActionSubHandler* NextToggleAction();

    Handle<IActionSubHandler> _onAction;
    Handle<IActionSubHandler> _offAction;
    bool onLooked_ = false;
    bool offLooked_ = false;
};
