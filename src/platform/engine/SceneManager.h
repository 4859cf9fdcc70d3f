#pragma once

// The game's view of scene management, on the current engine (see SceneManagerState for the rules).

#include "platform/scene/SceneManagerState.h"

#include <memory>
#include <string>

namespace SceneManager {

Scene GetActiveScene();
bool SetActiveScene(Scene scene);
int sceneCount();
int sceneCountInBuildSettings();
Scene GetSceneAt(int index);
// An invalid scene when no loaded scene has that name.
Scene GetSceneByName(const std::string& name);
Scene GetSceneByBuildIndex(int index);
// The name of the build list entry, empty when out of range.
std::string GetSceneNameByBuildIndex(int index);

void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

Event<Scene, LoadSceneMode>& sceneLoaded();
Event<Scene>& sceneUnloaded();
Event<Scene, Scene>& activeSceneChanged();

LoadedScene* FindLoaded(int handle);

} // namespace SceneManager
