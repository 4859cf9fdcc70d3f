// Registration and the small bodies of the action kinds whose fields the heroine's states read.

#include "core/game/GameManager.h"
#include "core/level/LevelContext.h"
#include "core/text/TextManager.h"
#include "items/InventoryHandler.h"
#include "items/InventoryObject.h"
#include "items/SceneActionClimb.h"
#include "items/SceneActionHide.h"
#include "items/SceneActionMulti.h"
#include "items/SceneActionPickUp.h"
#include "items/SceneActionStop.h"
#include "items/SceneActionTimelineWait.h"
#include "items/SceneItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/camera/VirtualCamera.h"
#include "space/gates/LayerGate.h"
#include "space/tiles/ClimbableGroupScript.h"
#include "ui/level/DialogBox.h"
#include "ui/level/LevelUIManager.h"

#include <random>

HUSH_REGISTER_COMPONENT(SceneActionClimb);
HUSH_REGISTER_COMPONENT(SceneActionHide);
HUSH_REGISTER_COMPONENT(SceneActionMulti);
HUSH_REGISTER_COMPONENT(SceneActionPickUp);
HUSH_REGISTER_COMPONENT(SceneActionStop);
HUSH_REGISTER_COMPONENT(SceneActionTimelineWait);
HUSH_REGISTER_ENUM(SceneAction::StartEvent, {{"OnActionStart", SceneAction::StartEvent::OnActionStart},
                                             {"OnActionChange", SceneAction::StartEvent::OnActionChange},
                                             {"OnActionDone", SceneAction::StartEvent::OnActionDone}});
// A full run goes through these states in the listed order. WaitingToFinsh is entered only when
// FinishAction finds the action's own audio source still playing. The names also appear in the log
// through SceneActionMultiStateName.
HUSH_REGISTER_ENUM(SceneActionMulti::State, {{"NotStarted", SceneActionMulti::State::NotStarted},
                                            {"WalkToStart", SceneActionMulti::State::WalkToStart},
                                            {"WaitingForItemCamera", SceneActionMulti::State::WaitingForItemCamera},
                                            {"BeforeActionChanges", SceneActionMulti::State::BeforeActionChanges},
                                            {"AfterActionChanges", SceneActionMulti::State::AfterActionChanges},
                                            {"ReadyToLeave", SceneActionMulti::State::ReadyToLeave},
                                            {"WaitingToFinsh", SceneActionMulti::State::WaitingToFinsh}});
HUSH_REGISTER_ENUM(SceneActionClimb::ClimbDirection,
                   {{"Up", SceneActionClimb::ClimbDirection::Up}, {"Down", SceneActionClimb::ClimbDirection::Down}});
HUSH_REGISTER_ENUM(SceneActionPickUp::PickUpAnimation, {{"PickUp", SceneActionPickUp::PickUpAnimation::PickUp},
                                                        {"Operate", SceneActionPickUp::PickUpAnimation::Operate},
                                                        {"Custom", SceneActionPickUp::PickUpAnimation::Custom}});

namespace {

// Custom and None have no sub type of their own, so both come out as None.
ActionSubType TypeFromAnim(ActionAnim anim)
{
    switch (anim) {
    case ActionAnim::LookAt: return ActionSubType::LookAt;
    case ActionAnim::Touch: return ActionSubType::Touch;
    case ActionAnim::Operate: return ActionSubType::Operate;
    default: return ActionSubType::None;
    }
}

} // namespace

void SceneActionClimb::MC_AnimationDone(MC_StateType) {}

void SceneActionClimb::Describe(FieldTable<SceneActionClimb>& t)
{
    SceneAction::Describe(t);
    t.Field("direction", &SceneActionClimb::direction);
    t.Field("climbingGroup", &SceneActionClimb::climbingGroup);
}

