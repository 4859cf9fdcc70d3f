#pragma once

// The general action: the heroine walks to the item, the camera may close in, she looks at it,
// touches or operates it (or plays a custom animation), a line shows in the dialogue box and a
// sound plays at their moments, and at her change moment the action makes its changes. It then
// gives control back and, unless it is to be repeated, finishes so that the next action becomes
// current. Most items use it. Lives with its object.
//
// Progress: State, and the tasks of TaskFlag; ready to leave once the line has been seen (or
// there is none), the changes are made, the inventory is evaluated and the timeline is over.

#include "core/shared/IActionRoomGate.h"
#include "core/shared/IDialogHead.h"
#include "items/actions/SceneAction.h"
#include "platform/base/Event.h"
#include "platform/content/AssetRef.h"

#include <random>

class AnimationCustom;
class ItemLight;
class TimelinePlayer;

class SceneActionMulti : public SceneAction {
public:
    enum class State {
        NotStarted = 0, WalkToStart = 1, WaitingForItemCamera = 2, BeforeActionChanges = 3, AfterActionChanges = 4,
        ReadyToLeave = 5, WaitingToFinsh = 6,
    };
    enum TaskFlag : int { None = 0, dialogShown = 1, ActionChanges = 2, UpdatedInventory = 4, TimeLineDone = 8, Animation = 16, ReadyToLeave = 15 };

    // Ready to leave: finish, so that the next action becomes current; false: it can run again.
    bool goToNextAfterTouch = true;
    bool useInventoryObject = false;
    // Picks the speaker's head picture for the line; wins over talkHead. May be none.
    Handle<IDialogHead> headSelector;
    // The head picture shown with the line; may be empty.
    SpriteAsset talkHead;
    // The text tag; "*" + a name draws from a category.
    std::string actionTextKey;
    StartEvent textStart = StartEvent::OnActionChange;
    float textDelay = 0.0f;
    ActionAnim actionAnim = ActionAnim::LookAt;
    // Seconds before her animation starts.
    float animationDelay = 0.0f;
    // A custom animation; may be none.
    Handle<AnimationCustom> customAnimation;
    StartEvent audioStart = StartEvent::OnActionChange;
    float audioDelay = 0.0f;
    Handle<VirtualCamera> changeItemCamera;
    bool removeItemCamera = false;
    StartEvent removeCameraEvent = StartEvent::OnActionStart;
    // Played at the changes; may be none.
    Handle<TimelinePlayer> playable;
    std::vector<Handle<IActionRoomGate>> roomGates;
    Handle<IActionRoomGate> roomGate;
    Handle<ItemLight> itemLight;
    // She changes clothes at the changes; the action is then a lock until she wears the others.
    bool changeClothes = false;

    // Not authored.
    // The timeline drives the dialogue or the heroine, so the action waits for it (found at start).
    bool timelineHasControl = false;
    int tasksDoneFlags = None;
    State state = State::NotStarted;
    // The dialogue line of the current run.
    std::string dialogText;

    // The base start, then whether the timeline takes control (a dialogue control track, or a
    // skeleton cutscene track bound to the heroine's skeleton).
    // Warns when a head selector and a fixed head are both given (the selector wins).
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    // NotStarted: the camera change, the stop request, WalkToStart. Ready to leave: dropped (with
    // goToNextAfterTouch) or run again.
    void ActionBegin() override;
    // LookAt, Touch or Operate by actionAnim, else None.
    ActionSubType GetActionType() override;
    // WalkToStart or BeforeActionChanges go back to NotStarted.
    void FinishItemFocus() override;
    // Not while she is at work (the item camera, before and after the changes).
    bool CanLeaveAction() override;
    bool IsWaitingToBeDeactivated() override { return state == State::WaitingToFinsh; }
    bool IsReadyToFinish() override;
    // Off at once, or once no sound on it or below plays and its timeline (on it or below) is over.
    void FinishAction() override;
    // The base end result; the timeline goes to its end.
    void FinishImmediately() override;
    // With changeClothes: until she wears her other clothes; else the base answer.
    bool IsLocked() override;
    // Undoes as asked, then NotStarted (nothing in NotStarted while the object is on). With
    // restartAll and useInventoryObject the inventory object goes back to the inventory and the
    // branch wants it again, but only when this run evaluated it.
    void Restart(bool restartAll) override;
    // The change moment: text, sound, objects and images, icon, NPCs, camera, tools, inventory.
    void MakeActionChanges() override;
    // Her animation is done (the arrival's report is not): text, sound and tools of OnActionDone.
    void MC_AnimationDone(MC_StateType mcType) override;
    void GotTimelineEvent(TimelineEvent type) override;

    // Shows dialogText when start is textStart, through the level interface with the cancel
    // button after textDelay; listens for the box to start hiding.
    void ShowText(StartEvent start);
    void PlayAudio(StartEvent start);
    void RemoveItemCameraIfNeeded(StartEvent start);
    void AddTaskToDone(TaskFlag task);
    void ChangeState(State newState);
    // The timeline counts as over: TimeLineDone, then the line it may have left is awaited.
    void EndTimeline();
    // This run has evaluated the inventory object.
    bool InventoryEvaluated() const { return inventoryEvaluated_; }

    static void Describe(FieldTable<SceneActionMulti>& t);

private:
    void OnHeroineStateChanged(MC_StateType from, MC_StateType to);
    void ChooseTexts();
    void DialogShown();
    void SendStopRequest();
    Routine StartActionRoutine(float delay);
    Routine FinishWhenSoundStops();
    Routine WaitForTimeline();

    Subscription heroineChanges_;
    Subscription dialogHide_;
    bool listensToDialog_ = false;
    // The draw of a category's entry.
    std::minstd_rand random_{std::random_device{}()};
    RoutineHandle startRoutine_;
    RoutineHandle timelineRoutine_;
    bool inventoryEvaluated_ = false;
};

std::string SceneActionMultiStateName(SceneActionMulti::State state);
