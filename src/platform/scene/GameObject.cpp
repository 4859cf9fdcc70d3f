/*
 * Builds and changes the tree of game objects, where a parent or a scene owns each attached object
 * and the object owns its children and components. Activity has two layers: the object's own flag
 * activeSelf_, and live_, which RefreshActivity derives from the top down. A change of flag or
 * parent first updates the tree, then live_ and the component lists for the subtree, and then runs
 * callbacks through ActivateTree or DeactivateTree. Callbacks therefore start from lists that
 * already show the new state. Since a callback may alter the tree, the walks hold handles instead
 * of plain pointers.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/ComponentLists.h"
#include "platform/scene/LifecycleCall.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneRuntime.h"

namespace {

// Tells the running game that the objects or their order changed (order: objects or components
// were added, removed or moved).
void NoteChange(bool order)
{
    if (SceneRuntime* runtime = SceneRuntime::Current()) runtime->NoteStructureChange(order);
}

} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject()
{
    // Children go before components so nothing below sees a half-torn parent.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, LoadedScene* scene)
{
    SceneRuntime* runtime = SceneRuntime::Current();
    // A null scene means the active scene, or the persistent one if none is active; this lookup
    // needs a current runtime.
    if (!scene) scene = runtime->scenes().active();
    if (!scene) scene = runtime->scenes().persistent();
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = owned.get();
    scene->AddRoot(std::move(owned));
    return raw;
}

GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = owned.get();
    raw->parent_ = parent;
    parent->children_.push_back(std::move(owned));
    // Needs parent_ set above, because it also derives live_ from the parent; components attached
    // later are then listed at once.
    raw->SetSceneRecursive(parent->scene_);
    return raw;
}

void GameObject::SetName(std::string name)
{
    name_ = std::move(name);
    NoteChange(false);
}

void GameObject::SetTag(std::string tag)
{
    tag_ = std::move(tag);
    NoteChange(false);
}

// Climbs until an object decides the answer. A live object implies that the flags above it are on,
// so the walk can stop there. Reaching the top without one still gives true: an object outside the
// world can be active by its parents without being live.
bool GameObject::ActiveByParents() const
{
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
        if (o->live_) return true;
    }
    return true;
}

// Relies on the parent's live_ being up to date, which is why an object is handled before its
// children. Under a live root, a child with its flag off becomes not live, and so does a
// grandchild whose own flag is on.
void GameObject::RefreshActivity()
{
    const bool live = activeSelf_ && (parent_ ? parent_->live_ : scene_ && scene_->inWorld_);
    if (live != live_) {
        live_ = live;
        if (!components_.empty())
            if (SceneRuntime* runtime = SceneRuntime::Current())
                for (const auto& c : components_) runtime->lists().Refresh(c.get());
    }
    for (const auto& child : children_) child->RefreshActivity();
}

// Clears live_ whatever the flags say. RefreshActivity would not do here: the object is still
// attached when DetachFromOwner calls this, and could be computed as live again.
void GameObject::LeaveWorld()
{
    if (live_) {
        live_ = false;
        if (!components_.empty())
            if (SceneRuntime* runtime = SceneRuntime::Current())
                for (const auto& c : components_) runtime->lists().Refresh(c.get());
    }
    for (const auto& child : children_) child->LeaveWorld();
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active) return;
    // Under an inactive parent the flag is just recorded, since the subtree is inactive before and
    // after; the parent's own activation reads it later.
    const bool parentsActive = !parent_ || parent_->activeInHierarchy();
    // The flag and the subtree's activity go first: OnDisable then tells "my own object was
    // switched off" (activeSelf false) from "a parent was switched off" (activeSelf still true).
    activeSelf_ = active;
    NoteChange(false);
    if (parentsActive) RefreshActivity();
    if (!active) {
        if (parentsActive) DeactivateTree();
    } else {
        if (parentsActive) ActivateTree();
    }
}

// Takes each component through Awake, OnEnable and the queueing of Start before the next one, and
// the object's own components before its children. Awake runs once in a component's life, OnEnable
// once per activation.
void GameObject::ActivateTree()
{
    // Components and children are walked by handle: a callback may add, remove or switch anything.
    Handle<GameObject> self(this);
    std::vector<Handle<Component>> comps;
    comps.reserve(components_.size());
    for (const auto& c : components_) comps.emplace_back(c.get());
    SceneRuntime* runtime = SceneRuntime::Current();
    for (auto& h : comps) {
        Component* c = h.Get();
        if (!c || !self || !activeInHierarchy()) return;
        // Set before the call, so that a callback which switches the object off and on again does
        // not run Awake twice.
        if (!c->awakeCalled_) {
            c->awakeCalled_ = true;
            GuardedCall("Awake", c, [&] { c->Awake(); });
        }
        if (!h || !self || !activeInHierarchy()) continue;
        if (c->enabled_ && !c->enableCalled_) {
            c->enableCalled_ = true;
            c->enabledFrame_ = runtime->time().frameCount;
            GuardedCall("OnEnable", c, [&] { c->OnEnable(); });
        }
        // Tested again because OnEnable may have destroyed the component or disabled it.
        if (h && c->enableCalled_) runtime->QueueStart(c);
    }
    std::vector<Handle<GameObject>> kids;
    kids.reserve(children_.size());
    for (const auto& k : children_) kids.emplace_back(k.get());
    for (auto& k : kids) {
        GameObject* child = k.Get();
        if (!self || !activeInHierarchy()) return;
        // A handle stays valid when its object moves, so the parent is compared to skip a child
        // that a callback has moved elsewhere.
        if (child && child->parent_ == this && child->activeSelf_) child->ActivateTree();
    }
}

void GameObject::DeactivateTree()
{
    Handle<GameObject> self(this);
    SceneRuntime* runtime = SceneRuntime::Current();
    std::vector<Handle<Component>> comps;
    for (const auto& c : components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
        Component* c = h.Get();
        if (!c) continue;
        // Stopped without completing: a fade in progress still reads as in progress.
        runtime->routines().StopAllOf(c);
        // A component that was disabled on its own has already had its OnDisable and gets no
        // second one.
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            GuardedCall("OnDisable", c, [&] { c->OnDisable(); });
        }
    }
    // An OnDisable may have destroyed this object. The loop above uses handles and locals, but
    // children_ belongs to the object itself.
    if (!self) return;
    std::vector<Handle<GameObject>> kids;
    for (const auto& k : children_) kids.emplace_back(k.get());
    for (auto& k : kids)
        if (GameObject* child = k.Get(); child && child->activeSelf_) child->DeactivateTree();
}

void GameObject::SetSceneRecursive(LoadedScene* scene)
{
    // Recurses on its own, so the change note and the activity refresh are started once for the
    // subtree, after every object in it has its new scene.
    SetSceneOnly(scene);
    NoteChange(true);
    RefreshActivity();
}

void GameObject::SetSceneOnly(LoadedScene* scene)
{
    scene_ = scene;
    for (auto& c : children_) c->SetSceneOnly(scene);
}

GameObject* GameObject::root()
{
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Hands ownership to the caller; dropping the result destroys the subtree. The component lists are
// left first, but no callbacks run, so SetParent compares activity before and after to decide on
// them.
std::unique_ptr<GameObject> GameObject::DetachFromOwner()
{
    NoteChange(true);
    LeaveWorld();
    if (parent_) {
        auto& list = parent_->children_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == this) {
                // Moved out before the erase, which would otherwise destroy this object.
                auto owned = std::move(*it);
                list.erase(it);
                parent_ = nullptr;
                return owned;
            }
        }
        return nullptr;
    }
    return scene_ ? scene_->RemoveRoot(this) : nullptr;
}

bool GameObject::SetParent(GameObject* newParent, bool keepWorldPosition, int siblingIndex)
{
    // Meeting this object on the way up means the new parent is the object itself or lies below
    // it. The move would make a ring of owners that nothing outside holds, so it is refused.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return false;
    // Activity and world position are read under the old parent, before the detach changes both.
    const bool wasActive = activeInHierarchy();
    const Vector3 world = transform_.position();
    LoadedScene* targetScene = newParent ? newParent->scene_ : scene_;
    auto owned = DetachFromOwner();
    if (!owned) return false;
    if (newParent) {
        parent_ = newParent;
        auto& list = newParent->children_;
        // The index counts the list after the detach: moving A of A B C to index 2 under the same
        // parent gives B C A. A negative or too large index appends.
        if (siblingIndex < 0 || siblingIndex > static_cast<int>(list.size())) list.push_back(std::move(owned));
        else list.insert(list.begin() + siblingIndex, std::move(owned));
        SetSceneRecursive(newParent->scene_);
    } else {
        targetScene->AddRoot(std::move(owned), siblingIndex);
    }
    if (keepWorldPosition) transform_.SetPosition(world);
    const bool nowActive = activeInHierarchy();
    // Callbacks run just when activity changes. A move between two active parents runs neither
    // OnEnable nor OnDisable and keeps routines going, though listed components leave their lists
    // and join again.
    if (wasActive && !nowActive) {
        // Switched off by its new parent: as if the parent had been switched off.
        const bool self = activeSelf_;
        activeSelf_ = true;
        DeactivateTree();
        activeSelf_ = self;
    } else if (!wasActive && nowActive) {
        ActivateTree();
    }
    return true;
}

GameObject* GameObject::GetChild(int index) const
{
    return index >= 0 && index < static_cast<int>(children_.size()) ? children_[index].get() : nullptr;
}

int GameObject::GetSiblingIndex() const
{
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    return scene_ ? scene_->RootIndex(this) : -1;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int current = GetSiblingIndex();
    // From here on the list holds this object, so its size is at least 1 and the clamp below has a
    // valid range.
    if (current < 0) return;
    // The index is the final place, counted without the object: moving B of A B C D to 2 gives A C
    // B D.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[current]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
    NoteChange(true);
}

GameObject* GameObject::FindChild(std::string_view name) const
{
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Follows one direct child per part. For "a/b" the first part ends at 1, the next starts at 2 and
// runs to the end of the path, which ends the loop. A missing part gives null. The first child
// with a matching name is taken, with no return to try a namesake; an empty part looks for a child
// with an empty name.
GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        at = at->FindChild(path.substr(start, slash - start));
        start = slash + 1;
        if (slash == path.size()) break;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const
{
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool runLifecycle)
{
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    NoteChange(true);
    // On an object that is not live this is skipped; RefreshActivity lists the component once the
    // object becomes live.
    if (live_)
        if (SceneRuntime* runtime = SceneRuntime::Current()) runtime->lists().Refresh(raw);
    // Callbacks held back here are run by a later ActivateTree, which finds awakeCalled_ still
    // false.
    if (!runLifecycle || !activeInHierarchy()) return raw;
    Handle<Component> h(raw);
    raw->awakeCalled_ = true;
    GuardedCall("Awake", raw, [&] { raw->Awake(); });
    // The handle is tested first, since Awake may have destroyed the component. Awake may also
    // have enabled the component itself, in which case SetEnabledInternal has already run OnEnable
    // and set enableCalled_.
    if (h && raw->enabled_ && activeInHierarchy() && !raw->enableCalled_) {
        raw->enableCalled_ = true;
        raw->enabledFrame_ = SceneRuntime::Current()->time().frameCount;
        GuardedCall("OnEnable", raw, [&] { raw->OnEnable(); });
        if (h && raw->enableCalled_) SceneRuntime::Current()->QueueStart(raw);
    }
    return raw;
}
