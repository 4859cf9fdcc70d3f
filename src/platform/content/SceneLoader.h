#pragma once

// Building game objects from content: scene files for the scene manager, prefab files for game code
// that spawns things at run time, and both for the content check. A build reads the file (with its
// prefabs), makes every object and component, reads the authored fields, resolves references once
// every object exists, and runs the components' checks. Any content error refuses the build as a
// whole; the objects made so far are destroyed without a lifecycle call. Scene builds run no
// lifecycle at all (the scene manager runs Awake and OnEnable afterwards); prefab instantiation
// runs it as any object made at run time does (Awake and OnEnable at once, Start before its first
// Update).

#include "platform/base/GameError.h"
#include "platform/content/ContentReport.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/ReadContext.h"
#include "platform/scene/SceneManagerState.h"

#include <map>
#include <memory>
#include <string>

class GameObject;
class LoadedScene;
struct ObjectNode;

class SceneLoader {
public:
    // Builds a scene file ("scenes/Level1.json") into scene, without lifecycle calls; every problem
    // goes to report. The scene holds what could be built, which the caller drops when report is
    // not empty.
    static void BuildScene(const std::string& contentRoot, const std::string& file, LoadedScene& scene,
                           ContentReport& report);
    // Builds a prefab file as a tree of its own, without lifecycle calls. Null when the file could
    // not be read at all; check report either way.
    static std::unique_ptr<GameObject> BuildPrefab(const std::string& contentRoot, const std::string& file,
                                                   ContentReport& report);
    // See InstantiatePrefab.
    static GameObject* Instantiate(const std::string& contentRoot, const std::string& file, GameObject* parent,
                                   GameError& error);

private:
    SceneLoader(const std::string& contentRoot, ContentReport& report);
    GameObject* Build(const ObjectNode& node, GameObject* parent, LoadedScene* scene, std::unique_ptr<GameObject>* detached);
    void Finish();

    ContentReport& report_;
    ReadContext context_;
    std::map<std::string, GameObject*> ids_;
};

// The scene manager's builder for a build-list entry with a file: builds it from contentRoot, logs
// every content error (one line each) and refuses the scene when there is any.
GameError LoadSceneFile(const std::string& contentRoot, const BuildScene& entry, LoadedScene& scene);
SceneBuilder SceneFileLoader(const std::string& contentRoot);

// Makes a copy of a prefab ("prefabs/Door.json") under parent (null: a root of the active scene)
// and runs its lifecycle: Awake and OnEnable now when it is active, Start before its first Update.
// Returns null with error set (and the content errors logged) when the prefab is refused.
GameObject* InstantiatePrefab(const std::string& path, GameObject* parent, GameError& error);