// isHidden is read at the moment of the call: while it is false the child "StartHide" is searched
// for a source, once it is true "EndHide". A caller must therefore ask for the entering sound
// before it sets the flag.
void SceneActionHide::PlaySound(float withDelay)
{
    // The animations' own sound sources live on their objects; without them the action's own plays.
    GameObject* phase = gameObject()->FindChild(isHidden ? "EndHide" : "StartHide");
    ::AudioSource* source = phase ? phase->GetComponentInChildren<::AudioSource>() : nullptr;
    if (!source) {
        SceneAction::PlaySound(withDelay);
        return;
    }
    // A phase source that exists but is inactive keeps the action silent; the fallback to the
    // action's own source is only for a phase without any source.
    if (!source->isActiveAndEnabled()) return;
    if (withDelay != 0.0f) source->PlayDelayed(withDelay);
    else source->Play();
}

// isHidden is left out because it is progress made during play, not authored data.
void SceneActionHide::Describe(FieldTable<SceneActionHide>& t)
{
    SceneAction::Describe(t);
    t.Field("startHidePosition", &SceneActionHide::startHidePosition);
    t.Field("useHideColor", &SceneActionHide::useHideColor);
    t.Field("hiddenColor", &SceneActionHide::hiddenColor);
}

std::string SceneActionMultiStateName(SceneActionMulti::State state) { return EnumToString(state); }

namespace {

// None while no level is current, and LevelDialog passes that on, so callers test the result
// before each use.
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

} // namespace

ActionSubType SceneActionMulti::GetActionType() { return TypeFromAnim(actionAnim); }

// Both subscriptions call back into this action and the start routine may still be waiting out its
// delay, so all three end when the object goes off. listensToDialog_ has to fall together with
// dialogHide_; left true, it would make ShowText return before subscribing again after the object
// is switched back on. The state and the task flags are not touched here; Restart resets those.
void SceneActionMulti::OnDisable()
{
    dialogHide_.Reset();
    listensToDialog_ = false;
    heroineChanges_.Reset();
    if (startRoutine_) StopRoutine(startRoutine_);
}

// The subscription comes before StopAtAction, so a state change raised while that call runs still
// reaches OnHeroineStateChanged.
void SceneActionMulti::SendStopRequest()
{
    if (IActionHeroine* heroine = Heroine()) {
        heroineChanges_ = heroine->SubscribeStateChanged([this](MC_StateType from, MC_StateType to) { OnHeroineStateChanged(from, to); });
        heroine->StopAtAction(this);
    }
}

// What a use does depends on the state. From NotStarted it settles the cameras and sends the
// heroine walking; the action proper starts later, in StartActionRoutine, once she has arrived.
// From ReadyToLeave or WaitingToFinsh it moves on to the next action, closes an open dialog, or
// walks her through the same action again.
void SceneActionMulti::ActionBegin()
{
    Console::Log("Action", LogPrefix() + " ActionBegin State " + SceneActionMultiStateName(state));
    SceneAction::ActionBegin();
    if (state == State::NotStarted) {
        VirtualCamera* camera = changeItemCamera.Get();
        // A camera that already is the item camera is not set again; the call then falls to the
        // second branch, where a removal due at the start can still happen.
        if (camera && camera != ItemCamera()) {
            SetNewItemCamera(camera);
            if (removeItemCamera && removeCameraEvent == StartEvent::OnActionStart)
                Debug::LogWarning("The action has both a new item camera and has to remove the item camera");
        } else if (removeItemCamera && removeCameraEvent == StartEvent::OnActionStart) {
            RemoveItemCameraAndUseRoomCamera();
        }
        SendStopRequest();
        ChangeState(State::WalkToStart);
        if (LevelUIManager* ui = LevelInterface()) ui->HideDialog();
        return;
    }
    // While she walks, the camera moves or the changes are being applied, another use has no
    // further effect, so a running action cannot be started twice.
    if (state != State::ReadyToLeave && state != State::WaitingToFinsh) return;
    if (goToNextAfterTouch) {
        LeaveNPC();
        ActionBeginNextEvent();
        return;
    }
    // The repeated round has to collect its tasks anew; with the old flags kept, the first task
    // reported would already complete the mask.
    tasksDoneFlags = None;
    DialogBox* box = LevelDialog();
    // With the dialog still open, this use only closes it and returns to the room camera. The
    // state goes back to NotStarted, so the next use takes the first branch again, camera choice
    // included.
    if (box && box->IsVisible()) {
        if (LevelUIManager* ui = LevelInterface()) ui->HideDialog();
        ChangeState(State::NotStarted);
        UseRoomCamera();
        return;
    }
    SendStopRequest();
    ChangeState(State::WalkToStart);
}

