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
        void* typed;  // the component as the list's type (of OfAny: as the first of its types it is)
        int kind = 0; // of OfAny: the index of that type among the list's types
    };
    // What a list's test makes of a component: typed is null when it is not a member's kind.
    struct Match {
        void* typed = nullptr;
        int kind = 0;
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
    using Test = Match (*)(Component*);

    ComponentList(SceneRuntime& runtime, std::type_index type, bool includeDisabled, Test test)
        : runtime_(runtime), type_(type), includeDisabled_(includeDisabled), test_(test)
    {
    }
    void Join(Component* component, Match match);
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
        return Find(std::type_index(typeid(T)), includeDisabled,
                    [](Component* c) { return ComponentList::Match{dynamic_cast<T*>(c), 0}; });
    }

    // One list of the components that are any of the Ts, for systems that treat several kinds in
    // one engine-ordered pass: each entry's kind is the index of the first of the Ts the component
    // is, and its typed pointer the component as that type, so the pass needs no cast of its own.
    template <class... Ts>
    ComponentList& OfAny(bool includeDisabled = false)
    {
        return Find(std::type_index(typeid(std::tuple<Ts...>)), includeDisabled, [](Component* c) {
            ComponentList::Match match;
            int index = 0;
            // Left to right, stopping at the first type that matches.
            (void)((match.typed = dynamic_cast<Ts*>(c), match.kind = index++, match.typed != nullptr) || ...);
            return match.typed ? match : ComponentList::Match{};
        });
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
