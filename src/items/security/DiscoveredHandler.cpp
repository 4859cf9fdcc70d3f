/*
 * Turns a discovery into a change of the level and later takes it back. StartDiscoveredState
 * counts it and tells the heroine and the current layer's items; Restart then puts her at the
 * respawn point and brings interface, inventory, room, camera and tint back around her. Level
 * manager and heroine are cached in handles and looked up again while those are empty. A missing
 * collaborator skips its own step, but without a room manager or current room Restart ends early.
 */
#include "items/security/DiscoveredHandler.h"

#include "core/game/GameManager.h"
#include "core/game/GameSettings.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "core/shared/Shared.h"
#include "items/inventory/InventoryHandler.h"
#include "items/scene/SceneItemManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(DiscoveredHandler);

void DiscoveredHandler::Describe(FieldTable<DiscoveredHandler>& t)
{
    t.Method("FadeGameSpeedOut", &DiscoveredHandler::FadeGameSpeedOut);
}

// Called only to fill the cache; with no level context yet, the next MainCharacter call tries
// again.
void DiscoveredHandler::Awake() { MainCharacter(); }

::LevelManager* DiscoveredHandler::LevelManager()
{
    if (!_levelManager) _levelManager = GetComponent<::LevelManager>();
    return _levelManager.Get();
}

IDiscoveredHeroine* DiscoveredHandler::MainCharacter()
{
    if (!mainCharacter)
        if (LevelContext* context = LevelContext::Current()) mainCharacter = context->Heroine<IDiscoveredHeroine>();
    return mainCharacter.Get();
}

::GameLayer* DiscoveredHandler::CurrentGameLayer()
{
    // Looked up on each call, not cached, so the answer follows a layer change.
    LevelContext* context = LevelContext::Current();
    ILayerController* layers = context ? context->Layers<ILayerController>() : nullptr;
    return layers ? layers->CurrentGameLayer() : nullptr;
}

void DiscoveredHandler::StartDiscoveredState()
{
    CountDiscovery();
    if (IDiscoveredHeroine* heroine = MainCharacter()) heroine->Discovered();
    ::GameLayer* layer = CurrentGameLayer();
    if (SceneItemManager* items = layer ? layer->ItemManager<SceneItemManager>() : nullptr) items->Discovered();
}

void DiscoveredHandler::Restart(Vector3 mcRespawnPoint)
{
    ::LevelManager* level = LevelManager();
    if (ILevelInterface* ui = level ? level->UIManager() : nullptr) ui->UpdateAfterDiscoveredState();
    ::GameLayer* layer = CurrentGameLayer();
    if (SceneItemManager* items = layer ? layer->ItemManager<SceneItemManager>() : nullptr) items->HideSelectableIcons();

    IDiscoveredHeroine* heroine = MainCharacter();
    if (heroine) {
        heroine->AnimationSpeed(1.0f);
        heroine->SetXYPosition({mcRespawnPoint.x, mcRespawnPoint.y});
        // Has to follow SetXYPosition, since the tile is found from where she now stands.
        if (auto* onLayer = dynamic_cast<ILayerHeroine*>(heroine)) onLayer->UpdateCurrentTile();
        heroine->RespawnWhenDiscovered();
    }
    if (level)
        if (InventoryHandler* inventory = level->Inventory<InventoryHandler>()) inventory->EnableInteractivity();

    auto* rooms = dynamic_cast<RoomManager*>(layer ? layer->RoomManager() : nullptr);
    if (!rooms) return;
    ::GameManager* game = level ? level->GameManager() : nullptr;
    const ::GameSettings* settings = game ? game->GameSettings() : nullptr;
    const float fade = settings ? settings->roomFadeTime : Shared::roomFadeDuration;
    rooms->EnterRoom(fade, fade, fade);
    // Asked only after EnterRoom, so that camera and tint come from the room just entered.
    RoomScript* room = rooms->GetCurrentRoom();
    if (!room) return;
    room->UseRoomCamera();
    // A null heroine gives a null cast, which skips the tint.
    if (auto* tinted = dynamic_cast<IRoomHeroine*>(heroine)) {
        const Vector3 target = tinted->CameraTargetPos();
        tinted->SetShaderColor(room->ColorForPos({target.x, target.y}, tinted->GetColor()));
    }
}

void DiscoveredHandler::FadeGameSpeedOut(float duration, float time)
{
    // With duration 2, time 0.5 gives 0.75, and time 3 gives -0.5, clamped to 0. The test on
    // duration keeps the division away from 0.
    const float speed = duration > 0.0f ? std::clamp((duration - time) / duration, 0.0f, 1.0f) : 0.0f;
    if (IDiscoveredHeroine* heroine = MainCharacter()) heroine->AnimationSpeed(speed);
}
