#pragma once

// What level code asks for instead of searching the scenes: the level's hub objects, found once
// when the level scene has loaded, held as handles, and read through typed lookups on them. The
// level manager (on the scene's object tagged "MainGameObject") builds it from the scene-loaded
// notice and drops it when its scene unloads; an ask before that builds it on the spot from the
// same scene. Building it reports once, as one warning, every hub the level lacks.
//
//   level      the object tagged "MainGameObject" (level manager and its companions)
//   heroine    the object tagged "MainCharacter"
//   layers     the object named "GameLayers" (layer controller)
//   inventory  the object tagged "Inventory"
//   ui         the object tagged "GameUI" (level interface)
//   camera     the object tagged "MainCamera"
//
// The handles read as empty once their objects are destroyed; a hub that is missing is looked for
// again (in the same scene) when it is asked for, so a hub made after the context still counts.
// Building the context again for the same scene refreshes the hubs and keeps the events and their
// listeners. The context lives in the engine's services table, so a fresh engine has none.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <string>
#include <vector>

class GameLayer;

class LevelContext {
public:
    // The context of the loaded level scene; null when no level scene is loaded (menus, the start
    // scene, a test world without a "MainGameObject").
    static LevelContext* Current();
    // Builds the context for scene (the level manager's scene-loaded step); replaces an older one
    // of another scene. A cutscene plays without her, so one built for a cutscene does not report
    // the heroine as lacking.
    static LevelContext& Build(Scene scene, bool cutscene = false);
    // Forgets the context of scene, if it is the current one.
    static void Drop(Scene scene);

    Scene scene() const { return scene_; }

    GameObject* LevelObject() const { return Hub(level_, Tagged, "MainGameObject"); }
    GameObject* HeroineObject() const { return Hub(heroine_, Tagged, "MainCharacter"); }
    GameObject* LayersObject() const { return Hub(layers_, Named, "GameLayers"); }
    GameObject* InventoryObject() const { return Hub(inventory_, Tagged, "Inventory"); }
    GameObject* InterfaceObject() const { return Hub(ui_, Tagged, "GameUI"); }
    GameObject* CameraObject() const { return Hub(camera_, Tagged, "MainCamera"); }

    // The first component T on that hub object (or below it, for the layers and the interface);
    // null when the level lacks the object or the object lacks T.
    template <class T> T* Level() const { return On<T>(LevelObject(), false); }
    template <class T> T* Heroine() const { return On<T>(HeroineObject(), false); }
    template <class T> T* Layers() const { return On<T>(LayersObject(), false); }
    template <class T> T* Inventory() const { return On<T>(InventoryObject(), true); }
    template <class T> T* Interface() const { return On<T>(InterfaceObject(), true); }
    template <class T> T* Camera() const { return On<T>(CameraObject(), false); }

    // The hubs that were missing when the context was built ("heroine", "layers", ...).
    const std::vector<std::string>& Missing() const { return missing_; }

    // The game layer change (raised by the layer controller). Start: the next layer is known and
    // the old one still current; the arguments are the change's length in seconds and whether the
    // next layer lies deeper (a higher number). Done: the new layer is current.
    Event<float, bool> onChangeGameLayerStart;
    Event<> onChangeGameLayerDone;

    // The scene actions' notices, heard by the layers' item managers: the heroine arrived at an
    // action's stop point (no listener in play); an action took control of the heroine (the
    // argument: whether the inventory hides); an action gave control back on that layer; the
    // items of that layer look at their current actions and icons again.
    Event<GameLayer*> onArrived;
    Event<bool> onHideUI;
    Event<GameLayer*> onActionControlComplete;
    Event<GameLayer*> onActionsNeedUpdate;

    // A second heroine object of the level, which switched itself off at its creation; the level's
    // heroine goes back to its place when she is reset.
    Handle<GameObject> originalMC;

private:
    template <class T>
    static T* On(GameObject* object, bool inChildren)
    {
        if (!object) return nullptr;
        return inChildren ? object->GetComponentInChildren<T>(true) : object->GetComponent<T>();
    }
    enum Key { Tagged, Named };
    // The hub held in handle; looked for again in the scene while it is missing.
    GameObject* Hub(Handle<GameObject>& handle, Key key, const char* value) const;
    void Find(Scene scene, bool cutscene);

    Scene scene_;
    mutable Handle<GameObject> level_;
    mutable Handle<GameObject> heroine_;
    mutable Handle<GameObject> layers_;
    mutable Handle<GameObject> inventory_;
    mutable Handle<GameObject> ui_;
    mutable Handle<GameObject> camera_;
    std::vector<std::string> missing_;
};
