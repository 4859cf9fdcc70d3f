/*
 * Plays one look and makes the action's changes once, by whichever comes first: the routine in
 * wait_ or the end of the animation in AnimDone. StateBegin stores the action and delay, turns
 * her, then enters LookAt, where ChangeLocalState picks the look and starts the wait. Every real
 * sub-state change stops a running wait, so leaving early drops changes not yet made.
 */
#include "characters/states/MC_StateLookAtItem.h"

#include "characters/MC_Script.h"
#include "characters/states/ActionFacing.h"
#include "characters/paths/MC_AnimationFinder.h"
#include "characters/paths/MC_PathManager.h"
#include "core/shared/Shared.h"
#include "items/actions/SceneAction.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"

HUSH_REGISTER_COMPONENT(MC_StateLookAtItem);
HUSH_REGISTER_ENUM(MC_StateLookAtItem::LookAtState, {{"LookAt", MC_StateLookAtItem::LookAtState::LookAt},
                                                     {"AnimationDone", MC_StateLookAtItem::LookAtState::AnimationDone},
                                                     {"None", MC_StateLookAtItem::LookAtState::None}});

std::string MC_LookAtStateName(MC_StateLookAtItem::LookAtState state) { return EnumToString(state); }

namespace {

// How far the goal lies above or below her eyes before she looks up or down.
constexpr float kLookHeightMargin = 0.4f;

} // namespace

MC_Animation MC_StateLookAtItem::LookKindFor(float eyeY, float goalY)
{
    // With eyes at 1.5, a goal at 2.0 gives a look up (1.5 is below 1.6), while a goal at 1.7
    // stays within the margin and gives the straight look.
    if (eyeY < goalY - kLookHeightMargin) return MC_Animation::LookUpStandRight;
    if (eyeY > goalY + kLookHeightMargin) return MC_Animation::LookDownStandRight;
    return MC_Animation::LookRightStandRight;
}

void MC_StateLookAtItem::StateBegin(const MC_StateParametersPtr& parameters)
{
    auto* request = dynamic_cast<MC_ParametersActionItem*>(parameters.get());
    action = request ? request->itemAction.Get() : nullptr;
    animationDelay = request ? request->animationDelay : 0.0f;
    AdjustViewDirection();
    ChangeLocalState(LookAtState::LookAt);
}

void MC_StateLookAtItem::AdjustViewDirection()
{
    MC_Script* mc = MainCharacter();
    if (SceneAction* a = action.Get(); mc && a) ActionFacing::Face(*mc, *a, minTurnMargin);
}

// A wait that has already ended is just forgotten; the log line appears only when one was really
// cut short.
void MC_StateLookAtItem::StopWait()
{
    if (!wait_) return;
    if (wait_.IsRunning()) {
        StopRoutine(wait_);
        Console::Log("MC_state", "Stopped waitForActionDone");
    }
    wait_.Reset();
}

void MC_StateLookAtItem::ChangeLocalState(LookAtState newState)
{
    if (newState == state) return;
    Console::Log("MC_state", TypeName() + " ChangeLocalState newState " + MC_LookAtStateName(newState) + " old " +
                                 MC_LookAtStateName(state) + " waitForActionDone " +
                                 (wait_.IsRunning() ? "WaitForActionDone" : ""));
    StopWait();
    state = newState;
    if (newState != LookAtState::LookAt) return;
    MC_Script* mc = MainCharacter();
    SceneAction* a = action.Get();
    if (mc && a) {
        const MC_Animation kind = LookKindFor(mc->EyePosition().y, a->GetActionGoal().y);
        if (MC_SkeletonController* skeleton = mc->Skeleton()) skeleton->StartAnimation(kind, true, 1.0f, animationDelay);
    }
    // Her old goal is replaced by where she stands, so it does not draw her away after the look.
    if (mc) mc->SetMoveGoalToCurrentPos();
    // The animation delay is not added to this wait: with a delay of 0.2 s the changes still come
    // 0.4 s after the start by default.
    wait_ = StartRoutine(WaitForActionDone());
}

Routine MC_StateLookAtItem::WaitForActionDone()
{
    co_await Wait::Seconds{actionDoneTime};
    // Cleared first, since the changes may leave this state and StopWait must not stop the routine
    // from within itself.
    wait_.Reset();
    if (SceneAction* a = action.Get()) a->MakeActionChanges();
}

void MC_StateLookAtItem::AnimDone()
{
    if (state != LookAtState::LookAt) return;
    SceneAction* a = action.Get();
    // A look shorter than the wait still brings the action's changes, once, at its end.
    if (wait_.IsRunning()) {
        StopRoutine(wait_);
        wait_.Reset();
        if (a) a->MakeActionChanges();
        // The changes may have led her out of the look; then neither StandIdle nor the report to
        // the action follows.
        if (state != LookAtState::LookAt) return;
    }
    // She stands idle before the action hears of the end, so a state the action asks for in reply
    // is not overwritten by StandIdle.
    ChangeToNewState(MC_StateType::StandIdle, nullptr);
    if (a) a->MC_AnimationDone(MC_StateType::ItemLookAt);
}

void MC_StateLookAtItem::TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool /*tileCenter*/)
{
    SceneAction* a = action.Get();
    MC_Script* mc = MainCharacter();
    // The tapped point is only checked for being defined; it does not become the goal.
    if (!mc || tabPoint == Shared::Vector2UnDefined() || doubleTap || !a || !a->CanLeaveAction()) return;
    WalkOffWhenPathLeads();
}

// Going back to None also lets the next StateBegin enter LookAt, which would be refused as
// unchanged otherwise.
void MC_StateLookAtItem::LeaveState(MC_StateType /*newState*/) { ChangeLocalState(LookAtState::None); }

void MC_StateLookAtItem::Describe(FieldTable<MC_StateLookAtItem>& t)
{
    t.Field("actionDoneTime", &MC_StateLookAtItem::actionDoneTime, ContentRanges::kSeconds);
    t.Field("minTurnMargin", &MC_StateLookAtItem::minTurnMargin);
}
