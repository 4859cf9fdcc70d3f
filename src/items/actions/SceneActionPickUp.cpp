/*
 * Runs one pick-up as a state machine, from the heroine's walk to the item's changes and the end
 * of the run. ActionBegin asks her to stop at the item, and her arrival starts a routine that
 * plays either a timeline or her animation. Both lead to PickUpMoment, which hands over the object
 * and changes the item. When the item screen or the dialogue box starts to hide, FinishPickUp ends
 * the run, directly or after a closing timeline. The callbacks test the state before they act, so
 * the state has to be set before whatever may call back.
 */
#include "items/actions/SceneActionPickUp.h"

#include "core/game/GameManager.h"
#include "core/level/LevelContext.h"
#include "core/shared/AnimationCustom.h"
#include "core/text/TextManager.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "items/scene/SceneItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "space/camera/VirtualCamera.h"
#include "ui/level/DialogBox.h"
#include "ui/level/ItemScreen.h"
#include "ui/level/LevelUIManager.h"

HUSH_REGISTER_COMPONENT(SceneActionPickUp);
HUSH_REGISTER_ENUM(SceneActionPickUp::PickUpAnimation, {{"PickUp", SceneActionPickUp::PickUpAnimation::PickUp},
                                                        {"Operate", SceneActionPickUp::PickUpAnimation::Operate},
                                                        {"Custom", SceneActionPickUp::PickUpAnimation::Custom}});
HUSH_REGISTER_ENUM(SceneActionPickUp::PickUpState,
                   {{"BeforeStart", SceneActionPickUp::PickUpState::BeforeStart},
                    {"WalkToStart", SceneActionPickUp::PickUpState::WalkToStart},
                    {"WaitingForItemCamera", SceneActionPickUp::PickUpState::WaitingForItemCamera},
                    {"MoveToPickUp", SceneActionPickUp::PickUpState::MoveToPickUp},
                    {"MoveFromPickUp", SceneActionPickUp::PickUpState::MoveFromPickUp},
                    {"WaitingToItemScreenHide", SceneActionPickUp::PickUpState::WaitingToItemScreenHide},
                    {"PlayingEndTimeline", SceneActionPickUp::PickUpState::PlayingEndTimeline},
                    {"WaitingForAudio", SceneActionPickUp::PickUpState::WaitingForAudio},
                    {"Done", SceneActionPickUp::PickUpState::Done}});

std::string SceneActionPickUpStateName(SceneActionPickUp::PickUpState state) { return EnumToString(state); }

namespace {

// Null when no level is current, so callers test the result before they show, hide or listen to
// anything.
LevelUIManager* LevelInterface()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Interface<LevelUIManager>() : nullptr;
}

} // namespace

void SceneActionPickUp::Describe(FieldTable<SceneActionPickUp>& t)
{
    SceneAction::Describe(t);
    t.Field("reusablePickUp", &SceneActionPickUp::reusablePickUp);
    t.Field("itemActionTextKey", &SceneActionPickUp::itemActionTextKey);
    t.Field("talkHead", &SceneActionPickUp::talkHead);
    t.Field("pickUpAnimation", &SceneActionPickUp::pickUpAnimation);
    t.Field("animationDelay", &SceneActionPickUp::animationDelay, ContentRanges::kSeconds);
    t.Field("audioDelay", &SceneActionPickUp::audioDelay, ContentRanges::kSeconds);
    t.Field("ShouldShowItemScreen", &SceneActionPickUp::ShouldShowItemScreen);
    t.Field("itemScreenDelay", &SceneActionPickUp::itemScreenDelay, ContentRanges::kSeconds);
    t.Field("inventoryObject", &SceneActionPickUp::inventoryObject);
    t.Field("useInventoryObject", &SceneActionPickUp::useInventoryObject);
    t.Field("playerBeforePickup", &SceneActionPickUp::playerBeforePickup);
    t.Field("playerAfterItemScreen", &SceneActionPickUp::playerAfterItemScreen);
    t.Field("changeItemCamera", &SceneActionPickUp::changeItemCamera);
    t.Field("removeItemCamera", &SceneActionPickUp::removeItemCamera);
    t.Field("removeIcon", &SceneActionPickUp::removeIcon);
}

