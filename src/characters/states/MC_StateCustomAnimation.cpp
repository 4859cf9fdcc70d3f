/*
 * Runs one scripted animation for a scene action and fires that action's changes exactly where the
 * animation's data asks. StateBegin resolves the action and its animation, turns her, then starts
 * playback; AnimDone finishes up and hands over to StandIdle. The handles action and
 * customAnimation carry the choice between these calls until LeaveState clears them, so later
 * steps branch on what StateBegin stored.
 */
#include "characters/states/MC_StateCustomAnimation.h"

#include "characters/MC_CameraTarget.h"
#include "characters/MC_Script.h"
#include "characters/states/ActionFacing.h"
#include "characters/states/HeroineAnimation.h"
#include "core/game/GameManager.h"
#include "core/game/GameSettings.h"
#include "core/shared/AnimationCustom.h"
#include "core/shared/Shared.h"
#include "items/actions/SceneAction.h"
#include "items/actions/SceneActionMulti.h"
#include "items/actions/SceneActionPickUp.h"
#include "items/actions/SceneActionTimelineWait.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

HUSH_REGISTER_COMPONENT(MC_StateCustomAnimation);

namespace {

// A move in tiles as world units, x forward in her facing.
Vector3 Forward(Vector3 move, int facing) { return {move.x * static_cast<float>(facing), move.y, move.z}; }

} // namespace

MC_CameraTarget* MC_StateCustomAnimation::CameraTarget()
{
    // A failed lookup is not remembered, so the child is searched for again on the next call;
    // callers must accept null.
    if (!_cameraTarget)
        if (GameObject* child = gameObject()->FindChild("CameraTarget")) _cameraTarget = child->GetComponent<MC_CameraTarget>();
    return _cameraTarget.Get();
}

void MC_StateCustomAnimation::StateBegin(const MC_StateParametersPtr& parameters)
{
    // Parameters of another type leave both handles null; then nothing plays and only her move
    // goal is reset.
    auto* request = dynamic_cast<MC_ParametersActionItem*>(parameters.get());
    action = request ? request->itemAction.Get() : nullptr;
    customAnimation = nullptr;
    // An animation named by the request wins over the AnimationCustom component on the action's
    // object.
    if (request && request->customAnimation) customAnimation = const_cast<AnimationCustom*>(request->customAnimation);
    else if (SceneAction* a = action.Get()) customAnimation = a->GetComponent<AnimationCustom>();
    // Turning comes first because StartCustomAnimation reads her facing to mirror the moves.
    AdjustViewDirection();
    StartCustomAnimation();
}

void MC_StateCustomAnimation::AdjustViewDirection()
{
    MC_Script* mc = MainCharacter();
    if (SceneAction* a = action.Get(); mc && a) ActionFacing::Face(*mc, *a, minTurnMargin);
}

void MC_StateCustomAnimation::MakeChanges(SceneAction* a)
{
    if (!a) return;
    a->MakeActionChanges();
    if (auto* pickUp = dynamic_cast<SceneActionPickUp*>(a)) pickUp->StartToShowItemScreen();
}

// Holds its own handle, since LeaveState may clear the member before the wait is over.
Routine MC_StateCustomAnimation::ChangesAfter(Handle<SceneAction> a, float seconds)
{
    co_await Wait::Seconds{seconds};
    MakeChanges(a.Get());
}

