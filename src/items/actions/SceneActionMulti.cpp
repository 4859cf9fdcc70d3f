/*
 * Runs an item's action as a chain of states: the heroine walks to the start, the camera settles,
 * texts, sounds and animation start, and the changes to the scene are made. The parts that end at
 * their own pace (animation, dialog, timeline, inventory, changes) each report a flag to
 * AddTaskToDone, and the full mask moves the action to ReadyToLeave. ChangeState then does the
 * closing work and gives control back. Later begins either pass on to the next action or repeat
 * this one, depending on goToNextAfterTouch. OnDisable drops the subscriptions and routines that
 * drive the steps.
 */
#include "items/actions/SceneActionMulti.h"

#include "core/game/GameManager.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/text/TextManager.h"
#include "core/timeline/TimelineControlTrack.h"
#include "items/actions/GameLayerChanger.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "items/scene/ItemLight.h"
#include "items/scene/SceneItem.h"
#include "items/inventory/SceneItemInventoryHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelinePlayer.h"
#include "space/camera/VirtualCamera.h"
#include "ui/level/DialogBox.h"
#include "ui/level/LevelUIManager.h"

#include <algorithm>
#include <random>

HUSH_REGISTER_COMPONENT(SceneActionMulti);

namespace {

// Null outside a level or without its interface; the callers then leave out the dialog part and go
// on.
LevelUIManager* LevelInterface()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Interface<LevelUIManager>() : nullptr;
}

DialogBox* LevelDialog()
{
    LevelUIManager* ui = LevelInterface();
    return ui ? ui->Dialog() : nullptr;
}

// The object itself counts as below; a null object gives false.
bool IsAtOrBelow(const GameObject* o, const GameObject* top)
{
    for (; o; o = o->parent())
        if (o == top) return true;
    return false;
}

} // namespace

ActionSubType SceneActionMulti::GetActionType() { return ActionTypeFromAnim(actionAnim); }

// Only warns about the double setting: ShowText prefers the selector and falls back to talkHead
// when there is none.
void SceneActionMulti::Awake()
{
    SceneAction::Awake();
    SceneItem* item = GetItemScript();
    if (headSelector && talkHead && item)
        Debug::LogWarning("HeadSelector is used. Remove talkHead " + name() + " " + item->name());
}

// Only ever switches timelineHasControl on. MakeActionChanges reads it to decide whether the run
// waits for the timeline.
void SceneActionMulti::Start()
{
    SceneAction::Start();
    // A dialogue control track, or a skeleton cutscene track bound to the heroine's skeleton, keeps
    // the timeline in control of the game while it plays.
    if (TimelineTakesControl(playable.Get())) timelineHasControl = true;
}

void SceneActionMulti::OnDisable()
{
    dialogHide_.Reset();
    // Must fall together with the subscription: ShowText and EndTimeline do not subscribe while it
    // is true, and the dialogShown flag would then not arrive after a new start.
    listensToDialog_ = false;
    heroineChanges_.Reset();
    if (startRoutine_) StopRoutine(startRoutine_);
    if (timelineRoutine_) StopRoutine(timelineRoutine_);
    // A parent switched off while the action waited to finish: it is finished.
    if (state == State::WaitingToFinsh && gameObject()->activeSelf()) gameObject()->SetActive(false);
}

// The callers set WalkToStart only after this returns, so a change reported during the
// StopAtAction call itself is logged but starts nothing. Without a heroine there is no
// subscription, and the action waits in WalkToStart until it loses focus or is restarted.
void SceneActionMulti::SendStopRequest()
{
    if (IActionHeroine* heroine = Heroine()) {
        heroineChanges_ = heroine->SubscribeStateChanged([this](MC_StateType from, MC_StateType to) { OnHeroineStateChanged(from, to); });
        heroine->StopAtAction(this);
    }
}

