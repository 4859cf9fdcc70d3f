#pragma once

// LoadedScene is a scene in memory: its name, path, build index and root objects, which it owns.
// Scene is the value the game passes around: a small id that reads as invalid once the scene is
// unloaded. The persistent pseudo-scene holds the objects kept across loads; it is never counted
// among the loaded scenes.

#include <memory>
#include <string>
#include <vector>

class GameObject;

class LoadedScene {
public:
    LoadedScene(int handle, std::string name, std::string path, int buildIndex, bool persistent);
    ~LoadedScene();

    int handle() const { return handle_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    bool persistent() const { return persistent_; }
    bool isLoaded() const { return loaded_; }

    std::vector<GameObject*> roots() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

    // Takes ownership of a root at the given index (-1: last).
    void AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> RemoveRoot(GameObject* object);
    int RootIndex(const GameObject* object) const;

private:
    friend class SceneManagerState;
    friend class GameObject;
    int handle_;
    std::string name_;
    std::string path_;
    int buildIndex_;
    bool persistent_;
    bool loaded_ = false;
    bool inWorld_ = false; // the persistent scene, or among the loaded ones (engine order walks it)
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}
    explicit Scene(const LoadedScene* scene) : handle_(scene ? scene->handle() : 0) {}

    int handle() const { return handle_; }
    // The live scene, or null once it is unloaded.
    LoadedScene* get() const;
    bool IsValid() const { return get() != nullptr; }
    // Empty when invalid.
    std::string name() const;
    std::string path() const;
    // -1 when not loaded.
    int buildIndex() const;
    bool isLoaded() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    bool operator==(const Scene& o) const { return handle_ == o.handle_; }

private:
    int handle_ = 0;
};
