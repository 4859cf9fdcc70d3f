#pragma once

// A node of a scene: name, tag, its own active flag, a transform, an ordered list of components
// and an ordered list of children that it owns. Sibling order is meaningful and kept by loading and
// re-parenting. Roots are owned by their scene. Objects are created by scene loading or by
// GameObject::Create, and destroyed through Destroy (deferred to the end of the frame).

#include "platform/base/Handle.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class LoadedScene;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Makes a new root object in the active scene (or the given one). Active, not yet in any
    // lifecycle until it is given components; returns a pointer valid for the call.
    static GameObject* Create(std::string name, LoadedScene* scene = nullptr);
    static GameObject* Create(std::string name, GameObject* parent);

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // The render layer (LayerMask), 0 to 31; a value outside is not taken.
    int layer() const { return layer_; }
    void SetLayer(int layer)
    {
        if (layer >= 0 && layer < 32) layer_ = layer;
    }

    bool activeSelf() const { return activeSelf_; }
    // True when this object and all its parents are active. Kept for the objects in the world
    // (refreshed for the whole subtree by SetActive, SetParent and scene loads); an object outside
    // the world (a scene being built, a prefab) or switched off asks its parents.
    bool activeInHierarchy() const { return live_ || ActiveByParents(); }
    // Switches the object on or off. Off: OnDisable on every enabled component of the subtree that
    // was active in hierarchy, and their routines stop without completing. On: Awake (first time)
    // and OnEnable down the newly active subtree; their first Update comes next frame.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    LoadedScene* scene() const { return scene_; }

    GameObject* parent() const { return parent_; }
    // The topmost parent (this object when it is a root).
    GameObject* root();
    // Moves the object under a new parent (null: a root of its current scene) at the given sibling
    // index (-1: last). Keeps the local placement unless keepWorldPosition. Refused (false) when the
    // new parent is this object or one of its descendants.
    bool SetParent(GameObject* newParent, bool keepWorldPosition = false, int siblingIndex = -1);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // The direct child with that name, or null.
    GameObject* FindChild(std::string_view name) const;
    // A path of child names below this object, "Canvas/BgImage"; null when any step is missing.
    GameObject* Find(std::string_view path) const;
    // "Root/Child/This", for messages.
    std::string Path() const;

    // Components in component order.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Adds a component at run time. On an active object it gets Awake and OnEnable at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component, bool runLifecycle = true);

    // First component that is a T (or derives from T / implements T), in component order.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // First component whose class is exactly T.
    template <class T>
    T* GetComponentExact() const
    {
        for (const auto& c : components_) {
            const Component* p = c.get();
            if (typeid(*p) == typeid(T)) return static_cast<T*>(c.get());
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first pre-order, self first. Without includeInactive, inactive objects and everything
    // below them are skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            for (const auto& c : o.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    // Self, then the parents nearest first. Without includeInactive only active objects count.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (const GameObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    // Walks this object and its descendants depth-first, self first; the visitor returns false to stop.
    // Returns false when stopped.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const
    {
        if (!includeInactive && !activeSelf_) return true;
        if (!visit(*this)) return false;
        for (const auto& child : children_)
            if (!child->VisitSubtree(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class Component;
    friend class ComponentList;
    friend class ComponentLists;
    friend class SceneRuntime;
    friend class LoadedScene;
    friend class SceneLoader;
    friend class SceneManagerState;

    void ActivateTree();
    void DeactivateTree();
    // Sets the scene of the subtree and refreshes its activity.
    void SetSceneRecursive(LoadedScene* scene);
    void SetSceneOnly(LoadedScene* scene);
    std::unique_ptr<GameObject> DetachFromOwner();
    bool ActiveByParents() const;
    // Recomputes live_ down the subtree from the flags and the parent's live_, and brings the
    // component lists in line where it changed.
    void RefreshActivity();
    // The subtree left the world (detached): nothing in it is live.
    void LeaveWorld();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Active in hierarchy and in the world (the persistent scene or a loaded one).
    bool live_ = false;
    // Position in engine order, as last numbered (SceneRuntime::NumberObjects).
    std::uint32_t orderIndex_ = 0;
    Transform transform_{this};
    LoadedScene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const
{
    return gameObject_->GetComponent<T>();
}