// From NotStarted it starts the walk, and from the two end states it moves on or repeats. In every
// other state the run is under way and the call does nothing beyond the base begin.
void SceneActionMulti::ActionBegin()
{
    Console::Log("Action", LogPrefix() + " ActionBegin State " + SceneActionMultiStateName(state));
    SceneAction::ActionBegin();
    if (state == State::NotStarted) {
        VirtualCamera* camera = changeItemCamera.Get();
        // A new camera takes precedence over removing the old one at the start. When
        // changeItemCamera is already in use, the removal can still happen.
        if (camera && camera != ItemCamera()) {
            SetNewItemCamera(camera);
            if (removeItemCamera && removeCameraEvent == StartEvent::OnActionStart)
                Debug::LogWarning("The action has both a new item camera and has to remove the item camera");
        } else if (removeItemCamera && removeCameraEvent == StartEvent::OnActionStart) {
            RemoveItemCameraAndUseRoomCamera();
        }
        inventoryEvaluated_ = false;
        SendStopRequest();
        ChangeState(State::WalkToStart);
        if (LevelUIManager* ui = LevelInterface()) ui->HideDialog();
        return;
    }
    if (state != State::ReadyToLeave && state != State::WaitingToFinsh) return;
    // The work is done, so the touch only releases the NPC and asks for the item's next action.
    if (goToNextAfterTouch) {
        LeaveNPC();
        ActionBeginNextEvent();
        return;
    }
    // A repeat has to earn its flags again. With the old ones kept, the first task reported would
    // find the mask complete and jump to ReadyToLeave before the changes are made.
    tasksDoneFlags = None;
    DialogBox* box = LevelDialog();
    // A touch while the dialog is open only closes it. The action goes back to NotStarted, so it
    // takes one more touch to run it again.
    if (box && box->IsVisible()) {
        if (LevelUIManager* ui = LevelInterface()) ui->HideDialog();
        ChangeState(State::NotStarted);
        UseRoomCamera();
        return;
    }
    SendStopRequest();
    ChangeState(State::WalkToStart);
}

void SceneActionMulti::OnHeroineStateChanged(MC_StateType from, MC_StateType to)
{
    Console::Log("Action", LogPrefix() + " OnMCStateEnded state: " + SceneActionMultiStateName(state) + " mc_FromState " +
                               MC_StateTypeName(from) + " mc_ToState " + MC_StateTypeName(to));
    // The change from StopAtPoint to StandIdle is the sign that she has arrived. Other changes,
    // such as those on the way, are ignored and the subscription stays.
    if (state != State::WalkToStart || from != MC_StateType::StopAtPoint || to != MC_StateType::StandIdle) return;
    const float delay = UseItemCamera();
    ChangeState(State::WaitingForItemCamera);
    if (startRoutine_) StopRoutine(startRoutine_);
    startRoutine_ = StartRoutine(StartActionRoutine(delay));
    // One arrival is enough for a run; SendStopRequest subscribes anew for the next.
    heroineChanges_.Reset();
}

// Waits for the camera, then starts the run. The texts are chosen before anything is shown,
// because ShowText and MakeActionChanges both decide by dialogText.
Routine SceneActionMulti::StartActionRoutine(float delay)
{
    if (delay > 0.0f) co_await Wait::Seconds{delay};
    // Dropped first, so that a switch-off caused by the steps below does not make OnDisable stop
    // the routine that is running them.
    startRoutine_.Reset();
    ActionControlStartEvent();
    ChangeState(State::BeforeActionChanges);
    ChooseTexts();
    if (textStart == StartEvent::OnActionStart) ShowText(StartEvent::OnActionStart);
    else if (LevelUIManager* ui = LevelInterface()) ui->HideDialog();
    UpdateTools(ActionTool::ChangeOnEvent::ActionStart);
    PlayAudio(StartEvent::OnActionStart);
    // Without an animation she only turns, and the changes follow at once. A goal decides the
    // direction; otherwise she flips only when facing the wrong way, for example with
    // viewDirection Right and a gaze of -1. With an animation, MakeActionChanges is not called
    // from here.
    if (actionAnim == ActionAnim::None) {
        if (IActionHeroine* heroine = Heroine()) {
            if (GameObject* goal = Goal()) {
                const Vector3 p = goal->transform().position();
                heroine->TurnTowardsPoint({p.x, p.y});
            } else if ((viewDirection == LookDirection::Right && heroine->GazeXDirection() < 0) ||
                       (viewDirection == LookDirection::Left && heroine->GazeXDirection() > 0)) {
                heroine->ChangeGazeXDirection();
            }
        }
        MakeActionChanges();
    } else if (IActionHeroine* heroine = Heroine()) {
        heroine->StartAction(this, actionAnim, animationDelay);
    }
    StartNPCIfReady(StartEvent::OnActionStart);
}

void SceneActionMulti::ChooseTexts()
{
    // Without a key the texts already in the fields stay as they are.
    if (actionTextKey.empty()) return;
    LevelContext* context = LevelContext::Current();
    TextManager* texts = context ? context->Level<TextManager>() : nullptr;
    if (!texts) return;
    TextManager::ItemDialogText entry;
    // A leading star names a category: "*door" picks evenly among the texts of "door", with
    // indexes 0 to 2 for three of them. The check for an empty category also keeps size() - 1 from
    // wrapping round. When nothing is picked, both texts end up empty.
    if (actionTextKey.front() == '*') {
        const std::vector<TextManager::ItemDialogText>& category = texts->CategoryTextsFromTag(actionTextKey.substr(1));
        if (!category.empty()) {
            std::uniform_int_distribution<std::size_t> pick(0, category.size() - 1);
            entry = category[pick(random_)];
        }
    } else {
        entry = texts->ItemActionTextFromTag(actionTextKey);
    }
    actionText = entry.actionText.value_or("");
    dialogText = entry.dialogText.value_or("");
}

