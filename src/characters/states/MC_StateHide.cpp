/*
 * Runs hiding as a phase machine. StateBegin enters HideInProgress through ChangeLocalState, and
 * Progress plays that phase's animation. The animation's change event then decides when ChangesNow
 * runs: at once, after the timed wait in wait_, or from AnimDone. ChangesNow settles the phase,
 * going in to Hiding and coming out to UnHidden with a change to StandIdle. Progress takes its
 * animation, sound and tint from hideAction, so the action has to be stored before the first phase
 * change.
 */
#include "characters/states/MC_StateHide.h"

#include "characters/MC_Script.h"
#include "characters/paths/MC_PathManager.h"
#include "core/input/UserInput.h"
#include "core/input/UserInputSeams.h"
#include "core/level/LevelManager.h"
#include "core/shared/AnimationCustom.h"
#include "core/shared/Shared.h"
#include "items/actions/SceneActionHide.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

HUSH_REGISTER_COMPONENT(MC_StateHide);
HUSH_REGISTER_ENUM(MC_StateHide::HideState, {{"HideInProgress", MC_StateHide::HideState::HideInProgress},
                                             {"Hiding", MC_StateHide::HideState::Hiding},
                                             {"UnhideInProgress", MC_StateHide::HideState::UnhideInProgress},
                                             {"UnHidden", MC_StateHide::HideState::UnHidden}});

std::string MC_HideStateName(MC_StateHide::HideState state) { return EnumToString(state); }

namespace {

// Null when the level, its input component or the user input is absent; TabPointFromUser then
// falls back on the point it was handed.
UserInput* LevelUserInput(LevelManager* level)
{
    auto* inputManager = level ? level->GetComponent<ILevelUserInput>() : nullptr;
    return inputManager ? inputManager->UserInput() : nullptr;
}

} // namespace

bool MC_StateHide::CanChangeToState(MC_StateType oldState, const MC_StateParametersPtr& /*newParameters*/)
{
    return oldState != MC_StateType::Discovered;
}

void MC_StateHide::StateBegin(const MC_StateParametersPtr& parameters)
{
    // Null parameters, or parameters of another kind, leave hideAction empty, and she is not
    // moved.
    auto* request = dynamic_cast<MC_ParametersActionItem*>(parameters.get());
    hideAction = request ? dynamic_cast<SceneActionHide*>(request->itemAction.Get()) : nullptr;
    MC_Script* mc = MainCharacter();
    if (mc && hideAction) {
        // Only x is replaced, so she keeps her height and depth.
        const Vector3 p = mc->transform().position();
        mc->SetPosition({hideAction->startHidePosition.x, p.y, p.z});
    }
    ChangeLocalState(HideState::HideInProgress);
}

// Null in the two settled phases, which makes a late AnimDone there do nothing.
AnimationCustom* MC_StateHide::CurrentAnimation() const
{
    const SceneActionHide* action = hideAction.Get();
    if (!action) return nullptr;
    if (mcHideState == HideState::HideInProgress) return action->startHide.Get();
    if (mcHideState == HideState::UnhideInProgress) return action->endHide.Get();
    return nullptr;
}

// The tint to return to when coming out, looked up at the camera target's x and y. Without a room
// it is her present colour, which Progress sees as no difference and so leaves the tint alone.
Color MC_StateHide::RoomColor()
{
    MC_Script* mc = MainCharacter();
    if (!mc) return Color::white();
    RoomManager* rooms = mc->CurrentRoomManager();
    RoomScript* room = rooms ? rooms->GetCurrentRoom() : nullptr;
    const Vector3 ref = mc->CameraTargetPos();
    return room ? room->ColorForPos({ref.x, ref.y}, mc->GetColor()) : mc->GetColor();
}

bool MC_StateHide::ChangeLocalState(HideState newState)
{
    if (newState == mcHideState) return false;
    if (newState == HideState::UnhideInProgress && !canUnhide) return false;
    Console::Log("MC_state", "MC_StateHide ChangeLocalState newState " + MC_HideStateName(newState) + " old " +
                                 MC_HideStateName(mcHideState));
    // The phase is written before Progress runs, because Progress can call ChangesNow in the same
    // call, and that reads mcHideState to know which phase it is ending.
    mcHideState = newState;
    SceneActionHide* action = hideAction.Get();
    if (newState == HideState::HideInProgress)
        Progress(action ? action->startHide.Get() : nullptr, action ? action->hiddenColor : Color::white());
    else if (newState == HideState::UnhideInProgress)
        Progress(action ? action->endHide.Get() : nullptr, RoomColor());
    return true;
}