// The tag is resolved before the base start, so actionText is already in place when
// SceneAction::Start runs. An entry that lacks one of its two texts gives an empty string, and an
// empty dialogLine_ makes ShowScreen leave out the line.
void SceneActionPickUp::Start()
{
    if (!itemActionTextKey.empty()) {
        LevelContext* context = LevelContext::Current();
        if (TextManager* texts = context ? context->Level<TextManager>() : nullptr) {
            const TextManager::ItemDialogText entry = texts->ItemActionTextFromTag(itemActionTextKey);
            actionText = entry.actionText.value_or("");
            dialogLine_ = entry.dialogText.value_or("");
        }
    }
    SceneAction::Start();
}

void SceneActionPickUp::OnDisable() { heroineChanges_.Reset(); }

// Only logs and stores the state; entering a state starts no work, so the caller does the work
// that belongs to it. Asking for the current state is logged but changes nothing.
void SceneActionPickUp::ChangeLocalState(PickUpState newState)
{
    Console::Log("Action", "ChangeLocalState new  " + SceneActionPickUpStateName(newState) + " old  " +
                               SceneActionPickUpStateName(state) + " " + name());
    GameManager::BetaDebug("ChangeLocalState " + SceneActionPickUpStateName(newState) + " old " + SceneActionPickUpStateName(state));
    if (newState == state) return;
    Console::Log("Action", "ChangeLocalState new  " + SceneActionPickUpStateName(newState) + " old " +
                               SceneActionPickUpStateName(state) + " " + name());
    state = newState;
}

// She is held from the moment she reaches for the object until the run is Done, and that includes
// the wait for a sound to end.
bool SceneActionPickUp::CanLeaveAction()
{
    return state == PickUpState::BeforeStart || state == PickUpState::WalkToStart || state == PickUpState::Done;
}

// Answers from the state and not from the inventory, so a reusable pick-up that is back in
// BeforeStart says false again.
bool SceneActionPickUp::HasPickedUp() const
{
    return state == PickUpState::MoveFromPickUp || state == PickUpState::WaitingToItemScreenHide || state == PickUpState::Done;
}

bool SceneActionPickUp::ShouldShowIcon()
{
    if (!removeIcon) return true;
    return state == PickUpState::BeforeStart || state == PickUpState::MoveToPickUp;
}

// Losing focus takes back only the walk; from MoveToPickUp on, the run goes on to its own end.
void SceneActionPickUp::FinishItemFocus()
{
    if (state == PickUpState::WalkToStart) ChangeLocalState(PickUpState::BeforeStart);
}

void SceneActionPickUp::ActionBegin()
{
    SceneAction::ActionBegin();
    // A finished pick-up makes no second run; it only passes the turn on to the next action.
    if (state == PickUpState::Done) {
        ActionBeginNextEvent();
        return;
    }
    // A begin during a run is ignored, so the camera and the stop request are not repeated.
    if (state != PickUpState::BeforeStart) return;
    VirtualCamera* camera = changeItemCamera.Get();
    if (camera && camera != ItemCamera()) {
        SetNewItemCamera(camera);
        if (removeItemCamera) Debug::LogWarning("The action has both a new item camera and has removeCamera as true");
    }
    if (removeItemCamera) RemoveItemCameraAndUseRoomCamera();
    if (IActionHeroine* heroine = Heroine()) {
        // Listens for her arrival at the item; OnHeroineStateChanged drops the subscription once
        // it has started the routine.
        heroineChanges_ = heroine->SubscribeStateChanged([this](MC_StateType from, MC_StateType to) { OnHeroineStateChanged(from, to); });
        heroine->StopAtAction(this);
    }
    ChangeLocalState(PickUpState::WalkToStart);
}