// Called at each of the three moments; only the one that matches textStart opens the dialog.
void SceneActionMulti::ShowText(StartEvent start)
{
    if (start != textStart || dialogText.empty()) return;
    LevelUIManager* ui = LevelInterface();
    if (!ui) return;
    IDialogHead* selector = headSelector.Get();
    ui->DialogHideAndShow(dialogText, selector ? selector->GetHeadSprite() : talkHead, DialogButtonType::Cancel, textDelay);
    // One subscription per dialog is enough; a second would only replace the first.
    if (listensToDialog_) return;
    if (DialogBox* box = ui->Dialog()) {
        dialogHide_ = box->onDialogStartHide.Subscribe([this] { DialogShown(); });
        listensToDialog_ = true;
    }
}

// Runs when the dialog begins to hide, not when it opens: the task counts as done once the player
// has had the text.
void SceneActionMulti::DialogShown()
{
    dialogHide_.Reset();
    listensToDialog_ = false;
    AddTaskToDone(dialogShown);
    UpdateTools(ActionTool::ChangeOnEvent::OnDialogHide);
}

void SceneActionMulti::PlayAudio(StartEvent start)
{
    if (start == audioStart) PlaySound(audioDelay);
}

// Serves the change and done moments; removal at OnActionStart is handled in ActionBegin, where a
// new camera can take its place.
void SceneActionMulti::RemoveItemCameraIfNeeded(StartEvent start)
{
    if (removeItemCamera && removeCameraEvent == start) RemoveItemCameraAndUseRoomCamera();
}

void SceneActionMulti::MakeActionChanges()
{
    Console::Log("Action", LogPrefix() + " MakeActionChanges state " + SceneActionMultiStateName(state) + " active " +
                               (gameObject()->activeInHierarchy() ? "True" : "False"));
    // A run given up through FinishItemFocus is back in NotStarted, so a late call from its
    // animation changes nothing.
    if (state == State::NotStarted || state == State::WalkToStart || !gameObject()->activeInHierarchy()) return;
    // Without a text no dialog will ever hide, so its task is marked done here. With a text for
    // another moment ShowText does nothing yet, and the flag waits for DialogShown or EndTimeline.
    if (!dialogText.empty()) ShowText(StartEvent::OnActionChange);
    else AddTaskToDone(dialogShown);
    PlayAudio(StartEvent::OnActionChange);
    UpdateObjectsAndImages();
    if (SceneItem* item = GetItemScript()) item->HideIcon();
    StartNPCIfReady(StartEvent::OnActionChange);
    RemoveItemCameraIfNeeded(StartEvent::OnActionChange);
    for (const Handle<IActionRoomGate>& gate : roomGates) {
        if (IActionRoomGate* g = gate.Get()) g->OpenGate(true);
        else Debug::LogWarning("There is a null gate on action " + name() + "Please remove it.");
    }
    if (IActionRoomGate* g = roomGate.Get()) g->OpenGate(true);
    if (ItemLight* light = itemLight.Get()) light->ToggleLight();
    if (changeClothes)
        if (IActionHeroine* heroine = Heroine()) heroine->ChangeClothes();
    if (TimelinePlayer* player = playable.Get()) {
        player->Play();
        // A timeline in control holds back TimeLineDone until it ends. Any other timeline is
        // counted as done at once and plays on beside the game.
        if (timelineHasControl) {
            if (timelineRoutine_) StopRoutine(timelineRoutine_);
            timelineRoutine_ = StartRoutine(WaitForTimeline());
        } else {
            EndTimeline();
        }
    } else {
        AddTaskToDone(TimeLineDone);
    }
    UpdateTools(ActionTool::ChangeOnEvent::ActionChange);
    if (useInventoryObject) {
        auto* branch = gameObject()->GetComponentInParent<SceneItemInventoryHandler>(true);
        auto* holder = gameObject()->GetComponentInParent<InventoryObjectHolder>(true);
        if (branch && holder) {
            branch->EvaluateInventory(holder->InventoryObject());
            // Remembered so that Restart can return the object, which it does only for a branch
            // that was really evaluated.
            inventoryEvaluated_ = true;
        }
    }
    // Set even when no inventory object is used, so that the mask does not wait for it.
    AddTaskToDone(UpdatedInventory);
    // The state moves before the last task is reported. If that task completes the mask,
    // ReadyToLeave stays; in the reverse order it would be overwritten with AfterActionChanges.
    ChangeState(State::AfterActionChanges);
    AddTaskToDone(ActionChanges);
}

