// The level manager's share of the marker pass (LevelManager::UpdateSaveObjects): the markers of
// the scene are taken off and put back by the layers' passes, and its two lists filled again.

#include "core/level/LevelManager.h"

#include "core/game/GameManager.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelSeams.h"
#include "core/level/SaveFinderGameObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace {

// Passes a missing component on as a null object, which collect skips.
GameObject* ObjectOf(Component* component) { return component ? component->gameObject() : nullptr; }

GameObject* MusicRoot(const Scene& scene)
{
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "Music") return root;
    return nullptr;
}

} // namespace

// Appends without checking for duplicates, so callers empty the lists first where old entries must
// not stay. The resulting order matters beyond this file: LevelSaveHandler pairs saved entries
// with these markers by index.
void LevelManager::GatherSaveables()
{
    for (GameObject* root : levelScene_.GetRootGameObjects()) {
        // Objects below the layers are left out here because the layers write their own state
        // through ILevelLayers::Save.
        if (root->name() == "GameLayers") continue;
        if (root->name() == "Music") {
            for (SaveFinderMusicObject* marker : root->GetComponentsInChildren<SaveFinderMusicObject>(true)) saveableMusic.emplace_back(marker);
            continue;
        }
        for (SaveFinderGameObject* marker : root->GetComponentsInChildren<SaveFinderGameObject>(true))
            saveableOutsideLayer.emplace_back(marker);
    }
}

void LevelManager::UpdateSaveObjects()
{
    // The lists have to be filled before the loops, or markers not gathered yet would be missed by
    // them.
    FindSaveables();
    for (const Handle<SaveFinderGameObject>& marker : saveableOutsideLayer)
        if (marker) DestroyImmediate(marker.Get());
    for (const Handle<SaveFinderMusicObject>& marker : saveableMusic)
        if (marker) DestroyImmediate(marker.Get());
    // The handles now refer to destroyed markers. Emptying saveableMusic here also matters for the
    // last step, which appends to that list without clearing it.
    saveableOutsideLayer.clear();
    saveableMusic.clear();
    // Has to run before the layers' pass: it also destroys markers below the layer controller, so
    // in the reverse order it would take the newly made ones away.
    RemoveAllSaveableGameObjects();
    if (ILevelLayers* layers = GameLayers()) layers->MakeGameObjectsSavable();
    AddSavablesOutsideLayer();
}

void LevelManager::RemoveAllSaveableGameObjects()
{
    LevelContext* level = LevelContext::Current();
    // Markers are collected from all sources first and destroyed afterwards, so no search or
    // comparison meets a marker that is already gone.
    std::vector<SaveFinderGameObject*> markers;
    // The markers below one source; one below two sources (the heroine inside the layers) is taken once.
    const auto collect = [&](GameObject* source, const std::string& label, bool always) {
        if (!source) return;
        int count = 0;
        for (SaveFinderGameObject* marker : source->GetComponentsInChildren<SaveFinderGameObject>(true)) {
            // Counts before the duplicate check, so the logged numbers can add up to more than are
            // destroyed. With two markers on a heroine inside the layers, both sources count 2
            // while the list grows by 2 in total.
            ++count;
            if (std::find(markers.begin(), markers.end(), marker) == markers.end()) markers.push_back(marker);
        }
        if (always || count > 0) Debug::Log(label + std::to_string(count));
    };
    collect(gameObject(), "Added number savables ", true);
    collect(ObjectOf(GameManager()), "Added number savables from GameManager ", false);
    if (level) {
        collect(level->LayersObject(), "Added number savables from GameLayerController ", false);
        collect(level->HeroineObject(), "Added number savables from mainCharacter ", false);
        collect(level->CameraObject(), "Added number savables from mainCamera ", false);
        collect(level->InventoryObject(), "Added number savables from Inventory ", false);
    }
    if (GameObject* music = MusicRoot(levelScene_)) {
        Debug::Log("Found music root ");
        collect(music, "Added number savables from Music ", false);
    }
    for (SaveFinderGameObject* marker : markers) {
        Debug::Log("Destroy " + marker->gameObject()->name());
        DestroyImmediate(marker);
    }
    Debug::Log("End RemoveAllSaveObjects");
    if (ILevelLayers* layers = GameLayers()) layers->CleanManuelSaveFinderLists();
}

void LevelManager::AddSavablesOutsideLayer()
{
    Debug::Log("AddSaveablesOutsideLayer");
    saveableOutsideLayer.clear();
    // Marks the lists as gathered, since the next call fills them directly.
    saveablesFound_ = true;
    GatherSaveables();
}