// Arrival is the single change from StopAtPoint to StandIdle during the walk. Her other changes
// are passed over and the subscription keeps waiting.
void SceneActionPickUp::OnHeroineStateChanged(MC_StateType from, MC_StateType to)
{
    if (state != PickUpState::WalkToStart || from != MC_StateType::StopAtPoint || to != MC_StateType::StandIdle) return;
    // The result of UseItemCamera is added as seconds: 1.0 from the camera and an animationDelay
    // of 0.5 make the routine wait 1.5.
    const float delay = UseItemCamera() + animationDelay;
    if (startRoutine_) StopRoutine(startRoutine_);
    startRoutine_ = StartRoutine(PickUpStartRoutine(delay));
    // The state is still WalkToStart while the routine waits, so a second arrival would pass the
    // check above and start the wait again.
    heroineChanges_.Reset();
    ActionControlStartEvent();
}

Routine SceneActionPickUp::PickUpStartRoutine(float delay)
{
    if (delay > 0.0f) co_await Wait::Seconds{delay};
    // Must come before the timeline or her animation starts, because PickUpMoment does nothing in
    // another state.
    ChangeLocalState(PickUpState::MoveToPickUp);
    if (LevelUIManager* ui = LevelInterface()) ui->HideDialog();
    StartNPCIfReady(StartEvent::OnActionStart);
    PlaySound(audioDelay);
    UpdateTools(ActionTool::ChangeOnEvent::ActionStart);
    // A timeline takes the place of her animation, and the pick-up then comes through
    // GotTimelineEvent.
    if (TimelinePlayer* player = playerBeforePickup.Get()) {
        player->Play();
    } else if (IActionHeroine* heroine = Heroine()) {
        switch (pickUpAnimation) {
        case PickUpAnimation::PickUp: heroine->StartAction(this, ActionAnim::Touch, 0.0f); break;
        case PickUpAnimation::Operate: heroine->StartAction(this, ActionAnim::Operate, animationDelay); break;
        case PickUpAnimation::Custom:
            // Her custom animation needs the component on this same object; without it an error is
            // logged and she is given nothing to play.
            if (gameObject()->GetComponent<AnimationCustom>()) heroine->StartAction(this, ActionAnim::Custom, 0.0f);
            else Debug::LogError("PickUpAnimation is sat to Custom but there is no AnimationCustom component");
            break;
        }
    }
    // The routine is over, so a later Restart must not try to stop it through an old handle.
    startRoutine_.Reset();
}

// DoPickUp, MakeActionChanges and the timeline's end all lead here. The state check lets only the
// first one of a run through, so the object is handed over and the item changed once.
void SceneActionPickUp::PickUpMoment()
{
    if (state != PickUpState::MoveToPickUp) return;
    // With an inventory handler the object goes in through it; without one only the object's own
    // state is set.
    if (InventoryObject* obj = inventoryObject.Get()) {
        if (::InventoryHandler* inventory = InventoryHandler()) inventory->ShowInInventory(obj);
        else obj->ChangeState(InventoryObject::State::InInventory);
    }
    if (useInventoryObject) UseInventoryObject();
    ChangeLocalState(PickUpState::MoveFromPickUp);
    StartNPCIfReady(StartEvent::OnActionChange);
    UpdateObjectsAndImages();
    UpdateTools(ActionTool::ChangeOnEvent::ActionChange);
    if (removeIcon)
        if (SceneItem* item = GetItemScript()) item->HideIcon();
    StartNPCIfReady(StartEvent::OnActionDone);
}

void SceneActionPickUp::StartToShowItemScreen()
{
    if (itemScreenDelay > 0.0f) {
        // A repeated call starts the delay afresh instead of leaving two waits that would each
        // show the screen.
        if (screenRoutine_) StopRoutine(screenRoutine_);
        screenRoutine_ = StartRoutine(ShowItemScreenLater(itemScreenDelay));
    } else {
        ShowScreen();
    }
    // With a closing timeline the end of the run hangs on the item screen alone. Leaving
    // MoveFromPickUp makes MC_AnimationDone return early, so the end of her animation cannot
    // finish the run first.
    if (playerAfterItemScreen) {
        ListenToItemScreen();
        ChangeLocalState(PickUpState::WaitingToItemScreenHide);
    }
}

