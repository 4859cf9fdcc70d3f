/*
 * Takes an item action from the heroine's walk to a finished timeline, one State at a time.
 * ActionBegin asks her to stop at the item; her change from StopAtPoint to StandIdle starts
 * StartActionRoutine, which waits for the camera, takes control and starts her animation.
 * MakeActionChanges then plays the timeline, and WaitForTimeline or GotTimelineEvent leads to
 * AllIsDone. ChangeLocalState does the closing work on entering that state and calls FinishAction,
 * which switches the object off at once or through FinishWhenDone. Whatever ends a run early has
 * to stop the steps still pending.
 */
#include "items/actions/SceneActionTimelineWait.h"

#include "core/game/LogText.h"
#include "core/level/LevelContext.h"
#include "core/shared/AnimationCustom.h"
#include "core/level/LevelManager.h"
#include "items/actions/GameLayerChanger.h"
#include "items/inventory/InventoryHandler.h"
#include "items/scene/SceneItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "space/camera/VirtualCamera.h"
#include "ui/level/DialogBox.h"
#include "ui/level/LevelUIManager.h"

using State = SceneActionTimelineWait::State;

HUSH_REGISTER_ENUM(SceneActionTimelineWait::State,
                   {{"NotStarted", State::NotStarted},
                    {"WalkToStart", State::WalkToStart},
                    {"WaitingForItemCamera", State::WaitingForItemCamera},
                    {"BeforeActionChanges", State::BeforeActionChanges},
                    {"TimelineHasControl", State::TimelineHasControl},
                    {"WaitingForTimeline", State::WaitingForTimeline},
                    {"AllIsDone", State::AllIsDone},
                    {"WaitingToFinsh", State::WaitingToFinsh}});
HUSH_REGISTER_COMPONENT(SceneActionTimelineWait);

std::string SceneActionTimelineWaitStateName(State state) { return EnumToString(state); }

namespace {

LevelUIManager* LevelInterface()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Interface<LevelUIManager>() : nullptr;
}

std::string NameOf(const Component* c) { return c ? c->name() : std::string("null"); }

} // namespace

ActionSubType SceneActionTimelineWait::GetActionType() { return ActionTypeFromAnim(actionAnim); }

