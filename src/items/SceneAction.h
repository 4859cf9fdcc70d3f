#pragma once

// A scene action: one thing a scene item does when the heroine uses it (look at it, pick something
// up, hide, climb, stop). Each action is a component on its own child object below one of the
// item's action handlers; the handler's children, in sibling order, are the item's actions one
// after the other. A finished action switches its own object off, so the handler makes the next
// active sibling current. SceneAction is the base of every single action: it answers the handler
// through IActionSubHandler, gives the heroine's states its stop point, goal and facing, and
// raises the four class-wide events through which the item managers learn that an action took or
// gave back control. Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "core/shared/MC_StateType.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/math/Vector.h"

#include <string>
#include <vector>

class AudioSource;
class GameLayer;
class GameObject;
class InventoryHandler;
class SceneAction;
class SceneItem;
class SceneItemActionHandler;
class Transform;

// What an action needs of an NPC handler on its object (NPC_ActionHandler implements it).
class IActionNPC {
public:
    virtual ~IActionNPC() = default;
    // The moment (SceneAction::StartEvent as int) at which the NPC starts.
    virtual int StartEventOf() const = 0;
    virtual void StartNPC() = 0;
    virtual void LeaveNPC() = 0;
};

// The way the heroine faces at an action.
enum class LookDirection { Left = 0, Right = 1, Both = 2 };
// The heroine's animation for the general, timeline-wait and similar actions.
enum class ActionAnim { LookAt = 0, Touch = 1, Operate = 2, Custom = 3, None = 4 };
// The kinds the authoring tools name and create.
enum class ActionSubType {
    LookAt = 0, Touch = 1, Operate = 2, PickUp = 3, Dialog = 4, Remove = 5, Locked = 6, Timer = 7, Hide = 8,
    Inactivate = 9, ActionSwitch = 10, ActionToggle = 11, ActionSideSelector = 12, Stop = 13, Climb = 14,
    HorizontalRoomGate = 15, None = 16,
};
std::string ActionSubTypeName(ActionSubType type);

// One entry of an item's action list: a single action, or a composite that forwards to an action
// of its choice.
class IActionSubHandler {
public:
    virtual ~IActionSubHandler() = default;
    virtual SceneAction* GetCurrentAction() = 0;
    virtual void SetToCurrent(bool itemIsActivated) = 0;
    // Lets a composite choose anew; the current action.
    virtual SceneAction* UpdateCurrentAction() = 0;
    virtual bool ShouldShowIcon() = 0;
    virtual void UpdateIcon() = 0;
    virtual bool ShouldBeSkipped() = 0;
    virtual void AddFocus() = 0;
    virtual void ActionBegin() = 0;
    virtual void FinishItemFocus() = 0;
    virtual bool IsReadyToFinish() = 0;
    virtual void FinishAction() = 0;
    virtual void FinishImmediately() = 0;
    virtual bool CanLeaveAction() = 0;
    virtual bool IsWaitingToBeDeactivated() = 0;
    virtual bool IsDeactivated() = 0;
    virtual Vector2 StopPoint() = 0;
    virtual void HidesDialog() = 0;
    virtual void Restart(bool resetActivateAndDeactivate) = 0;
    virtual void CreateFromEditor() = 0;
    virtual Transform* GetTransform() = 0;
    virtual ActionSubType GetActionType() = 0;
};

class SceneAction : public GameLayerObject, public IActionSubHandler {
public:
    // What a timeline reports to an item's current action.
    enum class TimelineEvent { TimelineControlEnded = 0, SceneOver = 1, None = 2 };
    // The moments at which an action's NPC handlers start.
    enum class StartEvent { OnActionStart = 0, OnActionChange = 1, OnActionDone = 2 };

    // The actions' notices are the level context's events onArrived, onHideUI,
    // onActionControlComplete and onActionsNeedUpdate (core/level/LevelContext.h).
    using OnActionChangeDelegate = Event<::GameLayer*>;
    using OnHideUIDelegate = Event<bool>;

    LookDirection viewDirection = LookDirection::Both;
    bool canUseInventory = true;
    bool hideInventoryWhenInactive = true;
    std::vector<Handle<GameObject>> deactivate;
    std::vector<Handle<GameObject>> activate;
    float stopIntervalNew = 0.0f;
    bool alwaysStopOnEdge = false;
    std::string actionText;
    bool actionFinishInProgress = false;

    void Start() override;

    // IActionSubHandler, base behaviour.
    SceneAction* GetCurrentAction() override { return this; }
    void SetToCurrent(bool) override {}
    SceneAction* UpdateCurrentAction() override { return this; }
    bool ShouldShowIcon() override { return true; }
    void UpdateIcon() override {}
    bool ShouldBeSkipped() override { return false; }
    // Shows the item's icon.
    void AddFocus() override;
    // Writes "ActionBegin <action> <item>" to the beta log.
    void ActionBegin() override;
    void FinishItemFocus() override {}
    bool IsReadyToFinish() override { return false; }
    // Switches the action's object off.
    void FinishAction() override;
    void FinishImmediately() override;
    bool CanLeaveAction() override { return true; }
    bool IsWaitingToBeDeactivated() override { return false; }
    // The action's own object is not active.
    bool IsDeactivated() override;
    // The action's own position (x, y).
    Vector2 StopPoint() override;
    void HidesDialog() override {}
    // Switches the object on; with the flag, first undoes the action's object changes.
    void Restart(bool resetActivateAndDeactivate) override;
    void CreateFromEditor() override {}
    Transform* GetTransform() override;
    ActionSubType GetActionType() override { return ActionSubType::None; }

    // The heroine arrived at the stop point: raises the level context's onArrived with the action's layer.
    virtual void ArrivedAtPoint();
    // The action's effects (inventory, objects, texts); the base does nothing.
    virtual void MakeActionChanges() {}
    // The heroine's animation for that state is done; the base does nothing.
    virtual void MC_AnimationDone(MC_StateType type);
    // The point her reach or look aims at: the child "Goal"; else "Handle" (with a warning); else
    // the action's own position.
    virtual Vector2 GetActionGoal();
    // Plays the action's sound source when it exists and is active, after withDelay when not 0.
    virtual void PlaySound(float withDelay);
    virtual void GotTimelineEvent(TimelineEvent type);

    // The action has a "Goal" child.
    bool HasAddedGoal();
    // Every NPC handler gathered at start whose startEvent equals currentStartTime starts.
    void StartNPCIfReady(int currentStartTime);
    // Every gathered NPC handler leaves.
    void LeaveNPC();

    // The scene item above the action (inactive parents included, nearest first); none when none.
    SceneItem* GetItemScript();
    // The action handler above the action; none when none.
    SceneItemActionHandler* ActionHandler();

    // The shared events, raised for this action's layer.
    void ActionControlStartEvent();
    void ActionControlCompleteEvent();
    void ActionsNeedUpdateEvent();

    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("viewDirection", &D::viewDirection);
        t.Field("canUseInventory", &D::canUseInventory);
        t.Field("hideInventoryWhenInactive", &D::hideInventoryWhenInactive);
        t.Field("deactivate", &D::deactivate);
        t.Field("activate", &D::activate);
        t.Field("stopIntervalNew", &D::stopIntervalNew);
        t.Field("alwaysStopOnEdge", &D::alwaysStopOnEdge);
    }

protected:
    std::vector<Handle<IActionNPC>> npcHandlers;
    bool npcHandlersGathered = false;

private:
    Handle<SceneItem> item_;
    Handle<SceneItemActionHandler> handler_;
};
