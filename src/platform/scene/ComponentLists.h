#pragma once

// The runtime's per-type lists of live components, so the systems that look at one kind of
// component every frame (cameras, renderers, canvases, timeline players) need not walk the scenes.
// A list holds every component that is a T (its class, a base class or an interface) on an object
// that is active in hierarchy and in the world (the persistent scene or a loaded one); an "enabled"
// list only those whose enabled flag is on as well, which is exactly what a walk of the active
// objects that tests enabled() finds. Membership follows the flags as they change (SetEnabled,
// SetActive, SetParent, AddComponent, destroy, scene load), before any callback they cause runs.
// A list is made on first use (by one walk of the scenes) and lives as long as its runtime.
// Ordered() gives the members in engine order: the persistent scene, then the loaded scenes in
// load order, each depth-first pre-order, and component order on an object.

#include <cstdint>
#include <memory>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

class Component;
class SceneRuntime;

class ComponentList {
public:
    struct Entry {
        Component* component;
        void* typed; // the component as the list's type
    };

    // Bumped whenever a component joins or leaves.
    std::uint64_t version() const { return version_; }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }
    // The members in engine order; valid until the next change to the lists or the scenes.
    const std::vector<Entry>& Ordered();

    // A remembered answer drawn from this list (the main camera), kept until the list or the
    // scenes' structure changes.
    bool MemoValid(std::uint64_t structure) const { return memoSet_ && memoList_ == version_ && memoStructure_ == structure; }
    void* memo() const { return memo_; }
    void SetMemo(void* value, std::uint64_t structure);

private:
    friend class ComponentLists;
    using Test = void* (*)(Component*);

    ComponentList(SceneRuntime& runtime, std::type_index type, bool includeDisabled, Test test)
        : runtime_(runtime), type_(type), includeDisabled_(includeDisabled), test_(test)
    {
    }
    void Join(Component* component, void* typed);
    void Leave(Component* component);

    SceneRuntime& runtime_;
    std::type_index type_;
    bool includeDisabled_;
    Test test_;
    std::vector<Entry> members_;
    std::unordered_map<const Component*, std::size_t> where_;
    bool sorted_ = true;
    std::uint64_t sortedOrder_ = 0;
    std::uint64_t version_ = 0;
    bool memoSet_ = false;
    void* memo_ = nullptr;
    std::uint64_t memoList_ = 0;
    std::uint64_t memoStructure_ = 0;
};

class ComponentLists {
public:
    explicit ComponentLists(SceneRuntime& runtime) : runtime_(runtime) {}
    ~ComponentLists();
    ComponentLists(const ComponentLists&) = delete;
    ComponentLists& operator=(const ComponentLists&) = delete;

    // The list of live T; with includeDisabled, switched-off components count too.
    template <class T>
    ComponentList& Of(bool includeDisabled = false)
    {
        return Find(std::type_index(typeid(T)), includeDisabled, [](Component* c) -> void* { return dynamic_cast<T*>(c); });
    }

    // One list of the components that are any of the Ts (each entry's typed pointer is the
    // Component itself), for systems that treat several kinds in one engine-ordered pass.
    template <class... Ts>
    ComponentList& OfAny(bool includeDisabled = false)
    {
        return Find(std::type_index(typeid(std::tuple<Ts...>)), includeDisabled,
                    [](Component* c) -> void* { return ((dynamic_cast<Ts*>(c) != nullptr) || ...) ? c : nullptr; });
    }

    // Brings the component's memberships in line with its flags and its object's (the engine
    // calls it whenever one of them changes).
    void Refresh(Component* component);
    // Takes the component out of every list (it is being removed from its object).
    void Remove(Component* component);

private:
    ComponentList& Find(std::type_index type, bool includeDisabled, ComponentList::Test test);

    SceneRuntime& runtime_;
    std::vector<std::unique_ptr<ComponentList>> lists_;
};
