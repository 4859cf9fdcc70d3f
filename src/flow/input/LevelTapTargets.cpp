/*
 * Answers each tap request by walking from the layer controller to the layer that is current at
 * that moment, and from there to its item manager or to the room manager on its "Rooms" child.
 * Only the controller is cached, so a change of layer takes effect at the next call. A missing
 * link on the way gives null, false or no action.
 */
#include "flow/input/LevelTapTargets.h"

#include "core/layer/GameLayer.h"
#include "flow/layer/GameLayerController.h"
#include "items/inventory/InventoryHandler.h"
#include "items/scene/SceneItemIcon.h"
#include "items/scene/SceneItemManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/RoomManager.h"

#include <vector>

::GameLayerController* LevelTapTargets::GameLayerController()
{
    // An empty handle is searched for again on each call, so a controller that appears later is
    // still found.
    if (!controller_)
        if (Engine* engine = Engine::Current())
            controller_ = engine->FindFirst<::GameLayerController>(ObjectQuery{.name = "GameLayers"});
    return controller_.Get();
}

GameLayer* LevelTapTargets::CurrentGameLayer()
{
    ::GameLayerController* controller = GameLayerController();
    return controller ? controller->CurrentGameLayer() : nullptr;
}

SceneItemManager* LevelTapTargets::ItemManager()
{
    GameLayer* layer = CurrentGameLayer();
    return layer ? layer->ItemManager<SceneItemManager>() : nullptr;
}

RoomManager* LevelTapTargets::Rooms()
{
    GameLayer* layer = CurrentGameLayer();
    GameObject* rooms = layer ? layer->gameObject()->FindChild("Rooms") : nullptr;
    return rooms ? rooms->GetComponent<RoomManager>() : nullptr;
}

bool LevelTapTargets::MustStayOnItem()
{
    GameLayer* layer = CurrentGameLayer();
    return layer && layer->MustStayOnItem();
}

void LevelTapTargets::TapOnItems()
{
    if (GameLayer* layer = CurrentGameLayer()) layer->TapOnItems();
}

bool LevelTapTargets::HasSelectedItem()
{
    SceneItemManager* items = ItemManager();
    return items && items->GetSelectedItem();
}

void LevelTapTargets::InventoryTapOnScreen()
{
    if (InventoryHandler* inventory = InventoryHandler::Find()) inventory->TapOnScreen();
}

void LevelTapTargets::ZoomInCovers()
{
    if (RoomManager* rooms = Rooms()) rooms->ZoomInCovers();
}

void LevelTapTargets::ZoomOutCovers()
{
    if (RoomManager* rooms = Rooms()) rooms->ZoomOutCovers();
}

// Presses every visible icon under the point, not just the first. True means that both managers
// were found, not that an icon was hit.
bool LevelTapTargets::PressIconsAt(Vector3 world)
{
    SceneItemManager* items = ItemManager();
    RoomManager* rooms = Rooms();
    if (!items || !rooms) return false;
    std::vector<SceneItemIcon*> icons;
    auto collect = [&icons](GameObject* parent) {
        // The heroine's room or a named group may be absent; it then adds no icons.
        if (!parent) return;
        for (SceneItemIcon* icon : parent->GetComponentsInChildren<SceneItemIcon>(false)) icons.push_back(icon);
    };
    collect(rooms->HeroineRoom());
    for (const char* group : {"Elevators", "Climbables", "RoomGates", "EnterDoors", "ExitDoors"})
        collect(rooms->gameObject()->FindChild(group));
    // The hit test is flat: the depth of the world point is dropped.
    const Vector2 point(world.x, world.y);
    for (SceneItemIcon* icon : icons)
        if (icon->IsVisible() && icon->IsHit(point)) items->SceneItemIconPressed(icon->GetSceneItem());
    return true;
}
