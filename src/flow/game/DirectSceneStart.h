#pragma once

// A run started directly in a scene (`hush --scene NAME`). The start scene "InitialiseGameScene"
// makes the game's persistent managers itself: it places the game-manager prefab, whose start-up
// chooses the build settings (the run's --build), points the saves at their files, resumes the
// progress or sets the levels up, and leads on through the loading screen to the first scene. A run
// that names any other scene gets the same managers first: the prefab is instanced into the
// persistent scene before that scene loads, where it starts up just as it does in the start scene,
// and the load manager then takes the named scene as it takes every scene it loads itself (a level
// scene becomes the current level's scene, a menu scene goes to the menus). The start scene, the
// loading screen and what would have come first (the title card, the main menu) are not played, but
// the game is left as they would have left it: the level that holds the named scene is the current
// level and stands at that scene, as when the scenes before it had been played through.

#include "platform/base/GameError.h"

#include <string>

// The start scene, which makes the persistent managers itself.
inline constexpr const char* kStartSceneName = "InitialiseGameScene";
// The game's persistent managers: the object "GameManager" with its companions, levels and build settings.
inline constexpr const char* kGameManagerPrefab = "prefabs/GameManager.json";

// Whether a run that names sceneName (empty: none) starts it directly, without the start scene.
bool IsDirectSceneStart(const std::string& sceneName);

// Builds the game-manager prefab of the content (ContentRoot) quietly, running nothing, so that a
// broken one refuses a direct start before the run writes anything. No error for a run that is not
// a direct start, nor for content without the prefab.
GameError PrecheckDirectSceneStart(const std::string& sceneName);

// Before the run's first scene loads: for a direct start, instances the game-manager prefab (it
// starts up at once, with the build settings chosen by GameManager::SetBuildOverride). Content
// without the prefab is warned about and the scene starts without the managers; a refused prefab
// is the error returned, with nothing made.
GameError PrepareDirectSceneStart(const std::string& sceneName);

// The level that holds sceneName (none: nothing happens) becomes the game manager's current level,
// its current scene sceneName, in progress.
void StandLevelAtScene(const std::string& sceneName);
