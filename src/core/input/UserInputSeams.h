#pragma once

// What the user input manager and the automatic clicker ask of the level's layers that other
// subsystems provide: a component on the object named "GameLayers" implements ITapLayers for the
// current layer, its item manager, room manager and the level's inventory. (The heroine takes her
// taps through ILayerHeroine, core/layer/GameLayerSeams.h.) When none is placed there, LevelTapTargets
// walks the level's own layer controller, item managers, room managers and inventory. The user input
// manager on the level manager's object keeps that choice and hands it out through ILevelTapRoute;
// the heroine reads the level's user input record through ILevelUserInput, which it also implements.

#include "platform/math/Vector.h"

class GameLayer;
class UserInput;

class ILevelUserInput {
public:
    virtual ~ILevelUserInput() = default;
    // The level's user input record; made on first use.
    virtual ::UserInput* UserInput() = 0;
};

class ITapLayers {
public:
    virtual ~ITapLayers() = default;
    // The current game layer; null while none is known.
    virtual GameLayer* CurrentGameLayer() = 0;
    // The current layer keeps the heroine at her item.
    virtual bool MustStayOnItem() = 0;
    // The current layer's triggers and items see the tap.
    virtual void TapOnItems() = 0;
    // The current layer's item manager has a selected item.
    virtual bool HasSelectedItem() = 0;
    // The inventory drops its selected object after a world tap.
    virtual void InventoryTapOnScreen() = 0;
    // The current layer's room manager applies its zoom covers.
    virtual void ZoomInCovers() = 0;
    virtual void ZoomOutCovers() = 0;
    // A generated click at a world point presses every visible action icon hit there (icons of
    // the heroine's room and of the room manager's door and gate groups). False when no level or
    // no layer is known, or the scene is a cutscene: then nothing was pressed.
    virtual bool PressIconsAt(Vector3 world) = 0;
};

// The road of the level's taps, as the user input manager keeps it.
class ILevelTapRoute {
public:
    virtual ~ILevelTapRoute() = default;
    // The ITapLayers placed on "GameLayers", else the level's own layers; never null.
    virtual ITapLayers* Layers() = 0;
};
