/*
 * Chooses between two actions for one item by whether the walking guard can see the heroine, and
 * forwards the item handler's calls to the choice. UpdateCurrentAction and ActionBegin choose
 * afresh; the other calls use what currentAction holds, which may be empty. Once the cheat action
 * has begun, Update keeps testing the guard's view and, if she is seen while a pick-up can still
 * be left, begins again so that discovered takes over and the guard plays its sequence.
 * FinishAction keeps the object on until the choice has gone off.
 */
#include "items/actions/SceneActionCheatGuard.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/actions/SceneActionMulti.h"
#include "items/actions/SceneActionPickUp.h"
#include "items/security/GuardBase.h"
#include "items/security/GuardSeams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(SceneActionCheatGuard);

namespace {

// The one room in which the guard watches the item.
constexpr const char* kGuardedRoom = "SkullRoom";

} // namespace

void SceneActionCheatGuard::Describe(FieldTable<SceneActionCheatGuard>& t)
{
    t.Field("discovered", &SceneActionCheatGuard::discovered);
    t.Field("cheat", &SceneActionCheatGuard::cheat);
    t.Field("walkingGuard", &SceneActionCheatGuard::walkingGuard);
    t.Field("discoveredSeguernce", &SceneActionCheatGuard::discoveredSeguernce);
}

// Compares x only: a negative x scale looks left, a positive one right, and neither distance nor
// height counts. With scale -1 and the guard at x 5, a heroine at 3 is seen and one at 7 is not;
// at exactly 5 she is unseen. Without a room, heroine or guard the answer is false, so the choice
// falls to cheat.
bool SceneActionCheatGuard::IsMCSeen()
{
    ::GameLayer* layer = GameLayer();
    ILayerRoomManager* rooms = layer ? layer->RoomManager() : nullptr;
    GameObject* room = rooms ? rooms->HeroineRoom() : nullptr;
    if (!room || room->name() != kGuardedRoom) return false;
    LevelContext* context = LevelContext::Current();
    IGuardedHeroine* heroine = context ? context->Heroine<IGuardedHeroine>() : nullptr;
    GuardWalking* guard = walkingGuard.Get();
    if (!heroine || !guard) return false;
    const float facing = guard->transform().localScale().x;
    const float mcX = heroine->Position().x;
    const float guardX = guard->transform().position().x;
    return (facing < 0.0f && mcX < guardX) || (facing > 0.0f && mcX > guardX);
}

void SceneActionCheatGuard::SetCurrentAction()
{
    currentAction = IsMCSeen() ? discovered : cheat;
    SceneAction* chosen = currentAction.Get();
    Debug::Log("SceneActionCheatGuard FindCurrentAction " + (chosen ? chosen->name() : std::string("null")));
}

void SceneActionCheatGuard::Update()
{
    SceneAction* chosen = currentAction.Get();
    // Only a pick-up she was sent to through this entry is watched; a choice made by a mere
    // refresh of the item begins nothing.
    if (!cheatBegun_ || !chosen || chosen != cheat.Get()) return;
    auto* pickUp = dynamic_cast<SceneActionPickUp*>(chosen);
    if (!pickUp) return;
    using State = SceneActionPickUp::PickUpState;
    // In these states the pick-up runs on to its end, even if the guard turns to her now.
    if (pickUp->state == State::MoveFromPickUp || pickUp->state == State::WaitingToItemScreenHide ||
        pickUp->state == State::Done)
        return;
    if (!pickUp->CanLeaveAction() || !IsMCSeen()) return;
    Debug::Log("cheat ");
    // The pick-up gives up the focus before ActionBegin chooses anew; that choice is now
    // discovered, and cheatBegun_ goes false, which ends the watch.
    pickUp->FinishItemFocus();
    ActionBegin();
}

void SceneActionCheatGuard::SetToCurrent(bool itemIsActivated)
{
    if (SceneAction* chosen = currentAction.Get()) chosen->SetToCurrent(itemIsActivated);
}

SceneAction* SceneActionCheatGuard::UpdateCurrentAction()
{
    SetCurrentAction();
    return currentAction.Get();
}

void SceneActionCheatGuard::UpdateIcon()
{
    if (SceneAction* chosen = currentAction.Get()) chosen->UpdateIcon();
}

void SceneActionCheatGuard::ActionBegin()
{
    Debug::Log("Cheat guard ActionBegin ");
    // The chosen action's begin may destroy this object, so the handle is tested before a member
    // is read again.
    Handle<SceneActionCheatGuard> self = this;
    SetCurrentAction();
    SceneAction* chosen = currentAction.Get();
    cheatBegun_ = chosen && chosen == cheat.Get();
    if (!chosen) return;
    chosen->ActionBegin();
    if (!self || chosen != discovered.Get()) return;
    if (GuardWalking* guard = walkingGuard.Get()) guard->DoAnimationSequence(discoveredSeguernce.Get());
}

void SceneActionCheatGuard::FinishItemFocus()
{
    if (SceneAction* chosen = currentAction.Get()) chosen->FinishItemFocus();
    // Until the next choice, CanLeaveAction and IsDeactivated answer true and IsReadyToFinish
    // false.
    currentAction.Reset();
    cheatBegun_ = false;
}

bool SceneActionCheatGuard::IsReadyToFinish()
{
    SceneAction* chosen = currentAction.Get();
    return chosen && chosen->IsReadyToFinish();
}

void SceneActionCheatGuard::FinishAction()
{
    if (SceneAction* chosen = currentAction.Get()) chosen->FinishAction();
    // A repeated finish replaces the running wait, so at most one is left to switch the object
    // off.
    if (finishRoutine_) StopRoutine(finishRoutine_);
    finishRoutine_ = StartRoutine(DisableWhenActionIsDisabled());
}

Routine SceneActionCheatGuard::DisableWhenActionIsDisabled()
{
    for (;;) {
        SceneAction* chosen = currentAction.Get();
        // The choice may stay on after its FinishAction, for instance until its sound ends; an
        // emptied choice ends the wait too.
        if (!chosen || !chosen->gameObject()->activeSelf()) break;
        co_await Wait::NextFrame{};
    }
    finishRoutine_.Reset();
    gameObject()->SetActive(false);
}

bool SceneActionCheatGuard::CanLeaveAction()
{
    SceneAction* chosen = currentAction.Get();
    return !chosen || chosen->CanLeaveAction();
}

bool SceneActionCheatGuard::IsDeactivated()
{
    SceneAction* chosen = currentAction.Get();
    return !chosen || !chosen->gameObject()->activeSelf();
}

Vector2 SceneActionCheatGuard::StopPoint()
{
    if (SceneAction* chosen = currentAction.Get()) return chosen->GetActionGoal();
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

void SceneActionCheatGuard::HidesDialog()
{
    if (SceneAction* chosen = currentAction.Get()) chosen->HidesDialog();
}

void SceneActionCheatGuard::Restart(bool) { Debug::Log(TypeName() + " Restart is not implemented"); }

void SceneActionCheatGuard::CreateFromEditor()
{
    GameObject* child = GameObject::Create("LookAtState", gameObject());
    auto* look = child->AddComponent<SceneActionMulti>();
    look->actionAnim = ActionAnim::LookAt;
    look->CreateFromEditor();
}
