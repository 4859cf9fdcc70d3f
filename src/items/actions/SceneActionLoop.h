#pragma once

// An entry of an item's action list that cycles through the entries placed under it (an item that
// says something different each time). Its entries are the IActionSubHandler components of its
// direct children, collected in sibling order on first use and kept. It moves on when its icon is
// refreshed or asked about while the current entry can be left, never while it cannot; the entry
// an icon refresh lands on is the one the next begin runs. Nothing of it is saved; after a restore
// it starts again from its first entry. Lives with its object, among the children of an action
// handler.

#include "core/layer/GameLayerObject.h"
#include "items/actions/SceneAction.h"
#include "platform/base/Handle.h"

#include <vector>

class SceneActionLoop : public GameLayerObject, public IActionSubHandler {
public:
    // The entry the loop stands on; not authored.
    Handle<IActionSubHandler> currentAction;

    // Collects the entries and logs "<type> awake Actions.Length <count>".
    void Awake() override;

    // The current entry's action; with none current the loop first takes its first entry.
    SceneAction* GetCurrentAction() override;
    void SetToCurrent(bool) override {}
    // Takes the first entry when none is current, else does not move; the current entry when it is an action.
    SceneAction* UpdateCurrentAction() override;
    // Moves twice (once to find an entry, once more to ask it) and answers that entry.
    bool ShouldShowIcon() override;
    // Moves once, then refreshes the current entry's icon.
    void UpdateIcon() override;
    bool ShouldBeSkipped() override { return false; }
    void AddFocus() override;
    // Nothing while the current entry cannot be left; else focuses and begins the current entry.
    void ActionBegin() override;
    void FinishItemFocus() override;
    bool IsReadyToFinish() override;
    void FinishAction() override;
    // The current entry gets FinishAction.
    void FinishImmediately() override;
    // The current entry's answer; false without one.
    bool CanLeaveAction() override;
    bool IsWaitingToBeDeactivated() override;
    // The current entry's answer; true without one.
    bool IsDeactivated() override;
    // The current entry's stop point; (0, 0) without one.
    Vector2 StopPoint() override;
    void HidesDialog() override;
    // Not built for the loop: only logs "<type> Restart is not implemented".
    void Restart(bool resetActivateAndDeactivate) override;
    void CreateFromEditor() override {}
    Transform* GetTransform() override { return &transform(); }
    ActionSubType GetActionType() override { return ActionSubType::ActionSwitch; }
    // The current entry's IsReadyToFinish; false without one.
    bool IsActionFinished();
    // The entries on the direct children as they stand now.
    std::vector<IActionSubHandler*> HeldEntries() const override;

    static void Describe(FieldTable<SceneActionLoop>& t);

private:
    // The entries on the direct children, in sibling order; collected on first use and kept.
    const std::vector<Handle<IActionSubHandler>>& Actions();
    // Moves the loop: the first entry with none current; the next one (wrapping round) when the
    // current one can be left. Returns the current entry.
    IActionSubHandler* NextAction();

    std::vector<Handle<IActionSubHandler>> _actions;
    bool collected_ = false;
};
