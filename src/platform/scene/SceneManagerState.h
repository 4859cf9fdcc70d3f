#pragma once

// Scene management: the build list, loading single or additive (at once or spread over frames),
// unloading, the active scene and the loaded, unloaded and active-changed notices.
//
// Loads and unloads asked for while a frame runs take effect at that frame's boundary (the
// "Async" forms at the boundary of the next frame, so at least one frame passes). A scene that
// cannot be built is refused as a whole: the error is logged and everything stays as it was.
// A single load unloads every other scene except the persistent one first, each with its
// unloaded notice; during an unloaded notice the scene still counts as loaded.

#include "platform/base/Event.h"
#include "platform/base/GameError.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum class LoadSceneMode { Single, Additive };

struct BuildScene {
    std::string name;
    std::string path; // the scene file; empty for scenes made by a builder
};

// Progress of a load or unload spread over frames.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Whether the operation failed (the scene was refused or did not exist).
    bool failed() const { return failed_; }

private:
    friend class SceneManagerState;
    bool done_ = false;
    bool failed_ = false;
};

// Fills a scene with its objects (no lifecycle calls yet). Returns an error to refuse it.
using SceneBuilder = std::function<GameError(const BuildScene& entry, LoadedScene& scene)>;

class SceneManagerState {
public:
    SceneManagerState();
    ~SceneManagerState();

    void SetBuildList(std::vector<BuildScene> scenes);
    const std::vector<BuildScene>& buildList() const { return buildList_; }
    // Builds scenes that have a path (the scene file reader).
    void SetFileLoader(SceneBuilder loader) { fileLoader_ = std::move(loader); }
    // Adds a scene made by code to the build list (tests, tools); replaces one of the same name.
    void AddBuiltScene(const std::string& name, SceneBuilder builder);

    LoadedScene* persistent() { return persistent_.get(); }
    LoadedScene* active() const;
    void SetActive(LoadedScene* scene);
    // Loaded scenes in load order, the persistent one excluded.
    const std::vector<std::unique_ptr<LoadedScene>>& loaded() const { return loaded_; }
    LoadedScene* FindLoaded(int handle) const;
    LoadedScene* FindLoaded(const std::string& name) const;
    int BuildIndexOf(const std::string& name) const;

    // Immediate forms: the change happens before the call returns (outside a frame, or from a tool).
    GameError LoadNow(const std::string& name, LoadSceneMode mode);
    GameError LoadNow(int buildIndex, LoadSceneMode mode);
    void UnloadNow(LoadedScene* scene);

    std::shared_ptr<AsyncOperation> Request(const std::string& name, LoadSceneMode mode, bool async);
    std::shared_ptr<AsyncOperation> RequestUnload(const std::string& name);
    // Applies the requests that are due at this frame boundary.
    void ProcessBoundary(long long frame);
    bool hasPending() const { return !pending_.empty(); }

    // Unloads everything, the persistent scene too (engine shutdown).
    void UnloadAll();

    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;

    bool inFrame = false;
    long long currentFrame = 0;

private:
    struct Pending {
        bool unload = false;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        long long dueFrame = 0;
        std::shared_ptr<AsyncOperation> op;
        long long order = 0; // when it was asked for, counted with the unloads
    };

    const BuildScene* Entry(const std::string& name) const;
    SceneBuilder BuilderFor(const BuildScene& entry) const;

    std::vector<BuildScene> buildList_;
    std::vector<std::pair<std::string, SceneBuilder>> builders_;
    SceneBuilder fileLoader_;
    std::unique_ptr<LoadedScene> persistent_;
    std::vector<std::unique_ptr<LoadedScene>> loaded_;
    int activeHandle_ = 0;
    int nextHandle_ = 1;
    std::vector<Pending> pending_;
    // Every request and every unload takes the next number; the last unload of each scene name
    // keeps its number, so a request for a scene something else unloaded since is known as done.
    long long order_ = 0;
    std::map<std::string, long long> lastUnload_;
};
