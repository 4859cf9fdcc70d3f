#pragma once

// The road of a tap through the level's own layers, used by the user input manager and the
// automatic clicker when no other ITapLayers is placed on "GameLayers": the layer controller there
// names the current layer; that layer's "Rooms" child holds its item manager and room manager; the
// inventory is the level's one InventoryHandler. Each of them may be missing and is then skipped.
// A plain object owned by its caller; every reference it keeps is a cache of a scene object.

#include "core/input/UserInputSeams.h"
#include "platform/base/Handle.h"

class GameLayerController;
class RoomManager;
class SceneItemManager;

class LevelTapTargets : public ITapLayers {
public:
    GameLayer* CurrentGameLayer() override;
    bool MustStayOnItem() override;
    // The current layer's TapOnItems: its triggers, then its item manager.
    void TapOnItems() override;
    bool HasSelectedItem() override;
    void InventoryTapOnScreen() override;
    void ZoomInCovers() override;
    void ZoomOutCovers() override;
    bool PressIconsAt(Vector3 world) override;

    // The controller on the object named "GameLayers"; none when missing.
    ::GameLayerController* GameLayerController();

private:
    SceneItemManager* ItemManager();
    RoomManager* Rooms();

    Handle<::GameLayerController> controller_;
};
