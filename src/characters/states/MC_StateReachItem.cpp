/*
 * Brings her to the idle animation, plays the reach that fits the action's type, and lets
 * animation callbacks do the rest. StateBegin starts in PickUpItem if she is already idle;
 * otherwise UpdateFromController waits in GoingToIdle for the idle animation.
 * AnimMakeActionChanges then carries out the action during the reach, and AnimDone reports its end
 * and returns her to StandIdle. The flag hasPickedUp limits the action's changes to once per stay
 * in the state.
 */
#include "characters/states/MC_StateReachItem.h"

#include "characters/MC_Script.h"
#include "characters/paths/MC_AnimationFinder.h"
#include "characters/paths/MC_PathManager.h"
#include "characters/states/HeroineAnimation.h"
#include "core/shared/Shared.h"
#include "items/actions/SceneAction.h"
#include "items/actions/SceneActionMulti.h"
#include "items/actions/SceneActionPickUp.h"
#include "items/actions/SceneActionTimelineWait.h"
#include "items/scene/SceneItemManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"

HUSH_REGISTER_COMPONENT(MC_StateReachItem);
HUSH_REGISTER_ENUM(MC_StateReachItem::PickUpState, {{"WalkToItem", MC_StateReachItem::PickUpState::WalkToItem},
                                                    {"GoingToIdle", MC_StateReachItem::PickUpState::GoingToIdle},
                                                    {"PickUpItem", MC_StateReachItem::PickUpState::PickUpItem},
                                                    {"None", MC_StateReachItem::PickUpState::None}});

std::string MC_PickUpStateName(MC_StateReachItem::PickUpState state) { return EnumToString(state); }

namespace {

// NumOfAnimation stands for "no reach" here and in ReachKindFor; ChangeLocalState checks for it
// before playing anything.
MC_Animation KindForActionAnim(ActionAnim anim)
{
    switch (anim) {
    case ActionAnim::Touch: return MC_Animation::Touch;
    case ActionAnim::Operate: return MC_Animation::Operate;
    default: return MC_Animation::NumOfAnimation;
    }
}

// Turns her only when she faces the opposite way; a view that is neither left nor right keeps her
// facing.
void FaceView(MC_Script& mc, LookDirection view)
{
    if (view == LookDirection::Left && mc.GazeXDirection() > 0) mc.ChangeGazeXDirection();
    if (view == LookDirection::Right && mc.GazeXDirection() < 0) mc.ChangeGazeXDirection();
}

} // namespace

MC_Animation MC_StateReachItem::ReachKindFor(SceneAction* action, float& delay)
{
    // Set first, so that action types without a delay of their own leave the caller with zero.
    delay = 0.0f;
    if (auto* pickUp = dynamic_cast<SceneActionPickUp*>(action)) {
        delay = pickUp->animationDelay;
        // Each pick-up setting other than PickUp plays the operate animation.
        return pickUp->pickUpAnimation == SceneActionPickUp::PickUpAnimation::PickUp ? MC_Animation::PickUp : MC_Animation::Operate;
    }
    if (auto* multi = dynamic_cast<SceneActionMulti*>(action)) {
        delay = multi->animationDelay;
        return KindForActionAnim(multi->actionAnim);
    }
    if (auto* wait = dynamic_cast<SceneActionTimelineWait*>(action)) return KindForActionAnim(wait->actionAnim);
    return MC_Animation::NumOfAnimation;
}

void MC_StateReachItem::StateBegin(const MC_StateParametersPtr& parameters)
{
    auto* request = dynamic_cast<MC_ParametersActionItem*>(parameters.get());
    itemAction = request ? request->itemAction.Get() : nullptr;
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    if (SceneAction* action = itemAction.Get()) {
        const float x = mc->transform().position().x;
        const float goalX = action->GetActionGoal().x;
        // Turns her toward the goal: at x 3 with the goal at 5 and a negative gaze she turns, and
        // with equal x she keeps her facing.
        if ((x > goalX && mc->GazeXDirection() > 0) || (x < goalX && mc->GazeXDirection() < 0)) mc->ChangeGazeXDirection();
    }
    // A reach begins from the idle animation only, so one that is still playing something else
    // goes through GoingToIdle first.
    ChangeLocalState(HeroineAnimation::IsCurrentAnimation(*mc, MC_Animation::Idle) ? PickUpState::PickUpItem
                                                                                   : PickUpState::GoingToIdle);
}

