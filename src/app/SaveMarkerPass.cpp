/*
 * Marks the active scene's saveable objects through the level manager, then prints the resulting
 * lists to a stream. The lists come from three places in a fixed order: the manager itself, each
 * live layer of the layer controller, and the NPCs found by searching the scene. All of them go
 * through PrintList, which gives them the same layout.
 */
#include "app/SaveMarkerPass.h"

#include "characters/npc/NPC_SkeletonController.h"
#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/level/SaveFinderGameObject.h"
#include "core/level/SaveFinderManuel.h"
#include "flow/layer/GameLayerController.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/GameObject.h"

#include <vector>

namespace {

// "Root/Child/Object".
std::string PathOf(const GameObject& object)
{
    // Starts with the object's own name and puts each parent's name in front while climbing to the
    // root.
    std::string path = object.name();
    for (const GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

// Reads each marker's type name and game object without a null test, so the list must hold live
// pointers; the handle lists are passed through LiveTargets first.
template <class Marker>
void PrintList(std::ostream& out, const std::string& label, const char* kind, const std::vector<Marker*>& markers)
{
    out << label << " (" << kind << "): " << markers.size() << "\n";
    for (const Marker* marker : markers) out << "  " << marker->TypeName() << " " << PathOf(*marker->gameObject()) << "\n";
}

} // namespace

bool RunSaveMarkerPass(std::ostream& out, std::string& error)
{
    const Scene scene = SceneManager::GetActiveScene();
    LevelContext* level = LevelContext::Current();
    LevelManager* manager = level ? level->Level<LevelManager>() : nullptr;
    // A missing level context and a context without a manager both end here, before anything is
    // printed.
    if (!manager) {
        error = "--save-marker-pass: the scene " + (scene.IsValid() ? scene.name() : std::string("(none)")) + " has no level manager";
        return false;
    }
    // Must run before the lists below are read, since they are to show the result of this marking.
    manager->UpdateSaveObjects();
    PrintList(out, "saveableOutsideLayer", "SaveFinderGameObject", LiveTargets(manager->SaveableOutsideLayer()));
    PrintList(out, "saveableMusic", "SaveFinderMusicObject", LiveTargets(manager->SaveableMusic()));
    // Without a layer controller the layer lists are left out, and the pass still succeeds.
    if (auto* controller = level->Layers<GameLayerController>()) {
        for (const Handle<GameLayer>& handle : controller->layers) {
            GameLayer* layer = handle.Get();
            if (!layer) continue;
            PrintList(out, layer->name(), "SaveFinderGameLayerObject", LiveTargets(layer->GetSaveables()));
            PrintList(out, layer->name() + " saveFindersManuelAdded", "SaveFinderManuel", LiveTargets(layer->SaveFindersManuelAdded()));
        }
    }
    // NPC markers are collected from each NPC's own object and its children, not from a list the
    // manager or a layer holds.
    for (GameObject* root : scene.GetRootGameObjects())
        for (NPC_SkeletonController* npc : root->GetComponentsInChildren<NPC_SkeletonController>(true))
            PrintList(out, "NPC " + npc->name(), "SaveFinderNPCObject", npc->gameObject()->GetComponentsInChildren<SaveFinderNPCObject>(true));
    out.flush();
    return true;
}