void MC_StateHide::Progress(AnimationCustom* ac, Color toColor)
{
    MC_Script* mc = MainCharacter();
    SceneActionHide* action = hideAction.Get();
    if (!mc || !action) return;
    // A hiding place without this animation changes at once rather than leaving her stuck halfway.
    if (!ac) {
        ChangesNow();
        return;
    }
    if (MC_SkeletonController* skeleton = mc->Skeleton()) {
        // A named afterLoop means the animation runs on into that loop; without a name she returns
        // to the default animation.
        const bool loops = !ac->afterLoop.name().empty();
        if (ac->moveTilesVectorOnStart.x == 0.0f && ac->moveTilesVectorOnDone.x == 0.0f) {
            if (loops) skeleton->StartAnimationThenLoop(ac->customAnimation, ac->afterLoop, true, ac->animationDelay);
            else skeleton->StartAnimationThenDefault(ac->customAnimation, true, ac->animationDelay);
        } else {
            const float facing = static_cast<float>(mc->GazeXDirection());
            // The shift is given in tiles and mirrored by her facing: an x of 0.5 with a facing of
            // -1 moves her half a tile to the left.
            const Vector3 onStart(ac->moveTilesVectorOnStart.x * Shared::tileSize * facing, 0.0f, 0.0f);
            const Vector3 onDone(ac->moveTilesVectorOnDone.x * Shared::tileSize * facing, 0.0f, 0.0f);
            if (loops) skeleton->StartAnimationThenLoop(ac->customAnimation, ac->afterLoop, onStart, onDone, true, ac->animationDelay);
            else skeleton->StartAnimationThenDefault(ac->customAnimation, onStart, onDone, true, ac->animationDelay);
        }
    }
    action->PlaySound(0.0f);
    // No colour change is started when the action does not use its hide colour or she already has
    // the target tint.
    const bool tint = action->useHideColor && mc->GetColor() != toColor;
    switch (ac->actionChangeEvent) {
    case AnimationCustom::ActionEvent::OnStart:
        // The tint is set before the changes, since ChangesNow may already take her into another
        // state.
        if (tint) mc->SetShaderColor(toColor);
        ChangesNow();
        break;
    case AnimationCustom::ActionEvent::OnCustomTime:
        // An earlier wait is stopped first, so that two waits cannot both bring the changes.
        StopWait();
        wait_ = StartRoutine(ChangesAfter(ac->CustomEventTime));
        if (tint) mc->ChangeColor(toColor, ac->CustomEventTime);
        break;
    case AnimationCustom::ActionEvent::OnAnimationDone:
        // Nothing is scheduled for the changes here: AnimDone brings them, while the colour change
        // is given the whole length of the animation.
        if (tint) mc->ChangeColor(toColor, ac->AnimationLength());
        break;
    }
}

Routine MC_StateHide::ChangesAfter(float seconds)
{
    co_await Wait::Seconds{seconds};
    // The handle is dropped before the changes, because these can lead to LeaveState and its
    // StopWait, which would otherwise stop the routine that is still running this code.
    wait_.Reset();
    ChangesNow();
}

void MC_StateHide::ChangesNow()
{
    // Remembered so that a phase change made inside MakeActionChanges can be noticed and is not
    // overwritten below.
    const HideState phase = mcHideState;
    if (SceneActionHide* action = hideAction.Get()) action->MakeActionChanges();
    // The action's changes may have moved her on already.
    if (mcHideState != phase) return;
    if (phase == HideState::UnhideInProgress) {
        // Settled before the state change, so LeaveState already finds her out of hiding.
        mcHideState = HideState::UnHidden;
        ChangeToNewState(MC_StateType::StandIdle, nullptr);
    } else if (phase == HideState::HideInProgress) {
        mcHideState = HideState::Hiding;
    }
}

void MC_StateHide::StopWait()
{
    if (wait_) StopRoutine(wait_);
    wait_.Reset();
}

// Animations with another change event get their changes from Progress or the timed wait, so their
// end must not bring them a second time.
void MC_StateHide::AnimDone()
{
    AnimationCustom* ac = CurrentAnimation();
    if (ac && ac->actionChangeEvent == AnimationCustom::ActionEvent::OnAnimationDone) ChangesNow();
}

void MC_StateHide::StartToUnhide()
{
    if (mcHideState == HideState::Hiding) ChangeLocalState(HideState::UnhideInProgress);
}

void MC_StateHide::TabPointFromUser(Vector2 tabPoint, bool /*doubleTap*/, bool /*tileCenter*/)
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    // The level set on this component goes first, the heroine's own is the fallback.
    UserInput* input = LevelUserInput(game.Get() ? game.Get() : mc->LevelManager());
    // The user's last tap; a tap handed in from elsewhere stands for it when there is no user input.
    const Vector2 touch = input ? input->touchPoint : tabPoint;
    // The touch point decides whether the tap counts and where she turns; the goal further down
    // comes from tabPoint.
    if (touch == Shared::Vector2UnDefined() || mcHideState == HideState::HideInProgress) return;
    if (mcHideState == HideState::Hiding) {
        mc->TurnTowardsPoint(touch);
        // Refused while a guard keeps her in; the turn and the goal stand.
        ChangeLocalState(HideState::UnhideInProgress);
    }
    // Also reached while she is coming out, where a new tap just replaces the goal.
    mc->TabToMoveAnalyser()->UpdateMoveGoal(Vector3(tabPoint.x, tabPoint.y, 0.0f), true);
}

void MC_StateHide::LeaveState(MC_StateType /*newState*/)
{
    hideAction = nullptr;
    // Without this reset the next StateBegin would ask for the phase she is already in, and
    // ChangeLocalState would refuse it, so no animation would start.
    if (mcHideState == HideState::HideInProgress) mcHideState = HideState::UnHidden;
    StopWait();
}

// Keeps a pending wait from making the action's changes after the component is disabled.
void MC_StateHide::OnDisable() { StopWait(); }

void MC_StateHide::Describe(FieldTable<MC_StateHide>& t) { t.Field("canUnhide", &MC_StateHide::canUnhide); }