void SceneActionMulti::MC_AnimationDone(MC_StateType mcType)
{
    // The end of the walk to the item also arrives here and must not count as the end of the
    // action's animation.
    if (mcType == MC_StateType::StopAtPoint && state == State::WalkToStart) return;
    AddTaskToDone(Animation);
    ShowText(StartEvent::OnActionDone);
    PlayAudio(StartEvent::OnActionDone);
    UpdateTools(ActionTool::ChangeOnEvent::ActionEnd);
}

void SceneActionMulti::GotTimelineEvent(TimelineEvent type)
{
    if (type == TimelineEvent::TimelineControlEnded) EndTimeline();
}

Routine SceneActionMulti::WaitForTimeline()
{
    while (TimelineStillRuns(playable.Get())) co_await Wait::NextFrame{};
    // EndTimeline stops the routine held in this handle, which is this very one, so the handle is
    // emptied first.
    timelineRoutine_.Reset();
    EndTimeline();
}

// Reached from the control event, from the waiting routine or straight from MakeActionChanges.
// Stopping the routine first keeps an ended event from being followed by a second call from the
// wait.
void SceneActionMulti::EndTimeline()
{
    if (timelineRoutine_) StopRoutine(timelineRoutine_);
    timelineRoutine_.Reset();
    AddTaskToDone(TimeLineDone);
    DialogBox* box = LevelDialog();
    // With no dialog, or one already closing, there is no later hide to wait for, so the text task
    // is done as well. An open dialog is listened to instead, unless ShowText already does so.
    if (!box || box->IsHiding()) {
        AddTaskToDone(dialogShown);
        return;
    }
    if (listensToDialog_) return;
    dialogHide_ = box->onDialogStartHide.Subscribe([this] { DialogShown(); });
    listensToDialog_ = true;
}

// The tasks may come in any order and more than once. If only dialogShown is missing, closing the
// dialog is what moves the action to ReadyToLeave. The two end states are excluded, so a late task
// does not repeat the closing work.
void SceneActionMulti::AddTaskToDone(TaskFlag task)
{
    tasksDoneFlags |= task;
    Console::Log("Action", LogPrefix() + " AddTaskToDone current " + std::to_string(task) + " tasksDoneFlags " +
                               std::to_string(tasksDoneFlags) + " int: " + std::to_string(tasksDoneFlags));
    if ((tasksDoneFlags & ReadyToLeave) == ReadyToLeave && state != State::ReadyToLeave && state != State::WaitingToFinsh)
        ChangeState(State::ReadyToLeave);
}

void SceneActionMulti::ChangeState(State newState)
{
    if (newState == state) return;
    const std::string change = " ChangeState " + SceneActionMultiStateName(newState) + " old " +
                               SceneActionMultiStateName(state) + " tasksDoneFlags " + std::to_string(tasksDoneFlags);
    Console::Log("Action", LogPrefix() + change);
    GameManager::BetaDebug(change.substr(1));
    // Set before the closing work below, so that a task reported from within it already sees
    // ReadyToLeave and does not enter it again.
    state = newState;
    if (newState != State::ReadyToLeave) return;
    StartNPCIfReady(StartEvent::OnActionDone);
    RemoveItemCameraIfNeeded(StartEvent::OnActionDone);
    if (GameLayerChanger* changer = gameObject()->GetComponent<GameLayerChanger>()) changer->StartChangingLayer();
    // Comes before control is given back, so by then the action is already switched off or marked
    // as finishing.
    if (goToNextAfterTouch) FinishAction();
    ActionControlCompleteEvent();
}

// Gives up a run whose changes are not yet made. The state is assigned directly, without
// ChangeState and its log lines; in the remaining states the run or its result is kept.
void SceneActionMulti::FinishItemFocus()
{
    if (state != State::WalkToStart && state != State::BeforeActionChanges) return;
    state = State::NotStarted;
    tasksDoneFlags = None;
    heroineChanges_.Reset();
}

// False from the arrival at the item until the mask is full, which also holds a surrounding
// SceneActionLoop on this entry.
bool SceneActionMulti::CanLeaveAction()
{
    return state == State::NotStarted || state == State::WalkToStart || state == State::ReadyToLeave ||
           state == State::WaitingToFinsh;
}

