/*
 * Keeps the build list, the loaded scenes and the active one, and moves scenes in and out of the
 * world. A load finds its name in the build list, builds the scene aside, unloads the others if
 * the mode is Single, then adds the new scene and activates its roots before the loaded notice.
 * Request does this at once for a plain load outside a frame and queues it otherwise;
 * ProcessBoundary applies what is due in the order it was asked for.
 */
#include "platform/scene/SceneManagerState.h"

#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"

#include <algorithm>

SceneManagerState::SceneManagerState()
    : persistent_(std::make_unique<LoadedScene>(-1, "DontDestroyOnLoad", "", -1, true))
{
    // The persistent scene counts as loaded and in the world from the start, since it does not
    // pass through LoadNow.
    persistent_->loaded_ = true;
    persistent_->inWorld_ = true;
}

SceneManagerState::~SceneManagerState() = default;

void SceneManagerState::SetBuildList(std::vector<BuildScene> scenes) { buildList_ = std::move(scenes); }

void SceneManagerState::AddBuiltScene(const std::string& name, SceneBuilder builder)
{
    for (auto& [n, b] : builders_)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    builders_.emplace_back(name, std::move(builder));
    // A name already listed keeps its place, and so its build index, and its path.
    if (!Entry(name)) buildList_.push_back({name, ""});
}

const BuildScene* SceneManagerState::Entry(const std::string& name) const
{
    for (const auto& e : buildList_)
        if (e.name == name) return &e;
    return nullptr;
}

int SceneManagerState::BuildIndexOf(const std::string& name) const
{
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

SceneBuilder SceneManagerState::BuilderFor(const BuildScene& entry) const
{
    // A registered builder wins over the scene file, even when the entry has a path.
    for (const auto& [n, b] : builders_)
        if (n == entry.name) return b;
    return entry.path.empty() ? SceneBuilder{} : fileLoader_;
}

LoadedScene* SceneManagerState::active() const { return FindLoaded(activeHandle_); }

void SceneManagerState::SetActive(LoadedScene* scene)
{
    if (!scene || scene->persistent() || scene->handle() == activeHandle_) return;
    // The new handle is stored before the notice, so listeners that call active() already get the
    // new scene.
    const Scene previous(activeHandle_);
    activeHandle_ = scene->handle();
    activeSceneChanged.Raise(previous, Scene(scene));
}

LoadedScene* SceneManagerState::FindLoaded(int handle) const
{
    // The persistent scene is found by its handle, -1, but not by name: the other overload
    // searches loaded_ alone.
    if (handle == persistent_->handle()) return persistent_.get();
    for (const auto& s : loaded_)
        if (s->handle() == handle) return s.get();
    return nullptr;
}

LoadedScene* SceneManagerState::FindLoaded(const std::string& name) const
{
    // Additive loads can hold the same name twice; the one loaded first is found.
    for (const auto& s : loaded_)
        if (s->name() == name) return s.get();
    return nullptr;
}

GameError SceneManagerState::LoadNow(int buildIndex, LoadSceneMode mode)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size()))
        return GameError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list",
                         ErrorCode::NotFound);
    return LoadNow(buildList_[buildIndex].name, mode);
}

GameError SceneManagerState::LoadNow(const std::string& name, LoadSceneMode mode)
{
    const BuildScene* entry = Entry(name);
    if (!entry) return GameError("Scene '" + name + "' is not in the build list", ErrorCode::NotFound);
    SceneBuilder builder = BuilderFor(*entry);
    // An empty function means neither source exists: no builder for the name, and no path or no
    // file loader set.
    if (!builder) return GameError("Scene '" + name + "' has no file and no builder", ErrorCode::NotFound);

    // Build first, so a refused scene leaves everything as it was.
    auto scene = std::make_unique<LoadedScene>(nextHandle_++, entry->name, entry->path, BuildIndexOf(name), false);
    // Until it joins loaded_, the scene is owned by this local alone, so a refusal destroys it
    // with whatever was built. Its handle is spent all the same and is not given out again.
    GameError error;
    try {
        error = builder(*entry, *scene);
    } catch (const std::exception& e) {
        error = GameError("Scene '" + name + "' could not be built", e);
    }
    if (error) return error;

    // Each unload takes its scene out of loaded_, so the front is a new scene every time and they
    // go in load order.
    if (mode == LoadSceneMode::Single) {
        while (!loaded_.empty()) UnloadNow(loaded_.front().get());
    }
    LoadedScene* raw = scene.get();
    loaded_.push_back(std::move(scene));
    raw->loaded_ = true;
    raw->inWorld_ = true;
    if (SceneRuntime* runtime = SceneRuntime::Current()) runtime->NoteStructureChange(true);
    // Activity is refreshed for all roots before the first is activated, so code run by an early
    // root finds the later ones up to date.
    for (GameObject* root : raw->roots()) root->RefreshActivity();
    for (GameObject* root : raw->roots())
        if (root->activeSelf()) root->ActivateTree();
    if (mode == LoadSceneMode::Single || !active()) SetActive(raw);
    sceneLoaded.Raise(Scene(raw), mode);
    return {};
}

