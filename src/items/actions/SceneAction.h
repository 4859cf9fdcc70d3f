#pragma once

// A scene action: one thing a scene item does when the heroine uses it (look at it, pick something
// up, hide, climb, stop). Each action is a component on its own child object below one of the
// item's action handlers; the handler's children, in sibling order, are the item's actions one
// after the other. A finished action switches its own object off, so the handler makes the next
// active sibling current. SceneAction is the base of every single action: it answers the handler
// through IActionSubHandler, gives the heroine's states its stop point, goal and facing, and
// raises the four class-wide events through which the item managers learn that an action took or
// gave back control. Lives with its object.

#include "core/fade/FadeTool.h"
#include "core/layer/GameLayerObject.h"
#include "core/shared/IActionLock.h"
#include "core/shared/MC_StateType.h"
#include "items/actions/ActionTool.h"
#include "items/scene/SceneItemIcon.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"

#include <functional>
#include <string>
#include <vector>

class AudioSource;
class FadeTool;
class GameLayer;
class GameObject;
class InventoryHandler;
class SceneAction;
class SceneItem;
class SceneItemActionHandler;
class TimelinePlayer;
class Transform;
class VirtualCamera;

// What an action needs of an NPC handler on its object (NPC_ActionHandler implements it).
class IActionNPC {
public:
    virtual ~IActionNPC() = default;
    // The moment at which the NPC starts: OnActionStart 0, OnActionChange 1, OnActionDone 2,
    // OnTimelineSignal 3 (the first three are SceneAction::StartEvent's).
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
// The kind of an action that plays one of her animations: LookAt, Touch, Operate; None otherwise.
ActionSubType ActionTypeFromAnim(ActionAnim anim);

// The heroine as the actions drive her (her MC_Script implements it; she stands a floor above the
// items). Found on the level context's heroine; an action without her skips the step.
class IActionHeroine {
public:
    virtual ~IActionHeroine() = default;
    // Sends her to the action's stop point (a stop request that carries the action).
    virtual void StopAtAction(SceneAction* itemAction) = 0;
    // Plays her animation for the action (LookAt, Touch, Operate, Custom; None: the stop state).
    virtual void StartAction(SceneAction* itemAction, ActionAnim action, float animationDelay) = 0;
    // Her state changes (from, to), for as long as the subscription lives.
    virtual Subscription SubscribeStateChanged(std::function<void(MC_StateType, MC_StateType)> handler) = 0;
    virtual void TurnTowardsPoint(Vector2 point) = 0;
    // -1 when she faces left, else 1.
    virtual int GazeXDirection() = 0;
    virtual void ChangeGazeXDirection() = 0;
    // Her hide state with the hide action: she steps into the hiding place.
    virtual void StartHideState(SceneAction* itemAction) = 0;
    // She comes out of hiding, unless she is not hiding or may not come out.
    virtual void StartToUnhide() = 0;
    // Her climbing state with the climb action; false when it refused her (she did not change).
    virtual bool StartClimbing(SceneAction* itemAction) = 0;
    virtual void ResetMoveGoal() = 0;
    virtual void ChangeClothes() = 0;
    virtual bool HasChangedToOtherClothes() = 0;
};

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
    // The entries a composite forwards to, as authored; none for a single action.
    virtual std::vector<IActionSubHandler*> HeldEntries() const { return {}; }
};

// The composite's load check: composites that hold one another in a ring (a toggle naming itself,
// two toggles naming each other, a loop holding a toggle that names the loop) would ask each other
// for ever. Reports the ring on the composite, "its entries lead back to it: A -> B -> A".
void CheckEntryRing(const IActionSubHandler& composite, ContentReport& report);
// The object names of the first way from composite through the entries it holds back to itself
// ("A -> B -> A"); empty when there is none.
std::string EntryRing(const IActionSubHandler& composite);

class SceneAction : public GameLayerObject, public IActionSubHandler, public IActionLock {
public:
    // What a timeline reports to an item's current action; only TimelineControlEnded is sent.
    enum class TimelineEvent { TimelineControlEnded = 0, SceneOver = 1, None = 2 };
    // The moment of an action at which a text shows, a sound plays, the item camera is removed or
    // an NPC handler starts: it takes control, the heroine's change moment, her animation is done.
    enum class StartEvent { OnActionStart = 0, OnActionChange = 1, OnActionDone = 2 };

    // The actions' notices are the level context's events onArrived, onHideUI,
    // onActionControlComplete and onActionsNeedUpdate (core/level/LevelContext.h): every layer's
    // item manager hears them and tells its own actions by the layer they carry.
    using OnActionChangeDelegate = Event<::GameLayer*>;
    using OnHideUIDelegate = Event<bool>;
    using OnArrivedDelegate = Event<>;

