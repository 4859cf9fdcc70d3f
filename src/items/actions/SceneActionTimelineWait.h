#pragma once

// The timeline-wait action: the heroine walks to the item, the camera may close in, she plays her
// animation, and at her change moment the action makes its changes and plays its timeline. By
// default the timeline has the game while it plays and the action waits until it is over; then one
// object goes off and one on, the action finishes and the items are evaluated again. It always
// finishes after its timeline. Lives with its object.

#include "items/actions/SceneAction.h"

class AnimationCustom;
class TimelinePlayer;

class SceneActionTimelineWait : public SceneAction {
public:
    enum class State {
        NotStarted = 0, WalkToStart = 1, WaitingForItemCamera = 2, BeforeActionChanges = 3, TimelineHasControl = 4,
        WaitingForTimeline = 5, AllIsDone = 6, WaitingToFinsh = 7,
    };

    // Authored.
    // A begin once the action started to finish is dropped; false: it runs again.
    bool goToNextAfterTouch = true;
    // When the timeline plays, the inventory branch above evaluates its object.
    bool useInventoryObject = false;
    // The timeline has the game while it plays; the action waits in TimelineHasControl.
    bool timelineHasControl = true;
    // The action waits until the player stopped, also after the timeline gave control back.
    bool waitUntilTimelineIsDone = true;
    Handle<GameObject> deactivateOnDone;
    Handle<GameObject> activateOnDone;
    Handle<TimelinePlayer> playable;
    ActionAnim actionAnim = ActionAnim::LookAt;
    Handle<AnimationCustom> customAnimation;
    StartEvent audioStart = StartEvent::OnActionChange;
    float audioDelay = 0.0f;
    Handle<VirtualCamera> changeItemCamera;
    bool removeItemCamera = false;

    // Set by the action.
    State state = State::NotStarted;

    void OnDisable() override;
    // NotStarted: the camera change, the stop request, WalkToStart. WaitingToFinsh: dropped (with
    // goToNextAfterTouch) or run again.
    void ActionBegin() override;
    // LookAt, Touch or Operate by actionAnim, else None.
    ActionSubType GetActionType() override;
    // Back to NotStarted, except in WaitingForTimeline.
    void FinishItemFocus() override;
    bool CanLeaveAction() override { return state != State::TimelineHasControl; }
    // The base end result; the timeline goes to its end and applies its last frame.
    void FinishImmediately() override;
    bool IsWaitingToBeDeactivated() override { return state == State::WaitingToFinsh; }
    // Rewinds the timeline and goes back to NotStarted; the inventory object returns to the
    // inventory (and the branch wants it again) only when this run evaluated it. A running finish
    // is stopped.
    void Restart(bool resetActivateAndDeactivate) override;
    bool IsReadyToFinish() override;
    // Off at once, or once its sounds and its playing timeline are over.
    void FinishAction() override;
    bool ShouldShowIcon() override { return state != State::TimelineHasControl && state != State::WaitingForTimeline; }
    // The change moment: sound, objects and images, icon, NPCs, then the timeline plays.
    void MakeActionChanges() override;
    void MC_AnimationDone(MC_StateType mcType) override;
    bool CanUpdateSwitch() override { return state == State::NotStarted; }
    // The end of the timeline's control.
    void GotTimelineEvent(TimelineEvent type) override;
    // The inventory icon below an inventory branch; operate for Touch or Operate; talk with a
    // timeline and another animation than LookAt; else look-at.
    void SetIconType() override;

    // Sets state; entering AllIsDone runs the done activities (NPCs, layer change, the objects,
    // the finish, the items' update).
    void ChangeLocalState(State newState);
    // This run has evaluated the inventory object.
    bool InventoryEvaluated() const { return inventoryEvaluated_; }

    // The marker pass also keeps the two objects it switches when the timeline is done.
    void MakeGameObjectsSavable() override;

    static void Describe(FieldTable<SceneActionTimelineWait>& t);

private:
    void OnHeroineStateChanged(MC_StateType from, MC_StateType to);
    void SendStopRequest();
    void PlayAudio(StartEvent start);
    Routine StartActionRoutine(float delay);
    Routine WaitForTimeline();
    Routine FinishWhenDone();

    Subscription heroineChanges_;
    RoutineHandle startRoutine_;
    RoutineHandle timelineRoutine_;
    bool inventoryEvaluated_ = false;
};

// "NotStarted" ... "WaitingToFinsh".
std::string SceneActionTimelineWaitStateName(SceneActionTimelineWait::State state);
