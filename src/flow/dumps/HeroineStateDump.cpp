/*
 * Installs a callback that gathers the heroine's place, state and room for each dump. It starts
 * from the current level context, and a missing controller or room affects only its own keys, not
 * the rest.
 */
#include "flow/dumps/HeroineStateDump.h"

#include "characters/MC_Script.h"
#include "characters/MC_StateController.h"
#include "characters/states/MC_StateClimbing.h"
#include "characters/states/MC_StateHide.h"
#include "characters/states/MC_StateLookAtItem.h"
#include "characters/states/MC_StateReachItem.h"
#include "core/level/LevelContext.h"
#include "platform/engine/StateDump.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

namespace {

// The sub-state of her item states (reach, look, hide) and of climbing; null in the other states.
nlohmann::ordered_json ItemPhase(MC_State* state)
{
    // The first matching cast decides. A null state fails every cast and ends as null, so the
    // caller needn't test it; a further state with sub-states needs its own line here.
    if (auto* reach = dynamic_cast<MC_StateReachItem*>(state)) return MC_PickUpStateName(reach->state);
    if (auto* look = dynamic_cast<MC_StateLookAtItem*>(state)) return MC_LookAtStateName(look->state);
    if (auto* hide = dynamic_cast<MC_StateHide*>(state)) return MC_HideStateName(hide->mcHideState);
    if (auto* climb = dynamic_cast<MC_StateClimbing*>(state)) return MC_ClimbStateName(climb->climbState);
    return nlohmann::ordered_json();
}

} // namespace

void RegisterHeroineStateDump()
{
    StateDump::SetProvider("heroine", [] {
        LevelContext* context = LevelContext::Current();
        MC_Script* mc = context ? context->Heroine<MC_Script>() : nullptr;
        // The whole key is null without a heroine, so everything below may use her freely.
        if (!mc) return nlohmann::ordered_json();
        nlohmann::ordered_json out;
        const Vector3 p = mc->transform().position();
        out["position"] = {p.x, p.y, p.z};
        out["tile"] = mc->GetCurrentTileIndex();
        MC_StateController* controller = mc->StateController();
        // Without a controller the state is whatever name MC_StateTypeName gives for _stateCount,
        // and the phase is null.
        out["state"] = MC_StateTypeName(controller ? controller->CurrentStateType() : MC_StateType::_stateCount);
        out["phase"] = ItemPhase(controller ? controller->GetCurrentState() : nullptr);
        // Taken from what guards can sense and not from the hide state, so it needn't agree with
        // the phase.
        out["hidden"] = !mc->CanBeSensedByGuard();
        // A gaze direction of 0 counts as not facing right.
        out["facingRight"] = mc->GazeXDirection() > 0;
        RoomManager* rooms = mc->CurrentRoomManager();
        RoomScript* room = rooms ? rooms->GetCurrentRoom() : nullptr;
        out["room"] = room ? nlohmann::ordered_json(room->name()) : nlohmann::ordered_json();
        return out;
    });
}