Routine SceneActionPickUp::ShowItemScreenLater(float delay)
{
    co_await Wait::Seconds{delay};
    screenRoutine_.Reset();
    ShowScreen();
}

// The item screen and the line are decided separately, so a line can show even when there is no
// object or ShouldShowItemScreen is off.
void SceneActionPickUp::ShowScreen()
{
    LevelUIManager* ui = LevelInterface();
    if (!ui) return;
    if (InventoryObject* obj = inventoryObject.Get(); obj && ShouldShowItemScreen) {
        try {
            // A failure while the content is fetched or shown is logged and goes no further, so
            // the line below still gets its turn.
            ui->ShowItemScreen(&obj->ItemScreenContent());
        } catch (const std::exception& e) {
            Debug::LogError("PickUp " + name() + " could not show the item screen: " + e.what());
        }
    }
    if (!itemActionTextKey.empty() && !dialogLine_.empty()) ui->ShowDialogWhenReady(dialogLine_, DialogButtonType::Cancel, talkHead);
}

// Both the closing-timeline path and the end of her animation can call this in one run; the
// active() test keeps a single subscription.
void SceneActionPickUp::ListenToItemScreen()
{
    LevelUIManager* ui = LevelInterface();
    ::ItemScreen* screen = ui ? ui->ItemScreenPart() : nullptr;
    if (screen && !screenHide_.active()) screenHide_ = screen->onItemScreenStartHide.Subscribe([this] { FinishPickUp(); });
}

void SceneActionPickUp::ListenToDialog()
{
    LevelUIManager* ui = LevelInterface();
    ::DialogBox* box = ui ? ui->Dialog() : nullptr;
    // The run ends when the box starts to hide, not when it is gone.
    if (box && !dialogHide_.active()) dialogHide_ = box->onDialogStartHide.Subscribe([this] { FinishPickUp(); });
}

// Chooses what the end of the run waits for: the item screen if it is up, else the dialogue box if
// it is up, else nothing. One that is already hiding counts as closed, because its start-hide
// event may have passed and a new listener could wait in vain.
void SceneActionPickUp::MC_AnimationDone(MC_StateType)
{
    if (state != PickUpState::MoveFromPickUp) return;
    LevelUIManager* ui = LevelInterface();
    ::ItemScreen* screen = ui ? ui->ItemScreenPart() : nullptr;
    ::DialogBox* box = ui ? ui->Dialog() : nullptr;
    if (screen && screen->ScreenVisible() && !screen->hidingInProgress) ListenToItemScreen();
    else if (!box || !box->IsVisible() || box->IsHiding()) FinishPickUp();
    else ListenToDialog();
}

void SceneActionPickUp::FinishPickUp()
{
    if (state == PickUpState::Done) return;
    // Both are dropped, whichever of them fired, so that the other one hiding later does not call
    // in again.
    screenHide_.Reset();
    dialogHide_.Reset();
    StartNPCIfReady(StartEvent::OnActionDone);
    LeaveNPC();
    // With a closing timeline the run stays open in PlayingEndTimeline, and GotTimelineEvent calls
    // EndRun when the timeline gives control back.
    if (TimelinePlayer* player = playerAfterItemScreen.Get()) {
        player->Play();
        ChangeLocalState(PickUpState::PlayingEndTimeline);
        ActionControlStartEvent();
        return;
    }
    EndRun();
}

// A reusable pick-up returns to BeforeStart with its object still on, so ActionBegin accepts it
// again. Completion is reported in both cases, after the state has been settled.
void SceneActionPickUp::EndRun()
{
    if (reusablePickUp) ChangeLocalState(PickUpState::BeforeStart);
    else FinishAction();
    ActionControlCompleteEvent();
}