void MC_StateReachItem::UpdateFromController()
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    if (state == PickUpState::GoingToIdle && HeroineAnimation::IsCurrentAnimation(*mc, MC_Animation::Idle))
        ChangeLocalState(PickUpState::PickUpItem);
    // Runs in every sub-state, so the item manager keeps getting her current tile during the reach
    // too.
    if (SceneItemManager* items = mc->ItemManager()) items->UpdateCurrentIndexBeginSelected(mc->GetCurrentTileIndex(), false);
}

void MC_StateReachItem::ChangeLocalState(PickUpState newState)
{
    if (newState == state) return;
    Console::Log("MC_state", "MC_StateReachItem ChangeLocalState newState " + MC_PickUpStateName(newState) + " old state " +
                                 MC_PickUpStateName(state));
    state = newState;
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    if (newState == PickUpState::GoingToIdle) {
        // Only starts the idle animation; the step on to PickUpItem comes from
        // UpdateFromController once that animation is the current one.
        HeroineAnimation::Start(*mc, MC_Animation::Idle, 1.0f);
        return;
    }
    if (newState != PickUpState::PickUpItem) return;
    // Drops any earlier goal, so she does not walk on to it after the reach.
    mc->SetMoveGoalToCurrentPos();
    SceneAction* action = itemAction.Get();
    if (!action) return;
    // Comes after the turn toward the goal in StateBegin, so an action's left or right view has
    // the last word.
    FaceView(*mc, action->viewDirection);
    float delay = 0.0f;
    const MC_Animation kind = ReachKindFor(action, delay);
    // Without a reach nothing plays; she stays until another request arrives.
    if (kind == MC_Animation::NumOfAnimation) return;
    const Vector2 goal = action->GetActionGoal();
    if (MC_SkeletonController* skeleton = mc->Skeleton()) skeleton->StartReachAnimation(kind, true, {goal.x, goal.y, 0.0f}, delay);
}

void MC_StateReachItem::AnimMakeActionChanges()
{
    if (hasPickedUp) return;
    // Set before the action is called, so a repeated animation event, or one arriving while the
    // changes are made, does not carry out the action twice.
    hasPickedUp = true;
    SceneAction* action = itemAction.Get();
    if (!action) return;
    if (auto* pickUp = dynamic_cast<SceneActionPickUp*>(action)) {
        pickUp->DoPickUp();
        // Runs on after she leaves the state: the item screen still shows.
        StartRoutine(ShowItemScreenLater(pickUp, timePickUpToItemScreen));
        return;
    }
    action->MakeActionChanges();
}

Routine MC_StateReachItem::ShowItemScreenLater(Handle<SceneAction> action, float seconds)
{
    co_await Wait::Seconds{seconds};
    // The handle is resolved again after the wait; if the action is gone by then, the cast gives
    // null and no screen is shown.
    if (auto* pickUp = dynamic_cast<SceneActionPickUp*>(action.Get())) pickUp->StartToShowItemScreen();
}

void MC_StateReachItem::AnimDone()
{
    // The end of an animation played on the way to idle is not the end of the reach and is
    // ignored.
    if (state != PickUpState::PickUpItem) return;
    // Also for a request made as ItemOperate: the action hears of the reach.
    if (SceneAction* action = itemAction.Get()) action->MC_AnimationDone(MC_StateType::ItemReach);
    // The action was told first and may have moved her to another state, which sets this one to
    // None; StandIdle must not replace that choice.
    if (state == PickUpState::PickUpItem) ChangeToNewState(MC_StateType::StandIdle, nullptr);
}

void MC_StateReachItem::TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool /*tileCenter*/)
{
    SceneAction* action = itemAction.Get();
    MC_Script* mc = MainCharacter();
    if (!mc || tabPoint == Shared::Vector2UnDefined() || doubleTap || !action || !action->CanLeaveAction()) return;
    // The goal is set before WalkOffWhenPathLeads, which judges the way to the current goal; in
    // the reverse order she would follow the old one.
    mc->TabToMoveAnalyser()->UpdateMoveGoal(Vector3(tabPoint.x, tabPoint.y, 0.0f), false);
    WalkOffWhenPathLeads();
}

void MC_StateReachItem::LeaveState(MC_StateType /*newState*/)
{
    // Back to None so the next StateBegin is not refused as unchanged. Clearing the flag below
    // lets the next request make its changes.
    state = PickUpState::None;
    hasPickedUp = false;
}

void MC_StateReachItem::Describe(FieldTable<MC_StateReachItem>& t)
{
    t.Field("timePickUpToItemScreen", &MC_StateReachItem::timePickUpToItemScreen, ContentRanges::kSeconds);
}