void MC_StateCustomAnimation::StartCustomAnimation()
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    MC_SkeletonController* skeleton = mc->Skeleton();
    SceneAction* a = action.Get();
    if (AnimationCustom* ac = customAnimation.Get()) {
        const Vector3 onStart = Forward(ac->GetMoveOnStart(), mc->GazeXDirection());
        const Vector3 onDone = Forward(ac->GetMoveOnDone(), mc->GazeXDirection());
        if (skeleton) {
            // Without an after-loop she returns to her default animation after animationDelay;
            // with one, the loop follows and no delay is passed.
            if (ac->afterLoop.name().empty())
                skeleton->StartAnimationThenDefault(ac->customAnimation, onStart, onDone, true, ac->animationDelay);
            else
                skeleton->StartAnimationThenLoop(ac->customAnimation, ac->afterLoop, onStart, onDone, false, 0.0f);
        }
        // Both moves count together: 1 tile at the start and 2 at the end give 3 * tileSize. A
        // purely vertical move leaves t.x at 0 and the camera point is not told.
        const Vector2 t = (ac->moveTilesVectorOnStart + ac->moveTilesVectorOnDone) * Shared::tileSize;
        if (t.x != 0.0f)
            if (MC_CameraTarget* target = CameraTarget()) target->setTotalAnimTranslation(t);
        switch (ac->actionChangeEvent) {
        case AnimationCustom::ActionEvent::OnCustomTime: wait_ = StartRoutine(ChangesAfter(action, ac->CustomEventTime)); break;
        case AnimationCustom::ActionEvent::OnStart: MakeChanges(a); break;
        // Nothing happens yet; AnimDone makes these changes.
        case AnimationCustom::ActionEvent::OnAnimationDone: break;
        }
    } else if (auto* multi = dynamic_cast<SceneActionMulti*>(a); multi && multi->customAnimation) {
        if (skeleton) skeleton->StartAnimationThenDefault(multi->customAnimation->customAnimation, true, multi->animationDelay);
        // This fallback has no event choice, so the changes come at once. customAnimation stays
        // null, which makes AnimDone skip the camera reset and the room entry.
        MakeChanges(a);
    } else if (auto* wait = dynamic_cast<SceneActionTimelineWait*>(a); wait && wait->customAnimation) {
        if (skeleton) skeleton->StartAnimationThenDefault(wait->customAnimation->customAnimation, true, 0.0f);
        MakeChanges(a);
    }
    mc->SetMoveGoalToCurrentPos();
}

void MC_StateCustomAnimation::UpdateFromController()
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    if (MC_CameraTarget* target = CameraTarget()) target->UpdateNormalizedTime(HeroineAnimation::NormalizedAnimTime(*mc));
    mc->UpdateCurrentTile();
    if (RoomManager* rooms = mc->CurrentRoomManager()) rooms->UpdateMainCharacterColor(0.0f);
}

void MC_StateCustomAnimation::AnimDone()
{
    MC_Script* mc = MainCharacter();
    // Both pointers are read up front and used until the state change at the end, which leads to
    // LeaveState clearing the handles.
    SceneAction* a = action.Get();
    AnimationCustom* ac = customAnimation.Get();
    if (ac) {
        if (ac->actionChangeEvent == AnimationCustom::ActionEvent::OnAnimationDone) MakeChanges(a);
        if (MC_CameraTarget* target = CameraTarget()) target->Reset();
    }
    // Told after any end-of-animation changes, and also when there is no AnimationCustom.
    if (a) a->MC_AnimationDone(MC_StateType::Custom);
    if (ac && ac->MoveOnDone() != 0.0f && mc) {
        mc->ResetMoveGoal();
        ::GameManager* gm = mc->GameManager();
        const ::GameSettings* settings = gm ? gm->GameSettings() : nullptr;
        // Without settings the shared default fade time is used for all three EnterRoom arguments.
        const float f = settings ? settings->roomFadeTime : Shared::roomFadeDuration;
        if (RoomManager* rooms = mc->CurrentRoomManager()) {
            rooms->EnterRoom(f, f, f);
            if (RoomScript* room = rooms->GetCurrentRoom()) room->UseRoomCamera();
        }
    }
    ChangeToNewState(MC_StateType::StandIdle, nullptr);
}

void MC_StateCustomAnimation::LeaveState(MC_StateType /*newState*/)
{
    action = nullptr;
    customAnimation = nullptr;
}

void MC_StateCustomAnimation::Describe(FieldTable<MC_StateCustomAnimation>& t)
{
    t.Field("minTurnMargin", &MC_StateCustomAnimation::minTurnMargin);
}