// The opening and the closing timeline send the same event, and the state tells them apart: in
// PlayingEndTimeline it ends the run, otherwise it makes the pick-up.
void SceneActionPickUp::GotTimelineEvent(TimelineEvent type)
{
    if (type != TimelineEvent::TimelineControlEnded || state == PickUpState::Done) return;
    if (state == PickUpState::PlayingEndTimeline) {
        EndRun();
        return;
    }
    PickUpMoment();
    if (!ShouldShowItemScreen) {
        FinishPickUp();
        return;
    }
    // No animation of hers ends on this path, so the screen is shown at once, without
    // itemScreenDelay, and its hiding is what finishes the run.
    ShowScreen();
    ChangeLocalState(PickUpState::WaitingToItemScreenHide);
    ListenToItemScreen();
}

void SceneActionPickUp::FinishAction()
{
    ::AudioSource* sound = AudioSource();
    // While the action's own sound plays, switching the object off is left to FinishWhenSilent;
    // otherwise it goes off here.
    if (sound && sound->isPlaying()) {
        ChangeLocalState(PickUpState::WaitingForAudio);
        finishRoutine_ = StartRoutine(FinishWhenSilent());
    } else {
        ChangeLocalState(PickUpState::Done);
        gameObject()->SetActive(false);
    }
    UpdateTools(ActionTool::ChangeOnEvent::ActionEnd);
    actionFinishInProgress = true;
}

Routine SceneActionPickUp::FinishWhenSilent()
{
    // Looks at the sources below the object as well as its own. A source that is disabled or on an
    // inactive object does not count, so it cannot hold up the finish.
    auto plays = [this] {
        ::AudioSource* own = AudioSource();
        if (own && own->isActiveAndEnabled() && own->isPlaying()) return true;
        for (::AudioSource* a : gameObject()->GetComponentsInChildren<::AudioSource>(false))
            if (a->isActiveAndEnabled() && a->isPlaying()) return true;
        return false;
    };
    while (plays()) co_await Wait::NextFrame{};
    finishRoutine_.Reset();
    ChangeLocalState(PickUpState::Done);
    gameObject()->SetActive(false);
}

void SceneActionPickUp::Restart(bool resetAll)
{
    if (state == PickUpState::BeforeStart) return;
    SceneAction::Restart(resetAll);
    // The object is taken back only on a full reset, and only if the inventory still holds it.
    // This reads the state of the old run, so it has to come before the change to BeforeStart.
    if (resetAll && (state == PickUpState::MoveFromPickUp || state == PickUpState::WaitingToItemScreenHide || state == PickUpState::Done)) {
        InventoryObject* obj = inventoryObject.Get();
        ::InventoryHandler* inventory = InventoryHandler();
        if (obj && inventory && inventory->IsInInventory(obj)) inventory->ResetObject(obj);
    }
    // A start or screen wait left running would carry the old run into the restarted action, for
    // example by setting MoveToPickUp without a new walk.
    if (startRoutine_) StopRoutine(startRoutine_);
    if (screenRoutine_) StopRoutine(screenRoutine_);
    screenHide_.Reset();
    dialogHide_.Reset();
    heroineChanges_.Reset();
    ChangeLocalState(PickUpState::BeforeStart);
}

// Sorts the tag by its first character: "*door" adds "door" to categoryTags, while "door" goes to
// actionTags unchanged. The empty check comes first because front() needs at least one character.
void SceneActionPickUp::AddUsedTextTags(std::vector<std::string>& actionTags, std::vector<std::string>&,
                                        std::vector<std::string>&, std::vector<std::string>& categoryTags)
{
    if (itemActionTextKey.empty()) return;
    if (itemActionTextKey.front() == '*') categoryTags.push_back(itemActionTextKey.substr(1));
    else actionTags.push_back(itemActionTextKey);
}