// An action that repeats, with goToNextAfterTouch false, is never ready to finish, even after a
// complete run.
bool SceneActionMulti::IsReadyToFinish()
{
    return goToNextAfterTouch && (state == State::ReadyToLeave || state == State::WaitingToFinsh);
}

// Switching the object off at once would cut off a sound on it, so while its sound or timeline
// plays a routine does it later.
void SceneActionMulti::FinishAction()
{
    ::AudioSource* own = gameObject()->GetComponent<::AudioSource>();
    TimelinePlayer* player = playable.Get();
    actionFinishInProgress = true;
    if ((own && own->isPlaying()) || (player && player->isPlaying())) finishRoutine_ = StartRoutine(FinishWhenSoundStops());
    else gameObject()->SetActive(false);
}

Routine SceneActionMulti::FinishWhenSoundStops()
{
    ChangeState(State::WaitingToFinsh);
    while (SoundPlaysOnOrBelow()) co_await Wait::NextFrame{};
    // A timeline of the action's own goes on to its end.
    TimelinePlayer* player = playable.Get();
    // Only a player on or below this object would be switched off with it, so one placed elsewhere
    // is not waited for. The handle is read again each frame in case the player goes away. The
    // time check ends the wait at the duration even if the player still reports that it plays:
    // with a length of 5 seconds it stops at 5.
    if (player && player->isPlaying() && IsAtOrBelow(player->gameObject(), gameObject()))
        while ((player = playable.Get()) && player->isPlaying() && player->time() < player->duration())
            co_await Wait::NextFrame{};
    finishRoutine_.Reset();
    gameObject()->SetActive(false);
}

void SceneActionMulti::FinishImmediately()
{
    SceneAction::FinishImmediately();
    // After this, Restart no longer returns the inventory object.
    inventoryEvaluated_ = false;
    if (TimelinePlayer* player = playable.Get()) player->SetTime(player->duration());
}

// An action that changes clothes is a lock that opens once she has changed; without a heroine it
// stays locked.
bool SceneActionMulti::IsLocked()
{
    if (!changeClothes) return SceneAction::IsLocked();
    IActionHeroine* heroine = Heroine();
    return !heroine || !heroine->HasChangedToOtherClothes();
}

void SceneActionMulti::Restart(bool restartAll)
{
    // An untouched action has nothing to undo. One that is switched off goes on even in
    // NotStarted.
    if (state == State::NotStarted && gameObject()->activeSelf()) return;
    SceneAction::Restart(restartAll);
    if (TimelinePlayer* player = playable.Get()) player->SetTime(0.0f);
    // Must come before the flag is cleared below. With restartAll false the object is not
    // returned, and the clearing means a later full restart does not return it either.
    if (restartAll && useInventoryObject && inventoryEvaluated_) ReturnInventoryObject();
    inventoryEvaluated_ = false;
    tasksDoneFlags = None;
    state = State::NotStarted;
}

// Lists what is authored. The run's state, its task flags and timelineHasControl are left out,
// since they are worked out while the game runs.
void SceneActionMulti::Describe(FieldTable<SceneActionMulti>& t)
{
    SceneAction::Describe(t);
    t.Field("goToNextAfterTouch", &SceneActionMulti::goToNextAfterTouch);
    t.Field("useInventoryObject", &SceneActionMulti::useInventoryObject);
    t.Field("headSelector", &SceneActionMulti::headSelector);
    t.Field("talkHead", &SceneActionMulti::talkHead);
    t.Field("actionTextKey", &SceneActionMulti::actionTextKey);
    t.Field("textStart", &SceneActionMulti::textStart);
    t.Field("textDelay", &SceneActionMulti::textDelay, ContentRanges::kSeconds);
    t.Field("actionAnim", &SceneActionMulti::actionAnim);
    t.Field("animationDelay", &SceneActionMulti::animationDelay, ContentRanges::kSeconds);
    t.Field("audioStart", &SceneActionMulti::audioStart);
    t.Field("audioDelay", &SceneActionMulti::audioDelay, ContentRanges::kSeconds);
    t.Field("changeItemCamera", &SceneActionMulti::changeItemCamera);
    t.Field("removeItemCamera", &SceneActionMulti::removeItemCamera);
    t.Field("removeCameraEvent", &SceneActionMulti::removeCameraEvent);
    t.Field("playable", &SceneActionMulti::playable);
    t.Field("roomGates", &SceneActionMulti::roomGates);
    t.Field("roomGate", &SceneActionMulti::roomGate);
    t.Field("itemLight", &SceneActionMulti::itemLight);
    t.Field("changeClothes", &SceneActionMulti::changeClothes);
}

