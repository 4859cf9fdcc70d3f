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
// The handles read as empty once their objects are destroyed. The context lives in the engine's
// services table, so a fresh engine has none.

#include "platform/core/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"

#include <string>
#include <vector>

class LevelContext {
public:
    // The context of the loaded level scene; null when no level scene is loaded (menus, the start
    // scene, a test world without a "MainGameObject").
    static LevelContext* Current();
    // Builds the context for scene (the level manager's scene-loaded step); replaces an older one.
    static LevelContext& Build(Scene scene);
    // Forgets the context of scene, if it is the current one.
    static void Drop(Scene scene);

    Scene scene() const { return scene_; }

    GameObject* LevelObject() const { return level_.Get(); }
    GameObject* HeroineObject() const { return heroine_.Get(); }
    GameObject* LayersObject() const { return layers_.Get(); }
    GameObject* InventoryObject() const { return inventory_.Get(); }
    GameObject* InterfaceObject() const { return ui_.Get(); }
    GameObject* CameraObject() const { return camera_.Get(); }

    // The first component T on that hub object (or below it, for the layers and the interface);
    // null when the level lacks the object or the object lacks T.
    template <class T> T* Level() const { return On<T>(level_.Get(), false); }
    template <class T> T* Heroine() const { return On<T>(heroine_.Get(), false); }
    template <class T> T* Layers() const { return On<T>(layers_.Get(), false); }
    template <class T> T* Inventory() const { return On<T>(inventory_.Get(), true); }
    template <class T> T* Interface() const { return On<T>(ui_.Get(), true); }
    template <class T> T* Camera() const { return On<T>(camera_.Get(), false); }

    // The hubs that were missing when the context was built ("heroine", "layers", ...).
    const std::vector<std::string>& Missing() const { return missing_; }

    // The game layer change (raised by the layer controller): before the new layer is current,
    // and once it is.
    Event<> onChangeGameLayerStart;
    Event<> onChangeGameLayerDone;

private:
    template <class T>
    static T* On(GameObject* object, bool inChildren)
    {
        if (!object) return nullptr;
        return inChildren ? object->GetComponentInChildren<T>(true) : object->GetComponent<T>();
    }
    void Find(Scene scene);

    Scene scene_;
    Handle<GameObject> level_;
    Handle<GameObject> heroine_;
    Handle<GameObject> layers_;
    Handle<GameObject> inventory_;
    Handle<GameObject> ui_;
    Handle<GameObject> camera_;
    std::vector<std::string> missing_;
};