void SceneActionTimelineWait::OnDisable()
{
    heroineChanges_.Reset();
    if (startRoutine_) StopRoutine(startRoutine_);
    // A parent switched off while the action waited to finish: it is finished.
    if (state == State::WaitingToFinsh && gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void SceneActionTimelineWait::SendStopRequest()
{
    IActionHeroine* heroine = Heroine();
    if (!heroine) return;
    // Subscribed before the request, so that a state change made inside StopAtAction is already
    // heard. Assigning also replaces the subscription of an earlier request.
    heroineChanges_ = heroine->SubscribeStateChanged([this](MC_StateType from, MC_StateType to) { OnHeroineStateChanged(from, to); });
    heroine->StopAtAction(this);
}

void SceneActionTimelineWait::ActionBegin()
{
    SceneAction::ActionBegin();
    if (state == State::WaitingToFinsh) {
        if (goToNextAfterTouch) {
            LeaveNPC();
            ActionBeginNextEvent();
            return;
        }
        LevelUIManager* ui = LevelInterface();
        DialogBox* box = ui ? ui->Dialog() : nullptr;
        // With the dialog still open this begin only closes it and goes back to NotStarted; a new
        // run needs another begin. Without one the walk starts again at once.
        if (box && box->IsVisible()) {
            ui->HideDialog();
            ChangeLocalState(State::NotStarted);
            UseRoomCamera();
            return;
        }
        SendStopRequest();
        ChangeLocalState(State::WalkToStart);
        return;
    }
    if (state != State::NotStarted) return;
    VirtualCamera* camera = changeItemCamera.Get();
    if (camera && camera != ItemCamera()) {
        SetNewItemCamera(camera);
        if (removeItemCamera) Debug::LogWarning("The action has both a new item camera and has removeCamera as true");
    }
    if (removeItemCamera) RemoveItemCameraAndUseRoomCamera();
    inventoryEvaluated_ = false;
    SendStopRequest();
    ChangeLocalState(State::WalkToStart);
    if (LevelUIManager* ui = LevelInterface()) ui->HideDialog();
}

void SceneActionTimelineWait::OnHeroineStateChanged(MC_StateType from, MC_StateType to)
{
    Console::Log("Action", "SceneActionTimelineWait OnMCStateEnded state: " + SceneActionTimelineWaitStateName(state) + " " +
                               name() + " mcfromState " + MC_StateTypeName(from) + " mctoState " + MC_StateTypeName(to));
    // Her way to the stop point may bring several state changes. The others are passed over with
    // the subscription kept; the one from StopAtPoint to StandIdle during WalkToStart means that
    // she has arrived.
    if (state != State::WalkToStart || from != MC_StateType::StopAtPoint || to != MC_StateType::StandIdle) return;
    const float delay = UseItemCamera();
    ChangeLocalState(State::WaitingForItemCamera);
    if (startRoutine_) StopRoutine(startRoutine_);
    startRoutine_ = StartRoutine(StartActionRoutine(delay));
    heroineChanges_.Reset();
}

Routine SceneActionTimelineWait::StartActionRoutine(float delay)
{
    // Control is taken only after this wait, so a stop by OnDisable or FinishItemFocus during it
    // leaves no control to give back.
    if (delay > 0.0f) co_await Wait::Seconds{delay};
    ActionControlStartEvent();
    ChangeLocalState(State::BeforeActionChanges);
    PlayAudio(StartEvent::OnActionStart);
    UpdateTools(ActionTool::ChangeOnEvent::ActionStart);
    if (IActionHeroine* heroine = Heroine()) heroine->StartAction(this, actionAnim, 0.0f);
    StartNPCIfReady(StartEvent::OnActionStart);
    if (::InventoryHandler* inventory = InventoryHandler()) inventory->DisableInteractivity(hideInventoryWhenInactive);
    startRoutine_.Reset();
}

// Called at the start, the change and the end; the authored audioStart lets one of them through.
// With OnActionChange, the calls for OnActionStart and OnActionDone do nothing.
void SceneActionTimelineWait::PlayAudio(StartEvent start)
{
    if (start == audioStart) PlaySound(audioDelay);
}

void SceneActionTimelineWait::MakeActionChanges()
{
    // A change moment that comes before she has arrived, or after FinishItemFocus went back to
    // NotStarted, must not touch the objects or play the timeline.
    if (state == State::NotStarted || state == State::WalkToStart || !gameObject()->activeInHierarchy()) return;
    PlayAudio(StartEvent::OnActionChange);
    UpdateObjectsAndImages();
    if (SceneItem* item = GetItemScript()) item->HideIcon();
    StartNPCIfReady(StartEvent::OnActionChange);
    TimelinePlayer* player = playable.Get();
    if (!player) {
        ChangeLocalState(State::AllIsDone);
    } else {
        if (useInventoryObject && UseInventoryObject()) inventoryEvaluated_ = true;
        player->Play();
        // Three outcomes. With timelineHasControl the action keeps control and waits; with
        // waitUntilTimelineIsDone alone it waits too but gives control back now. With neither it
        // is done at once, and if the player still plays, FinishAction passes on to WaitingToFinsh
        // until the timeline is over.
        if (timelineHasControl || waitUntilTimelineIsDone) {
            if (timelineRoutine_) StopRoutine(timelineRoutine_);
            timelineRoutine_ = StartRoutine(WaitForTimeline());
            if (timelineHasControl) {
                ChangeLocalState(State::TimelineHasControl);
            } else {
                ChangeLocalState(State::WaitingForTimeline);
                ActionControlCompleteEvent();
            }
        } else {
            ChangeLocalState(State::AllIsDone);
        }
    }
    UpdateTools(ActionTool::ChangeOnEvent::ActionChange);
}

Routine SceneActionTimelineWait::WaitForTimeline()
{
    while (TimelineStillRuns(playable.Get())) co_await Wait::NextFrame{};
    // Cleared before the closing work, so that a Restart coming out of it does not stop the
    // routine it is running in.
    timelineRoutine_.Reset();
    ChangeLocalState(State::AllIsDone);
}

void SceneActionTimelineWait::GotTimelineEvent(TimelineEvent type)
{
    if (type != TimelineEvent::TimelineControlEnded) return;
    if (waitUntilTimelineIsDone) {
        ChangeLocalState(State::WaitingForTimeline);
        ActionControlCompleteEvent();
        return;
    }
    // Left running, the poll could enter AllIsDone a second time once FinishAction had moved the
    // state to WaitingToFinsh, and the closing work would be repeated.
    if (timelineRoutine_) StopRoutine(timelineRoutine_);
    timelineRoutine_.Reset();
    ChangeLocalState(State::AllIsDone);
}

void SceneActionTimelineWait::MC_AnimationDone(MC_StateType mcType)
{
    // This is the end of her stop on arrival, before the action has started; passing it on would
    // play the end sound and change the end tools too early.
    if (mcType == MC_StateType::StopAtPoint && state == State::WalkToStart) return;
    PlayAudio(StartEvent::OnActionDone);
    UpdateTools(ActionTool::ChangeOnEvent::ActionEnd);
}

void SceneActionTimelineWait::ChangeLocalState(State newState)
{
    if (newState == state) return;
    Console::Log("Action", "SceneActionTimelineWait " + name() + " ChangeState new " + SceneActionTimelineWaitStateName(newState) +
                               " old " + SceneActionTimelineWaitStateName(state) + " item " + NameOf(GetItemScript()) +
                               " time " + FloatText(Time::time()));
    // Set before the closing work, whose FinishAction may change the state again from inside this
    // call, for example to WaitingToFinsh.
    state = newState;
    if (newState != State::AllIsDone) return;
    StartNPCIfReady(StartEvent::OnActionDone);
    if (GameLayerChanger* changer = gameObject()->GetComponent<GameLayerChanger>()) changer->StartChangingLayer();
    // Off before on: when both handles name the same object, it ends up on.
    if (GameObject* off = deactivateOnDone.Get()) off->SetActive(false);
    if (GameObject* on = activateOnDone.Get()) on->SetActive(true);
    // Comes after the other work because it may switch this object off at once; the items are
    // evaluated last, when they can see that.
    FinishAction();
    ActionsNeedUpdateEvent();
}

void SceneActionTimelineWait::FinishItemFocus()
{
    // Control has already been given back in this state, so losing the focus does not end the run
    // and the timeline goes on to its closing work.
    if (state == State::WaitingForTimeline) return;
    ChangeLocalState(State::NotStarted);
    LeaveNPC();
    if (startRoutine_) StopRoutine(startRoutine_);
    heroineChanges_.Reset();
}

bool SceneActionTimelineWait::IsReadyToFinish()
{
    Console::Log("Action", "IsReadyToFinish " + name() + " state " + SceneActionTimelineWaitStateName(state));
    return goToNextAfterTouch && state == State::AllIsDone;
}

void SceneActionTimelineWait::FinishAction()
{
    ::AudioSource* own = gameObject()->GetComponent<::AudioSource>();
    TimelinePlayer* player = playable.Get();
    if ((own && own->isActiveAndEnabled()) || (player && player->isPlaying())) finishRoutine_ = StartRoutine(FinishWhenDone());
    else gameObject()->SetActive(false);
    actionFinishInProgress = true;
}

Routine SceneActionTimelineWait::FinishWhenDone()
{
    ChangeLocalState(State::WaitingToFinsh);
    while (SoundPlaysOnOrBelow()) co_await Wait::NextFrame{};
    // The time is tested beside isPlaying so that a player that stands at its end but still
    // reports playing does not hold the wait: at time 4 of duration 4 the loop ends.
    for (TimelinePlayer* player = playable.Get(); player && player->isPlaying() && player->time() < player->duration();
         player = playable.Get())
        co_await Wait::NextFrame{};
    finishRoutine_.Reset();
    gameObject()->SetActive(false);
}

void SceneActionTimelineWait::FinishImmediately()
{
    SceneAction::FinishImmediately();
    if (TimelinePlayer* player = playable.Get()) {
        player->SetTime(player->duration());
        player->Evaluate();
    }
}

void SceneActionTimelineWait::Restart(bool resetActivateAndDeactivate)
{
    // The base restart stops a finish still waiting, which would switch the object off again.
    SceneAction::Restart(resetActivateAndDeactivate);
    if (TimelinePlayer* player = playable.Get()) player->SetTime(0.0f);
    if (useInventoryObject && inventoryEvaluated_) ReturnInventoryObject();
    inventoryEvaluated_ = false;
    // A poll left over from the old run would end in AllIsDone and finish the restarted action.
    if (timelineRoutine_) StopRoutine(timelineRoutine_);
    timelineRoutine_.Reset();
    state = State::NotStarted;
}

void SceneActionTimelineWait::SetIconType()
{
    using Icon = SceneItemIcon::ActionIconType;
    // The first match wins, so an inventory action keeps its icon whatever the animation. A Touch
    // with a timeline gives Operate, not Talk; a LookAt with a timeline stays LookAt.
    if (IsInventoryAction()) iconType = Icon::Inventory;
    else if (actionAnim == ActionAnim::Touch || actionAnim == ActionAnim::Operate) iconType = Icon::Operate;
    else if (actionAnim != ActionAnim::LookAt && playable) iconType = Icon::Talk;
    else iconType = Icon::LookAt;
}

void SceneActionTimelineWait::Describe(FieldTable<SceneActionTimelineWait>& t)
{
    SceneAction::Describe(t);
    t.Field("goToNextAfterTouch", &SceneActionTimelineWait::goToNextAfterTouch);
    t.Field("useInventoryObject", &SceneActionTimelineWait::useInventoryObject);
    t.Field("timelineHasControl", &SceneActionTimelineWait::timelineHasControl);
    t.Field("waitUntilTimelineIsDone", &SceneActionTimelineWait::waitUntilTimelineIsDone);
    t.Field("deactivateOnDone", &SceneActionTimelineWait::deactivateOnDone);
    t.Field("activateOnDone", &SceneActionTimelineWait::activateOnDone);
    t.Field("playable", &SceneActionTimelineWait::playable);
    t.Field("actionAnim", &SceneActionTimelineWait::actionAnim);
    t.Field("customAnimation", &SceneActionTimelineWait::customAnimation);
    t.Field("audioStart", &SceneActionTimelineWait::audioStart);
    t.Field("audioDelay", &SceneActionTimelineWait::audioDelay, ContentRanges::kSeconds);
    t.Field("changeItemCamera", &SceneActionTimelineWait::changeItemCamera);
    t.Field("removeItemCamera", &SceneActionTimelineWait::removeItemCamera);
    t.Field("state", &SceneActionTimelineWait::state);
}

void SceneActionTimelineWait::MakeGameObjectsSavable()
{
    SceneAction::MakeGameObjectsSavable();
    if (deactivateOnDone) MarkForSave(deactivateOnDone.Get(), "");
    if (activateOnDone) MarkForSave(activateOnDone.Get(), "");
}
