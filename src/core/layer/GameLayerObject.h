#pragma once

// The base of every component that lives inside a game layer (rooms, gates, tiles, items, actions,
// triggers, sound areas and the rest). It gives each of them one way to reach its game layer, the
// level manager, the game manager and the layer controller, all cached as handles that read empty
// once their target is gone, and one shared routine, UpdateGameObjects, that switches listed scene
// objects on and off. A layer hands itself to its components at its creation (InitWithGameLayer).
// Lives with its object.
//
// Subsystems whose objects need more than switching (scene items, triggers, colour boxes, gates,
// ambience, tile groups) plug into UpdateGameObjects through SwitchHandler, registered once per
// process; the layer controller plugs in through SetControllerFinder.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

class GameLayer;
class GameManager;
class GameObject;
class ILayerController;
class LevelManager;

class GameLayerObject : public Behaviour {
public:
    Handle<::GameLayer> gameLayer;
    Handle<::LevelManager> _lM;
    Handle<ILayerController> _gameLayerController;

    // Stores the layer; called by the layer on every in-layer component at its creation.
    virtual void InitWithGameLayer(::GameLayer* newGameLayer);
    // Forgets the layer, so that the next GameLayer() looks again.
    void ResetGameLayer() { gameLayer.Reset(); }

    // The cached layer; else the nearest GameLayer among the object and its parents (inactive ones
    // included), cached once found. None found: warns "Game Layer is null <name>" outside cutscenes.
    // More than one: warns with the count and takes the nearest.
    ::GameLayer* GameLayer();
    // The cache; else the layer's level manager; else the one on the object tagged "MainGameObject".
    ::LevelManager* LevelManager();
    // The level manager's game manager; else the first one in the loaded scenes. Not cached.
    ::GameManager* GameManager();
    // The cache; else, when there is a level manager, the level's layer controller (level context).
    ILayerController* GameLayerController();

    // Switches deactivateObjects off, then activateObjects on, in list order. A missing entry is
    // warned about and skipped; an object already in the wanted state is left alone. The
    // ILayerSwitchable components of each switched object (or below it) take part.
    void UpdateGameObjects(const std::vector<Handle<GameObject>>& activateObjects,
                           const std::vector<Handle<GameObject>>& deactivateObjects);
};

// Switches two authored lists of objects when told to (bound to timeline signals or animation events).
class ActivationObject : public GameLayerObject {
public:
    std::vector<Handle<GameObject>> activateObjects;
    std::vector<Handle<GameObject>> deactivateObjects;

    // Logs "ChangeNow <name> <test>", switches the lists, then the layer's item manager looks at the
    // heroine's tile again (not forced). Bindable from content.
    void ChangeNow(const std::string& test);

    static void Describe(FieldTable<ActivationObject>& t);
};
