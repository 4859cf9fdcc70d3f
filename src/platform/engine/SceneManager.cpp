/*
 * Turns the game's scene calls into lookups and requests on the current engine's scene state.
 * Lookups answer at once with a Scene, while loads and unloads are handed over as requests. Apart
 * from FindLoaded, the calls need a current engine.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/log/Console.h"

namespace SceneManager {

namespace {
SceneManagerState& S() { return Engine::Current()->scenes(); }
} // namespace

Scene GetActiveScene() { return Scene(S().active()); }

// Returns false and leaves the active scene as it was when the handle finds no scene, the scene is
// not loaded yet, or it is the persistent one.
bool SetActiveScene(Scene scene)
{
    LoadedScene* s = scene.get();
    if (!s || !s->isLoaded() || s->persistent()) return false;
    S().SetActive(s);
    return true;
}

int sceneCount() { return static_cast<int>(S().loaded().size()); }
int sceneCountInBuildSettings() { return static_cast<int>(S().buildList().size()); }

Scene GetSceneAt(int index)
{
    const auto& loaded = S().loaded();
    return index >= 0 && index < static_cast<int>(loaded.size()) ? Scene(loaded[index].get()) : Scene();
}

Scene GetSceneByName(const std::string& name) { return Scene(S().FindLoaded(name)); }

Scene GetSceneByBuildIndex(int index)
{
    // The first match in load order wins if the same build entry is loaded more than once.
    for (const auto& s : S().loaded())
        if (s->buildIndex() == index) return Scene(s.get());
    return Scene();
}

std::string GetSceneNameByBuildIndex(int index)
{
    const auto& list = S().buildList();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].name : std::string();
}

void LoadScene(const std::string& name, LoadSceneMode mode) { S().Request(name, mode, false); }

void LoadScene(int buildIndex, LoadSceneMode mode)
{
    const std::string name = GetSceneNameByBuildIndex(buildIndex);
    // An empty name stands for an index out of range, so the error is logged and nothing is
    // requested; with 3 entries, index 3 ends here.
    if (name.empty()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    S().Request(name, mode, false);
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    return S().Request(name, mode, true);
}

std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name) { return S().RequestUnload(name); }

std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene) { return S().RequestUnload(scene.name()); }

Event<Scene, LoadSceneMode>& sceneLoaded() { return S().sceneLoaded; }
Event<Scene>& sceneUnloaded() { return S().sceneUnloaded; }
Event<Scene, Scene>& activeSceneChanged() { return S().activeSceneChanged; }

// Gives null without an engine, so a handle may be looked up after its engine has ended.
LoadedScene* FindLoaded(int handle)
{
    Engine* e = Engine::Current();
    return e ? e->scenes().FindLoaded(handle) : nullptr;
}

} // namespace SceneManager