// Only the change from StopAtPoint to StandIdle during WalkToStart counts as her arrival. Any
// other change is logged and ignored, and the subscription stays in place for the real one.
void SceneActionMulti::OnHeroineStateChanged(MC_StateType from, MC_StateType to)
{
    Console::Log("Action", LogPrefix() + " OnMCStateEnded state: " + SceneActionMultiStateName(state) + " mc_FromState " +
                               MC_StateTypeName(from) + " mc_ToState " + MC_StateTypeName(to));
    if (state != State::WalkToStart || from != MC_StateType::StopAtPoint || to != MC_StateType::StandIdle) return;
    // The delay returned by UseItemCamera is waited out in the routine before the action takes
    // control.
    const float delay = UseItemCamera();
    ChangeState(State::WaitingForItemCamera);
    if (startRoutine_) StopRoutine(startRoutine_);
    startRoutine_ = StartRoutine(StartActionRoutine(delay));
    // One arrival is enough for a walk; SendStopRequest subscribes anew for the next one.
    heroineChanges_.Reset();
}

// Runs the start of the action once the camera delay is over: control is taken, the texts are
// chosen, everything due at OnActionStart happens, and then either the heroine's animation begins
// or the changes are made directly.
Routine SceneActionMulti::StartActionRoutine(float delay)
{
    if (delay > 0.0f) co_await Wait::Seconds{delay};
    // Nothing below waits any more. The handle is emptied first because a step below may switch
    // the object off, and OnDisable would then stop the very routine that is running.
    startRoutine_.Reset();
    ActionControlStartEvent();
    ChangeState(State::BeforeActionChanges);
    // The texts must be chosen before ShowText, which returns at once when dialogText is empty.
    ChooseTexts();
    if (textStart == StartEvent::OnActionStart) ShowText(StartEvent::OnActionStart);
    else if (LevelUIManager* ui = LevelInterface()) ui->HideDialog();
    UpdateTools(ActionTool::ChangeOnEvent::ActionStart);
    PlayAudio(StartEvent::OnActionStart);
    // Without an animation there is no heroine action to wait for, so she is only turned the right
    // way and the changes are made here.
    if (actionAnim == ActionAnim::None) {
        if (IActionHeroine* heroine = Heroine()) {
            // A goal outranks viewDirection. Without one she turns only when her gaze is opposite
            // to the wanted side: Right with a gaze of -1 flips her, Right with 1 does not, and
            // Both leaves her as she is.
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

// Fills actionText and dialogText from actionTextKey. A key such as "*door" picks a random entry
// of the category "door", a key without the star names one entry. With an empty key or no
// TextManager both texts keep their present values.
void SceneActionMulti::ChooseTexts()
{
    if (actionTextKey.empty()) return;
    LevelContext* context = LevelContext::Current();
    TextManager* texts = context ? context->Level<TextManager>() : nullptr;
    if (!texts) return;
    TextManager::ItemDialogText entry;
    if (actionTextKey.front() == '*') {
        const std::vector<TextManager::ItemDialogText>& category = texts->CategoryTextsFromTag(actionTextKey.substr(1));
        if (!category.empty()) {
            // Both bounds are inclusive, so three entries give 0 to 2. The check for an empty
            // category is needed because size() - 1 would wrap around to a huge index.
            std::uniform_int_distribution<std::size_t> pick(0, category.size() - 1);
            entry = category[pick(random_)];
        }
    } else {
        entry = texts->ItemActionTextFromTag(actionTextKey);
    }
    actionText = entry.actionText.value_or("");
    dialogText = entry.dialogText.value_or("");
}

// Called at each of the three moments; only the one equal to textStart shows anything, so the text
// appears at a single point of the run.
void SceneActionMulti::ShowText(StartEvent start)
{
    if (start != textStart || dialogText.empty()) return;
    LevelUIManager* ui = LevelInterface();
    if (!ui) return;
    ui->DialogHideAndShow(dialogText, talkHead, DialogButtonType::Cancel, textDelay);
    // A text shown again while the action still listens keeps the one subscription; DialogShown is
    // then reported once.
    if (listensToDialog_) return;
    if (DialogBox* box = ui->Dialog()) {
        dialogHide_ = box->onDialogStartHide.Subscribe([this] { DialogShown(); });
        listensToDialog_ = true;
    }
}

// Runs when the dialog starts to hide, so the dialog task is done only after the text has been on
// screen. Clearing the flag lets the next ShowText subscribe again.
void SceneActionMulti::DialogShown()
{
    dialogHide_.Reset();
    listensToDialog_ = false;
    AddTaskToDone(dialogShown);
    UpdateTools(ActionTool::ChangeOnEvent::ActionEnd);
}

void SceneActionMulti::PlayAudio(StartEvent start)
{
    if (start == audioStart) PlaySound(audioDelay);
}

void SceneActionMulti::RemoveItemCameraIfNeeded(StartEvent start)
{
    if (removeItemCamera && removeCameraEvent == start) RemoveItemCameraAndUseRoomCamera();
}

// Applies the action's effects and reports the tasks they complete. StartActionRoutine calls it
// directly when there is no animation.
void SceneActionMulti::MakeActionChanges()
{
    Console::Log("Action", LogPrefix() + " MakeActionChanges state " + SceneActionMultiStateName(state) + " active " +
                               (gameObject()->activeInHierarchy() ? "True" : "False"));
    // A call that comes after the action was given up (FinishItemFocus puts the state back to
    // NotStarted), or during the walk, must not change the item.
    if (state == State::NotStarted || state == State::WalkToStart || !gameObject()->activeInHierarchy()) return;
    // With a text the dialog task waits for DialogShown; without one no dialog will ever hide, so
    // the task is marked done here or the action could not complete.
    if (!dialogText.empty()) ShowText(StartEvent::OnActionChange);
    else AddTaskToDone(dialogShown);
    PlayAudio(StartEvent::OnActionChange);
    UpdateObjectsAndImages();
    if (SceneItem* item = GetItemScript()) item->HideIcon();
    StartNPCIfReady(StartEvent::OnActionChange);
    RemoveItemCameraIfNeeded(StartEvent::OnActionChange);
    AddTaskToDone(TimeLineDone);
    UpdateTools(ActionTool::ChangeOnEvent::ActionChange);
    if (useInventoryObject) UseInventoryObject();
    AddTaskToDone(UpdatedInventory);
    // The state has to change before the last task is added. That task can complete the mask and
    // move the action to ReadyToLeave; in the reverse order AfterActionChanges would overwrite it.
    ChangeState(State::AfterActionChanges);
    AddTaskToDone(ActionChanges);
}

// Text and sound set to OnActionDone follow the end of the animation, whereas NPCs and camera
// removal set to the same moment wait for ReadyToLeave in ChangeState.
void SceneActionMulti::MC_AnimationDone(MC_StateType mcType)
{
    // This is the end of her walk to the stop point, not of the action's animation, so it must not
    // count as the Animation task.
    if (mcType == MC_StateType::StopAtPoint && state == State::WalkToStart) return;
    AddTaskToDone(Animation);
    ShowText(StartEvent::OnActionDone);
    PlayAudio(StartEvent::OnActionDone);
    UpdateTools(ActionTool::ChangeOnEvent::ActionEnd);
}

void SceneActionMulti::GotTimelineEvent(TimelineEvent type)
{
    if (type == TimelineEvent::TimelineControlEnded) AddTaskToDone(TimeLineDone);
}

// Tasks may arrive in any order and more than once, since the flags are only or-ed together. The
// action is complete when every bit of the ReadyToLeave mask is set, not just some of them. The
// state test keeps a late task from completing it a second time.
void SceneActionMulti::AddTaskToDone(TaskFlag task)
{
    tasksDoneFlags |= task;
    Console::Log("Action", LogPrefix() + " AddTaskToDone current " + std::to_string(task) + " tasksDoneFlags " +
                               std::to_string(tasksDoneFlags) + " int: " + std::to_string(tasksDoneFlags));
    if ((tasksDoneFlags & ReadyToLeave) == ReadyToLeave && state != State::ReadyToLeave && state != State::WaitingToFinsh)
        ChangeState(State::ReadyToLeave);
}

// Reaching ReadyToLeave is the only change with consequences: late NPCs start, the camera may go,
// and control is given back.
void SceneActionMulti::ChangeState(State newState)
{
    // Without this return a repeated ReadyToLeave would raise the completion event twice.
    if (newState == state) return;
    const std::string change = " ChangeState " + SceneActionMultiStateName(newState) + " old " +
                               SceneActionMultiStateName(state) + " tasksDoneFlags " + std::to_string(tasksDoneFlags);
    Console::Log("Action", LogPrefix() + change);
    GameManager::BetaDebug(change.substr(1));
    // Set before the calls below, because FinishAction may itself lead to WaitingToFinsh.
    state = newState;
    if (newState != State::ReadyToLeave) return;
    StartNPCIfReady(StartEvent::OnActionDone);
    RemoveItemCameraIfNeeded(StartEvent::OnActionDone);
    // Finishing comes before the completion event: when no sound is playing the object is already
    // off by then, so listeners find the next sibling active.
    if (goToNextAfterTouch) FinishAction();
    ActionControlCompleteEvent();
}

// Gives up an action that has not yet made its changes, so the next use starts from the beginning.
// The state is assigned directly, which skips the log and the consequences in ChangeState. Once
// the changes are made, losing focus leaves the progress alone.
void SceneActionMulti::FinishItemFocus()
{
    if (state != State::WalkToStart && state != State::BeforeActionChanges) return;
    state = State::NotStarted;
    tasksDoneFlags = None;
    heroineChanges_.Reset();
}

// She is held from her arrival until all tasks are done; before and after that she may go.
bool SceneActionMulti::CanLeaveAction()
{
    return state == State::NotStarted || state == State::WalkToStart || state == State::ReadyToLeave ||
           state == State::WaitingToFinsh;
}

bool SceneActionMulti::IsReadyToFinish()
{
    return goToNextAfterTouch && (state == State::ReadyToLeave || state == State::WaitingToFinsh);
}

// Switching the object off would cut its sound short, so with its own source playing the switch is
// left to a routine.
void SceneActionMulti::FinishAction()
{
    ::AudioSource* own = gameObject()->GetComponent<::AudioSource>();
    actionFinishInProgress = true;
    if (own && own->isPlaying()) StartRoutine(FinishWhenSoundStops());
    else gameObject()->SetActive(false);
}

Routine SceneActionMulti::FinishWhenSoundStops()
{
    ChangeState(State::WaitingToFinsh);
    for (;;) {
        bool playing = false;
        // All active sources at or below the action are checked, not only its own, so a child's
        // sound also delays the end.
        for (::AudioSource* a : gameObject()->GetComponentsInChildren<::AudioSource>(false))
            if (a->isPlaying()) playing = true;
        if (!playing) break;
        co_await Wait::NextFrame{};
    }
    gameObject()->SetActive(false);
}

// An action that never began and is still switched on has nothing to undo, so the base Restart is
// skipped. activeSelf ignores the parents: an action under an inactive parent still counts as
// switched on.
void SceneActionMulti::Restart(bool restartAll)
{
    if (state == State::NotStarted && gameObject()->activeSelf()) return;
    SceneAction::Restart(restartAll);
    tasksDoneFlags = None;
    state = State::NotStarted;
}

void SceneActionMulti::Describe(FieldTable<SceneActionMulti>& t)
{
    SceneAction::Describe(t);
    t.Field("goToNextAfterTouch", &SceneActionMulti::goToNextAfterTouch);
    t.Field("useInventoryObject", &SceneActionMulti::useInventoryObject);
    t.Field("talkHead", &SceneActionMulti::talkHead);
    t.Field("actionTextKey", &SceneActionMulti::actionTextKey);
    t.Field("textStart", &SceneActionMulti::textStart);
    t.Field("textDelay", &SceneActionMulti::textDelay);
    t.Field("actionAnim", &SceneActionMulti::actionAnim);
    t.Field("animationDelay", &SceneActionMulti::animationDelay);
    t.Field("audioStart", &SceneActionMulti::audioStart);
    t.Field("audioDelay", &SceneActionMulti::audioDelay);
    t.Field("changeItemCamera", &SceneActionMulti::changeItemCamera);
    t.Field("removeItemCamera", &SceneActionMulti::removeItemCamera);
    t.Field("removeCameraEvent", &SceneActionMulti::removeCameraEvent);
}

// Without an inventory handler the object is still marked as being in the inventory, so its state
// is right even though nothing displays it.
void SceneActionPickUp::DoPickUp()
{
    InventoryObject* obj = inventoryObject.Get();
    if (!obj) {
        Debug::LogWarning("PickUp without an inventory object " + name());
        return;
    }
    if (::InventoryHandler* inventory = ::InventoryHandler::Find()) inventory->ShowInInventory(obj);
    else obj->state = InventoryObject::State::InInventory;
}

void SceneActionPickUp::StartToShowItemScreen() {}

void SceneActionPickUp::Describe(FieldTable<SceneActionPickUp>& t)
{
    SceneAction::Describe(t);
    t.Field("pickUpAnimation", &SceneActionPickUp::pickUpAnimation);
    t.Field("animationDelay", &SceneActionPickUp::animationDelay);
    t.Field("inventoryObject", &SceneActionPickUp::inventoryObject);
    t.Field("itemScreenDelay", &SceneActionPickUp::itemScreenDelay);
}

void SceneActionStop::ActionBegin()
{
    SceneAction::ActionBegin();
    if (IActionHeroine* heroine = Heroine()) heroine->StopAtAction(this);
}

void SceneActionStop::MakeActionChanges()
{
    SceneItem* item = GetItemScript();
    // The gate component sits on the item's object, above the action; the action's own object is
    // used only when there is no item. An exit gate is tried first, and with neither gate nothing
    // happens.
    GameObject* door = item ? item->gameObject() : gameObject();
    if (auto* exit = door->GetComponent<ExitLayerGate>()) exit->ExitToNextLayer();
    else if (auto* enter = door->GetComponent<EnterLayerGate>()) enter->EnterLayer();
}

void SceneActionStop::Describe(FieldTable<SceneActionStop>& t)
{
    SceneAction::Describe(t);
    t.Field("waitTime", &SceneActionStop::waitTime);
    t.Field("stopForObject", &SceneActionStop::stopForObject);
}

ActionSubType SceneActionTimelineWait::GetActionType() { return TypeFromAnim(actionAnim); }

void SceneActionTimelineWait::Describe(FieldTable<SceneActionTimelineWait>& t)
{
    SceneAction::Describe(t);
    t.Field("actionAnim", &SceneActionTimelineWait::actionAnim);
}