    // Authored.
    LookDirection viewDirection = LookDirection::Both;
    bool canUseInventory = true;
    bool hideInventoryWhenInactive = true;
    std::vector<Handle<GameObject>> deactivate;
    std::vector<Handle<GameObject>> activate;
    std::vector<Handle<FadeTool>> imagesFadeOut;
    std::vector<Handle<FadeTool>> imagesFadeIn;
    SceneItemIcon::ActionIconType iconType = SceneItemIcon::ActionIconType::LookAt;
    SceneItemIcon::ActionIconArrow iconArrow = SceneItemIcon::ActionIconArrow::None;
    // When set, the item's icon shows at this object's position.
    Handle<GameObject> changeIconPositionTo;
    // Width (world units) of the stretch, centred on the stop point, within which she may stop.
    float stopIntervalNew = 0.0f;
    // Inside that stretch she still walks to the end she faces.
    bool alwaysStopOnEdge = false;

    // Not authored.
    Handle<VirtualCamera> _itemCamera;
    // The action's short text, filled by the kinds from their text tag.
    std::string actionText;
    // Set when the action starts to finish; a restart does not clear it.
    bool actionFinishInProgress = false;
    // Seconds the action waits after switching to its item camera.
    float cameraDelayForAction = 0.0f;

    // Prepares the fade-out images (0..1 over the item fade time) and gathers the NPC handlers.
    void Start() override;

    // IActionSubHandler, base behaviour.
    SceneAction* GetCurrentAction() override { return this; }
    void SetToCurrent(bool) override {}
    SceneAction* UpdateCurrentAction() override { return this; }
    bool ShouldShowIcon() override { return true; }
    // The item's icon takes the action's picture, arrow and position without showing; nothing
    // when the item has no icon.
    void UpdateIcon() override;
    bool ShouldBeSkipped() override { return false; }
    // As UpdateIcon, then the icon shows.
    void AddFocus() override;
    // Writes "ActionBegin <action> <item>" to the beta log.
    void ActionBegin() override;
    void FinishItemFocus() override {}
    bool IsReadyToFinish() override { return false; }
    // Switches the action's object off, at once or once no sound on it or below it plays.
    void FinishAction() override;
    // The end result without fades, sounds, tools, NPCs or events; the object goes off.
    void FinishImmediately() override;
    bool CanLeaveAction() override { return true; }
    bool IsWaitingToBeDeactivated() override { return false; }
    // The action's own object is not active.
    bool IsDeactivated() override;
    // The action's own position (x, y).
    Vector2 StopPoint() override;
    void HidesDialog() override {}
    // Switches the object on; with the flag, first undoes the action's object and image changes.
    void Restart(bool resetActivateAndDeactivate) override;
    void CreateFromEditor() override { SetIconType(); }
    Transform* GetTransform() override;
    ActionSubType GetActionType() override { return ActionSubType::None; }

    // The heroine arrived at the stop point: raises onArrived with the action's layer.
    virtual void ArrivedAtPoint();
    // The action's effects at the heroine's change moment; the base does nothing.
    virtual void MakeActionChanges() {}
    // The heroine's animation for that state is done; the base does nothing.
    virtual void MC_AnimationDone(MC_StateType type);
    // The point her reach or look aims at: the child "Goal"; else "Handle" (with a warning); else
    // the action's own position.
    virtual Vector2 GetActionGoal();
    // Plays the action's sound source when it exists and is active and enabled, after withDelay
    // seconds when not 0.
    virtual void PlaySound(float withDelay);
    // The authoring icon: LookAt.
    virtual void SetIconType() { iconType = SceneItemIcon::ActionIconType::LookAt; }
    virtual void SetCanUseInventory() { canUseInventory = true; }
    // IActionLock: the object is on and the action has not begun to finish.
    bool IsLocked() override;
    // A switch composite asks it before it changes its choice.
    virtual bool CanUpdateSwitch() { return CanLeaveAction(); }
    virtual void GotTimelineEvent(TimelineEvent type);
    // Adds actionText to actionTags when not empty.
    virtual void AddUsedTextTags(std::vector<std::string>& actionTags, std::vector<std::string>& simpleTags,
                                 std::vector<std::string>& inventoryTags, std::vector<std::string>& categoryTags);
    // Logs "Texttag <actionText> used on <action> active True|False" when actionText is not empty.
    virtual void PrintTextTagsFromEditor();
    // Authoring check: viewDirection is not Both and the action has a "Goal" child.
    virtual bool GoalWarning();

    // Lookups, each made once and kept ("none" is kept for the goal too).
    // The action's own sound source, else the first on its active children.
    ::AudioSource* AudioSource();
    // The direct child "Goal"; none when none.
    GameObject* Goal();
    bool HasAddedGoal() { return Goal() != nullptr; }
    // The action tools on the action's own object, in component order.
    const std::vector<Handle<ActionTool>>& ActionTools();
    // The scene item above the action (inactive parents included, nearest first); none when none,
    // and then looked for again next time.
    SceneItem* ItemParent() { return GetItemScript(); }
    SceneItem* GetItemScript();
    // The action handler above the action; none when none.
    SceneItemActionHandler* ActionHandler();
    // The level's inventory handler; none outside a level.
    ::InventoryHandler* InventoryHandler();
    VirtualCamera* ItemCamera() const { return _itemCamera.Get(); }
    void SetItemCamera(VirtualCamera* camera);

