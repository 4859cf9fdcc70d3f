/*
 * Keeps the root objects a scene owns and resolves the small id in Scene to a live scene. Adding a
 * root clears its parent and sets its scene along with the ownership; removing one takes it out of
 * the world and hands it to the caller. Scene stores no pointer: its queries look the handle up in
 * the current runtime again and fall back to an empty value when nothing is found.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"

#include <algorithm>

LoadedScene::LoadedScene(int handle, std::string name, std::string path, int buildIndex, bool persistent)
    : handle_(handle), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex), persistent_(persistent)
{
}

LoadedScene::~LoadedScene()
{
    // Children first, in reverse, so a parent outlives the objects below it.
    while (!roots_.empty()) roots_.pop_back();
}

// Returns a snapshot, so roots can be added or removed during a walk over it; it does not keep the
// objects alive.
std::vector<GameObject*> LoadedScene::roots() const
{
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

void LoadedScene::AddRoot(std::unique_ptr<GameObject> object, int index)
{
    object->parent_ = nullptr;
    object->SetSceneRecursive(this);
    // An index past the end appends, as a negative one does: with 3 roots, 7 and -1 both go last.
    if (index < 0 || index > static_cast<int>(roots_.size())) roots_.push_back(std::move(object));
    else roots_.insert(roots_.begin() + index, std::move(object));
}

std::unique_ptr<GameObject> LoadedScene::RemoveRoot(GameObject* object)
{
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == object) {
            object->LeaveWorld();
            if (SceneRuntime* runtime = SceneRuntime::Current()) runtime->NoteStructureChange(true);
            // Ownership moves out before the erase, which would otherwise destroy the object.
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    }
    return nullptr;
}

int LoadedScene::RootIndex(const GameObject* object) const
{
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == object) return static_cast<int>(i);
    return -1;
}

LoadedScene* Scene::get() const
{
    SceneRuntime* runtime = handle_ ? SceneRuntime::Current() : nullptr;
    return runtime ? runtime->scenes().FindLoaded(handle_) : nullptr;
}

std::string Scene::name() const
{
    const LoadedScene* s = get();
    return s ? s->name() : std::string();
}

std::string Scene::path() const
{
    const LoadedScene* s = get();
    return s ? s->path() : std::string();
}

int Scene::buildIndex() const
{
    const LoadedScene* s = get();
    // During the unloaded notice the handle still resolves but isLoaded is already false, so this
    // gives -1 while name() still answers.
    return s && s->isLoaded() ? s->buildIndex() : -1;
}

bool Scene::isLoaded() const
{
    const LoadedScene* s = get();
    return s && s->isLoaded();
}

int Scene::rootCount() const
{
    const LoadedScene* s = get();
    return s ? s->rootCount() : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    const LoadedScene* s = get();
    return s ? s->roots() : std::vector<GameObject*>{};
}
