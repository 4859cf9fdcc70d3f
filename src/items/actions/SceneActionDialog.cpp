/*
 * Takes a conversation from a press through the walk and the timeline to its end, with the state
 * field deciding which calls count. ActionBegin requests the stop, MC_AnimationDone starts the
 * NPCs and the player, and DialogDone closes the round. ChangeLocalState ties the inventory to
 * these phases.
 */
#include "items/actions/SceneActionDialog.h"

#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/inventory/InventoryHandler.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"

using State = SceneActionDialog::State;

HUSH_REGISTER_ENUM(SceneActionDialog::State, {{"NotStarted", State::NotStarted},
                                              {"AnimToStop", State::AnimToStop},
                                              {"DialogInProgress", State::DialogInProgress},
                                              {"DialogDone", State::DialogDone}});
HUSH_REGISTER_COMPONENT(SceneActionDialog);

std::string SceneActionDialogStateName(State state) { return EnumToString(state); }

void SceneActionDialog::Describe(FieldTable<SceneActionDialog>& t)
{
    SceneAction::Describe(t);
    t.Field("goToNextAfterTouch", &SceneActionDialog::goToNextAfterTouch);
}

void SceneActionDialog::Start()
{
    actionText = "Enter";
    SceneAction::Start();
}

void SceneActionDialog::ActionBegin()
{
    ILayerController* controller = GameLayerController();
    // Falls back to the level's layers when the action has no controller of its own; with neither,
    // no shift is assumed.
    if (!controller)
        if (LevelContext* context = LevelContext::Current()) controller = context->Layers<ILayerController>();
    const bool shifting = controller && controller->LayerShiftInProgress();
    Debug::Log("SceneActionDialog StartAction " + SceneActionDialogStateName(state) + " " + name() + " LayerShiftInProgress " +
               (shifting ? "True" : "False"));
    switch (state) {
    case State::NotStarted:
        // The press is dropped without a state change, so one made after the layer shift starts
        // the dialogue normally.
        if (shifting) return;
        break;
    case State::DialogDone:
        // The state stays DialogDone on this path, so each later begin again releases the NPC and
        // starts the next event instead of the conversation.
        if (goToNextAfterTouch) {
            LeaveNPC();
            ActionBeginNextEvent();
            return;
        }
        break;
    case State::AnimToStop:
    case State::DialogInProgress:
        return;
    }
    if (IActionHeroine* heroine = Heroine()) heroine->StopAtAction(this);
    ChangeLocalState(State::AnimToStop);
    if (::InventoryHandler* inventory = InventoryHandler()) inventory->DisableInteractivity(hideInventoryWhenInactive);
}

void SceneActionDialog::MC_AnimationDone(MC_StateType /*type*/)
{
    // The state decides, not the animation type, so animations that end during the conversation
    // cannot start it again.
    if (state != State::AnimToStop) return;
    if (IActionHeroine* heroine = Heroine()) {
        // She turns only when she looks the opposite way: with viewDirection Left, a gaze of 1
        // turns her, while -1 or 0 leaves her as she is.
        if ((viewDirection == LookDirection::Left && heroine->GazeXDirection() > 0) ||
            (viewDirection == LookDirection::Right && heroine->GazeXDirection() < 0))
            heroine->ChangeGazeXDirection();
    }
    StartNPCIfReady(StartEvent::OnActionStart);
    // Set before Play, because a timeline that ended within that call would otherwise have its
    // DialogDone overwritten, and the action could not be left.
    ChangeLocalState(State::DialogInProgress);
    // Without a player the conversation does not start; the action waits (and cannot be left).
    if (TimelinePlayer* player = gameObject()->GetComponent<TimelinePlayer>()) player->Play();
}

void SceneActionDialog::DialogDone()
{
    // Gives the inventory back first; the NPC handlers are told of the change and the end only
    // after the objects and images have been updated.
    ChangeLocalState(State::DialogDone);
    UpdateObjectsAndImages();
    StartNPCIfReady(StartEvent::OnActionChange);
    StartNPCIfReady(StartEvent::OnActionDone);
}

void SceneActionDialog::ChangeLocalState(State newState)
{
    if (newState == state) return;
    state = newState;
    // Counterpart of DisableInteractivity in ActionBegin: entering DialogDone enables the
    // inventory, while AnimToStop and DialogInProgress leave it disabled.
    if (CanLeaveAction())
        if (::InventoryHandler* inventory = InventoryHandler()) inventory->EnableInteractivity();
}