void SceneManagerState::UnloadNow(LoadedScene* scene)
{
    if (!scene || scene->persistent()) return;
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == loaded_.end()) return;
    SceneRuntime* runtime = SceneRuntime::Current();
    for (GameObject* root : scene->roots()) runtime->DestroyImmediate(root);
    scene->loaded_ = false;
    // The number lets ProcessBoundary tell whether this unload came after a queued request for the
    // same name.
    lastUnload_[scene->name()] = ++order_;
    // The scene still counts among the loaded ones during its notice.
    sceneUnloaded.Raise(Scene(scene));
    // Listeners may have loaded or unloaded other scenes, which can invalidate the earlier
    // iterator, so the scene is searched again.
    it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
    const bool wasActive = scene->handle() == activeHandle_;
    // Holds the scene until the function ends, past the active-changed notice below.
    auto owned = std::move(*it);
    loaded_.erase(it);
    owned->inWorld_ = false;
    for (GameObject* root : owned->roots()) root->LeaveWorld();
    if (runtime) runtime->NoteStructureChange(true);
    if (wasActive) {
        // Cleared first, so the notice gives an invalid Scene as the previous one. With A (1,
        // active) and B (2) loaded, unloading A reports a change from 0 to 2; with nothing left
        // the handle stays 0 and no notice is raised.
        activeHandle_ = 0;
        if (!loaded_.empty()) SetActive(loaded_.front().get());
    }
}

std::shared_ptr<AsyncOperation> SceneManagerState::Request(const std::string& name, LoadSceneMode mode, bool async)
{
    auto op = std::make_shared<AsyncOperation>();
    if (!inFrame && !async) {
        GameError e = LoadNow(name, mode);
        if (e) Debug::LogError(e.FullText());
        op->failed_ = static_cast<bool>(e);
        op->done_ = true;
        return op;
    }
    // In frame 10 a plain load is due at boundary 10 and an async one at 11.
    pending_.push_back({false, name, mode, async ? currentFrame + 1 : currentFrame, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManagerState::RequestUnload(const std::string& name)
{
    auto op = std::make_shared<AsyncOperation>();
    // The request takes its own number from the counter that unloads use, so the two can be
    // compared later.
    pending_.push_back({true, name, LoadSceneMode::Single, currentFrame + 1, op, ++order_});
    return op;
}

void SceneManagerState::ProcessBoundary(long long frame)
{
    // Requests made while applying one wait for a later boundary.
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : pending_) (p.dueFrame <= frame ? due : later).push_back(std::move(p));
    // Replaced before anything is applied, so a Request made from a callback appends here and not
    // to the list being walked.
    pending_ = std::move(later);
    for (auto& p : due) {
        if (p.unload) {
            LoadedScene* s = FindLoaded(p.name);
            // If the request for A took number 5 and a Single load then unloaded A as 6, 6 > 5 and
            // the request counts as done. If A was last unloaded as 3, it was already gone when
            // asked for, and the request fails with a warning.
            const auto gone = lastUnload_.find(p.name);
            if (!s && gone != lastUnload_.end() && gone->second > p.order) {
                // A single load (or an earlier request) already took it away: what was asked is done.
            } else if (!s) {
                Debug::LogWarning("Scene to unload is not loaded: " + p.name);
                p.op->failed_ = true;
            } else {
                UnloadNow(s);
            }
        } else {
            GameError e = LoadNow(p.name, p.mode);
            if (e) Debug::LogError(e.FullText());
            p.op->failed_ = static_cast<bool>(e);
        }
        // Set last, and for failures too, so code waiting on isDone() goes on and can then read
        // failed().
        p.op->done_ = true;
    }
}

void SceneManagerState::UnloadAll()
{
    // Dropped requests are not applied, and their operations stay not done. Scenes then go in
    // reverse load order, with the persistent objects last.
    pending_.clear();
    while (!loaded_.empty()) UnloadNow(loaded_.back().get());
    SceneRuntime* runtime = SceneRuntime::Current();
    for (GameObject* root : persistent_->roots()) runtime->DestroyImmediate(root);
}
