#include "flow/dumps/HeroineStateDump.h"

#include "characters/MC_Script.h"
#include "characters/MC_StateController.h"
#include "core/level/LevelContext.h"
#include "platform/engine/StateDump.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

void RegisterHeroineStateDump()
{
    StateDump::SetProvider("heroine", [] {
        LevelContext* context = LevelContext::Current();
        MC_Script* mc = context ? context->Heroine<MC_Script>() : nullptr;
        if (!mc) return nlohmann::ordered_json();
        nlohmann::ordered_json out;
        const Vector3 p = mc->transform().position();
        out["position"] = {p.x, p.y, p.z};
        out["tile"] = mc->GetCurrentTileIndex();
        MC_StateController* controller = mc->StateController();
        out["state"] = MC_StateTypeName(controller ? controller->CurrentStateType() : MC_StateType::_stateCount);
        out["facingRight"] = mc->GazeXDirection() > 0;
        RoomManager* rooms = mc->CurrentRoomManager();
        RoomScript* room = rooms ? rooms->GetCurrentRoom() : nullptr;
        out["room"] = room ? nlohmann::ordered_json(room->name()) : nlohmann::ordered_json();
        return out;
    });
}