    // Every action tool on the object whose changeEvent equals changeEvent makes its changes.
    void UpdateTools(ActionTool::ChangeOnEvent changeEvent);
    // The fade-out images fade and go off, the fade-in images come on and fade in, then the
    // deactivate list goes off and the activate list on (with the layer's bookkeeping).
    void UpdateObjectsAndImages();
    // Every gathered NPC handler whose start moment equals moment starts; Leave: every one leaves.
    void StartNPCIfReady(StartEvent moment) { StartNPCIfReady(static_cast<int>(moment)); }
    void StartNPCIfReady(int moment);
    void LeaveNPC();
    // The inventory branch above the action evaluates its holder's object; warns without them.
    // Whether it was evaluated.
    bool UseInventoryObject();
    // The inventory branch above gets its holder's object back and wants it again (the restart of
    // a run that evaluated it); an object it takes again and again stays one it reuses.
    void ReturnInventoryObject();
    bool IsInventoryAction();

    // Item camera.
    void SetItemCameraToUseWhenReady(VirtualCamera* camera, float delay);
    // Switches to the stored item camera; the seconds to wait for it (0 without one, or when it shows).
    float UseItemCamera();
    // The item's camera and the action's become camera.
    void SetNewItemCamera(VirtualCamera* camera);
    void RemoveItemCameraAndUseRoomCamera();
    void UseRoomCamera();

    // The shared events, raised for this action's layer.
    void ActionControlStartEvent();
    void ActionControlCompleteEvent();
    void ActionsNeedUpdateEvent();
    // A begin request after the action handed over: logged as an error and dropped.
    void ActionBeginNextEvent();
    void AddActionBeginToAnalytics() {}
    // The level's heroine; none outside a level or without her.
    static IActionHeroine* Heroine();

    // Authoring checks: an entry of deactivate carries a scene item or a room gate; the stretch is
    // positive and below the heroine's minimum stop distance (or the layer has no heroine).
    bool DeactivateWarning();
    bool StopIntervalWarning();
    // The marker pass (an authoring step on the level scene): every object of activate and
    // deactivate, and the object of every image of imagesFadeIn and imagesFadeOut, that no record
    // of its own keeps gets its save-finder marker; a missing entry is warned about.
    virtual void MakeGameObjectsSavable();
    // One object of the pass: marked unless a record of its own keeps it; a missing one is warned
    // about with the text given.
    void MarkForSave(GameObject* object, const std::string& missing);

    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("viewDirection", &D::viewDirection);
        t.Field("canUseInventory", &D::canUseInventory);
        t.Field("hideInventoryWhenInactive", &D::hideInventoryWhenInactive);
        t.Field("deactivate", &D::deactivate);
        t.Field("activate", &D::activate);
        t.Field("imagesFadeOut", &D::imagesFadeOut);
        t.Field("imagesFadeIn", &D::imagesFadeIn);
        t.Field("iconType", &D::iconType);
        t.Field("iconArrow", &D::iconArrow);
        t.Field("changeIconPositionTo", &D::changeIconPositionTo);
        t.Field("stopIntervalNew", &D::stopIntervalNew);
        t.Field("alwaysStopOnEdge", &D::alwaysStopOnEdge);
    }

protected:
    // The routine of FinishAction while a sound on the action still plays.
    Routine DisableWhenSoundStops();
    // The player plays, or the level's input is not the player's (a timeline still has the game).
    static bool TimelineStillRuns(const TimelinePlayer* player);
    // The action's own sound source, or an active one on its object or below, plays.
    bool SoundPlaysOnOrBelow();
    // Item and action names for the log lines: "<item> <action> <class>".
    std::string LogPrefix();

    std::vector<Handle<IActionNPC>> npcHandlers;
    bool npcHandlersGathered = false;
    // The running wait of a finish for a sound (or a timeline); a restart stops it.
    RoutineHandle finishRoutine_;

private:
    // Logs the warnings of an item or the action itself in a deactivate list.
    void WarnOwnDeactivate(GameObject* entry);

    Handle<SceneItem> item_;
    Handle<SceneItemActionHandler> handler_;
    Handle<::AudioSource> audio_;
    bool audioLooked_ = false;
    Handle<GameObject> goal_;
    bool noGoal_ = false;
    std::vector<Handle<ActionTool>> tools_;
    bool toolsLooked_ = false;
};

// A composite's begin (on its object): logs "ActionBegin <composite> <item> <handler>" under
// "Action"; when its choice changed, the old choice leaves the focus and the new one takes it;
// then the choice begins.
void BeginChosenAction(GameObject& composite, SceneAction* before, SceneAction* chosen);
