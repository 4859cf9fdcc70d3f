#include "core/layer/GameLayerObject.h"

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "core/layer/GameLayer.h"
#include "core/level/LevelManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(ActivationObject);

namespace {

std::vector<GameLayerObject::SwitchHandler>& SwitchHandlers()
{
    static std::vector<GameLayerObject::SwitchHandler> handlers;
    return handlers;
}

GameLayerObject::ControllerFinder& Finder()
{
    static GameLayerObject::ControllerFinder finder;
    return finder;
}

// The first component of type T on an active object in the loaded scenes (tagged, when a tag is given).
template <class T>
T* FindInScenes(const char* tag)
{
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    T* found = nullptr;
    engine->ForEachObject(false, [&](GameObject& object) {
        if (found || !object.activeInHierarchy() || (tag && !object.CompareTag(tag))) return;
        found = object.GetComponent<T>();
    });
    return found;
}

bool InCutscene(GameManager* game)
{
    LevelData* level = game ? game->CurrentLevel() : nullptr;
    return level && level->IsCurrentACutscene();
}

} // namespace

void GameLayerObject::AddSwitchHandler(SwitchHandler handler) { SwitchHandlers().push_back(std::move(handler)); }

void GameLayerObject::ClearSwitchHandlersForTests() { SwitchHandlers().clear(); }

void GameLayerObject::SetControllerFinder(ControllerFinder finder) { Finder() = std::move(finder); }

void GameLayerObject::InitWithGameLayer(::GameLayer* newGameLayer) { gameLayer = newGameLayer; }

::GameLayer* GameLayerObject::GameLayer()
{
    if (gameLayer || !gameObject()) return gameLayer.Get();
    const std::vector<::GameLayer*> layers = gameObject()->GetComponentsInParent<::GameLayer>(true);
    if (layers.empty()) {
        // Only a scene that is known to be played (a current level's current scene) is expected to
        // hold every in-layer component inside a layer; cutscenes place them freely.
        ::GameManager* game = GameManager();
        if (game && game->CurrentLevel() && !InCutscene(game)) Debug::LogWarning("Game Layer is null " + name());
        return nullptr;
    }
    if (layers.size() > 1)
        Debug::LogWarning(TypeName() + " " + name() + " number layers " + std::to_string(layers.size()));
    gameLayer = layers.front();
    return gameLayer.Get();
}

::LevelManager* GameLayerObject::LevelManager()
{
    if (_lM) return _lM.Get();
    if (::GameLayer* layer = gameLayer.Get() ? gameLayer.Get() : GameLayer()) _lM = layer->LevelManager();
    if (!_lM) _lM = FindInScenes<::LevelManager>("MainGameObject");
    return _lM.Get();
}

::GameManager* GameLayerObject::GameManager()
{
    // The level manager is looked up without going through the layer search, which may itself ask
    // for the game manager.
    ::LevelManager* level = _lM.Get();
    if (!level && gameLayer) level = gameLayer->LevelManager();
    if (!level) level = FindInScenes<::LevelManager>("MainGameObject");
    if (level) {
        if (::GameManager* game = level->GameManager()) return game;
    }
    return FindInScenes<::GameManager>(nullptr);
}

::GameLayerController* GameLayerObject::GameLayerController()
{
    if (_gameLayerController) return _gameLayerController.Get();
    if (Finder()) {
        if (::LevelManager* level = LevelManager()) _gameLayerController = Finder()(level);
    }
    return _gameLayerController.Get();
}

void GameLayerObject::UpdateGameObjects(const std::vector<Handle<GameObject>>& activateObjects,
                                        const std::vector<Handle<GameObject>>& deactivateObjects)
{
    bool heroineRoomTouched = false;
    // A snapshot, so a handler that registers another one while running does not disturb the walk.
    const std::vector<SwitchHandler> handlers = SwitchHandlers();

    for (const Handle<GameObject>& entry : deactivateObjects) {
        GameObject* object = entry.Get();
        if (!object) {
            Debug::LogWarning("Item tries to deactivate null object " + name());
            continue;
        }
        if (!object->activeSelf()) continue;
        bool takenOver = false;
        for (const SwitchHandler& h : handlers)
            if (h.beforeDeactivate && h.beforeDeactivate(*this, *object, heroineRoomTouched)) takenOver = true;
        if (!takenOver) object->SetActive(false);
    }

    for (const Handle<GameObject>& entry : activateObjects) {
        GameObject* object = entry.Get();
        if (!object) {
            Debug::LogWarning("Item tries to activate null object " + name());
            continue;
        }
        if (object->activeSelf()) continue;
        object->SetActive(true);
        for (const SwitchHandler& h : handlers)
            if (h.afterActivate) h.afterActivate(*this, *object, heroineRoomTouched);
    }

    if (!heroineRoomTouched) return;
    for (const SwitchHandler& h : handlers)
        if (h.heroineRoomChanged) h.heroineRoomChanged(*this);
}

void ActivationObject::Describe(FieldTable<ActivationObject>& t)
{
    t.Field("activateObjects", &ActivationObject::activateObjects);
    t.Field("deactivateObjects", &ActivationObject::deactivateObjects);
}

void ActivationObject::ChangeNow(const std::string& test)
{
    Debug::Log("ChangeNow " + name() + " " + test);
    UpdateGameObjects(activateObjects, deactivateObjects);
    // The heroine's tile is looked at again by the item manager, which plugs in as a switch handler
    // of its own once it exists.
}
