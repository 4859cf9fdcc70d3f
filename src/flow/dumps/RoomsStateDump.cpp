/*
 * Reports the current game layer and the rooms on it. Both providers go through Layers, which
 * gives null without a level, and look up the current layer when they run. Neither keeps a pointer
 * between dumps, so a layer change shows in the next one.
 */
#include "flow/dumps/RoomsStateDump.h"

#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "flow/layer/GameLayerController.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/RoomScript.h"

namespace {

GameLayerController* Layers()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Layers<GameLayerController>() : nullptr;
}

} // namespace

void RegisterRoomsStateDump()
{
    StateDump::SetProvider("layer", [] {
        GameLayerController* layers = Layers();
        GameLayer* layer = layers ? layers->CurrentGameLayer() : nullptr;
        if (!layer) return nlohmann::ordered_json();
        nlohmann::ordered_json out;
        out["current"] = layer->name();
        out["number"] = layer->layerNum;
        out["changing"] = layers->LayerShiftInProgress();
        return out;
    });
    StateDump::SetProvider("rooms", [] {
        GameLayerController* layers = Layers();
        GameLayer* layer = layers ? layers->CurrentGameLayer() : nullptr;
        GameObject* roomsObject = layer ? layer->RoomsObject() : nullptr;
        // No rooms object gives null, while one without any room gives an empty object.
        if (!roomsObject) return nlohmann::ordered_json();
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (int i = 0; i < roomsObject->childCount(); ++i) {
            // Only direct children are looked at; a child without a RoomScript is passed over.
            RoomScript* room = roomsObject->GetChild(i)->GetComponent<RoomScript>();
            if (!room) continue;
            out[room->name()] = {{"revealed", room->IsRevealed()}, {"covered", room->IsCovered()}};
        }
        return out;
    });
}
