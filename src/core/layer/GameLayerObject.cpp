/*
 * Lets a component inside a layer find its layer and managers when it first needs them, and
 * switches lists of scene objects off and on for it. The lookups build on each other: the layer is
 * sought among the parents, the level manager comes from the layer or else the level context, and
 * the controller is sought only once there is a level manager. A switch gathers the components
 * whose change touched the heroine's room and tells them after both lists are done.
 */
#include "core/layer/GameLayerObject.h"

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(ActivationObject);

namespace {

// The level manager of the level context; none outside levels.
LevelManager* LevelOfContext()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Level<LevelManager>() : nullptr;
}

// The components that take part in switching object: its own, else the active ones below it.
std::vector<Handle<ILayerSwitchable>> SwitchablesOf(GameObject& object)
{
    std::vector<ILayerSwitchable*> found = object.GetComponents<ILayerSwitchable>();
    if (found.empty()) found = object.GetComponentsInChildren<ILayerSwitchable>(false);
    // Handles are returned because the callers run component code while walking the list; a
    // component destroyed on the way then reads as empty instead of leaving a dangling pointer.
    return {found.begin(), found.end()};
}

void Remember(std::vector<Handle<ILayerSwitchable>>& touched, ILayerSwitchable* switchable)
{
    // Keeps one entry per component. An object in both lists can report the heroine's room twice,
    // once going off and once coming on, yet its component hears HeroineRoomChanged once.
    for (const Handle<ILayerSwitchable>& h : touched)
        if (h.Get() == switchable) return;
    touched.emplace_back(switchable);
}

bool InCutscene(GameManager* game)
{
    LevelData* level = game ? game->CurrentLevel() : nullptr;
    return level && level->IsCurrentACutscene();
}

} // namespace

void GameLayerObject::InitWithGameLayer(::GameLayer* newGameLayer) { gameLayer = newGameLayer; }

::GameLayer* GameLayerObject::GameLayer()
{
    if (gameLayer || !gameObject()) return gameLayer.Get();
    const std::vector<::GameLayer*> layers = gameObject()->GetComponentsInParent<::GameLayer>(true);
    if (layers.empty()) {
        // Only a scene that is known to be played (a current level's current scene) is expected to
        // hold every in-layer component inside a layer; cutscenes place them freely.
        ::GameManager* game = GameManager();
        // InCutscene also answers false when there is no current level, so the level is tested
        // separately; otherwise the warning would appear with no level running.
        if (game && game->CurrentLevel() && !InCutscene(game)) Debug::LogWarning("Game Layer is null " + name());
        // A failed search leaves the cache empty, so the next call walks the parents again and may
        // warn again.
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
    // Reached both when no layer is found and when the layer has no level manager.
    if (!_lM) _lM = LevelOfContext();
    return _lM.Get();
}

::GameManager* GameLayerObject::GameManager()
{
    // The level manager is looked up without going through the layer search, which may itself ask
    // for the game manager.
    ::LevelManager* level = _lM.Get();
    // Only the cached layer is used. Calling GameLayer() here could recurse without end, since a
    // search that finds no layer calls GameManager() again.
    if (!level && gameLayer) level = gameLayer->LevelManager();
    if (!level) level = LevelOfContext();
    if (level) {
        if (::GameManager* game = level->GameManager()) return game;
    }
    Engine* engine = Engine::Current();
    return engine ? engine->FindFirst<::GameManager>() : nullptr;
}

ILayerController* GameLayerObject::GameLayerController()
{
    if (_gameLayerController) return _gameLayerController.Get();
    if (LevelManager())
        if (LevelContext* context = LevelContext::Current()) _gameLayerController = context->Layers<ILayerController>();
    return _gameLayerController.Get();
}

void GameLayerObject::UpdateGameObjects(const std::vector<Handle<GameObject>>& activateObjects,
                                        const std::vector<Handle<GameObject>>& deactivateObjects)
{
    // The components whose change lay in the heroine's room, told once at the end.
    std::vector<Handle<ILayerSwitchable>> touched;

    // Switching off comes first, so an object in both lists normally ends up on. If a component
    // took over and the object is still active in the second pass, that pass skips it and the
    // later switch-off stands.
    for (const Handle<GameObject>& entry : deactivateObjects) {
        GameObject* object = entry.Get();
        if (!object) {
            Debug::LogWarning("Item tries to deactivate null object " + name());
            continue;
        }
        if (!object->activeSelf()) continue;
        bool takenOver = false;
        for (const Handle<ILayerSwitchable>& h : SwitchablesOf(*object)) {
            ILayerSwitchable* switchable = h.Get();
            bool heroineRoomTouched = false;
            // One true answer is enough and later false ones do not undo it; the loop goes on so
            // that the remaining components are told too.
            if (switchable && switchable->BeforeSwitchedOff(*object, heroineRoomTouched)) takenOver = true;
            if (heroineRoomTouched) Remember(touched, switchable);
        }
        if (!takenOver) object->SetActive(false);
    }

    for (const Handle<GameObject>& entry : activateObjects) {
        GameObject* object = entry.Get();
        if (!object) {
            Debug::LogWarning("Item tries to activate null object " + name());
            continue;
        }
        if (object->activeSelf()) continue;
        // The object goes on before its components are sought, because SwitchablesOf falls back to
        // active children only and could miss them while the object is off.
        object->SetActive(true);
        for (const Handle<ILayerSwitchable>& h : SwitchablesOf(*object)) {
            ILayerSwitchable* switchable = h.Get();
            bool heroineRoomTouched = false;
            if (switchable) switchable->AfterSwitchedOn(*object, heroineRoomTouched);
            if (heroineRoomTouched) Remember(touched, switchable);
        }
    }

    for (const Handle<ILayerSwitchable>& h : touched)
        if (ILayerSwitchable* switchable = h.Get()) switchable->HeroineRoomChanged();
}

void ActivationObject::Describe(FieldTable<ActivationObject>& t)
{
    t.Field("activateObjects", &ActivationObject::activateObjects);
    t.Field("deactivateObjects", &ActivationObject::deactivateObjects);
    t.Method("ChangeNow", &ActivationObject::ChangeNow);
}

void ActivationObject::ChangeNow(const std::string& test)
{
    Debug::Log("ChangeNow " + name() + " " + test);
    UpdateGameObjects(activateObjects, deactivateObjects);
    // What was switched may lie on the heroine's tile: the item manager looks at it again.
    ::GameLayer* layer = GameLayer();
    // Runs after the switch so that the item manager sees the new state. Without a layer or item
    // manager only this refresh is skipped.
    if (ILayerItems* items = layer ? layer->Items() : nullptr) items->UpdateCurrentIndexBeginSelected(layer->getMCTileIndex(), false);
}
