#pragma once

// The running game as its objects see it: the frame clock, the scenes and their objects, the
// routines, the start and destroy queues, and the frame phases that subsystems hook into. The
// engine (platform/engine/Engine.h) is the runtime: it adds the frame loop, input, the screen,
// the random source and the services, and installs itself as the current runtime while it lives.
// Objects, components and the subsystems below the engine reach the run through Current(), never
// through the engine itself. One runtime is current at a time; a newer one hides an older one
// until it ends.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/base/TimeState.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ComponentLists.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectQuery.h"
#include "platform/scene/SceneManagerState.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class Component;
class InputState;
class Object;
class ScreenState;

// The phases of a frame that subsystems fill (docs/engine.md, "Frame order").
enum class FramePhase { Input, Contacts, Timelines, CameraBrain, Render, DebugDraw, EndOfFrame };

class SceneRuntime {
public:
    virtual ~SceneRuntime();
    SceneRuntime(const SceneRuntime&) = delete;
    SceneRuntime& operator=(const SceneRuntime&) = delete;

    // The runtime of the running game; null when there is none.
    static SceneRuntime* Current();

    bool inFrame() const { return inFrame_; }
    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManagerState& scenes() { return scenes_; }
    // The run's input and screen, owned by the engine.
    virtual InputState& input() = 0;
    virtual ScreenState& screen() = 0;

    // Subsystem hooks for the phases the runtime does not run itself, called in registration
    // order. The hook is removed when the subscription ends.
    Subscription AddPhaseHook(FramePhase phase, std::function<void()> hook);

    // Destroys at the end of the frame (at once when no frame runs). The object stays usable until then.
    void Destroy(Object* object);
    // Destroys now; for tools and shutdown.
    void DestroyImmediate(Object* object);
    // Moves a root object (or the root of the given object) into the persistent pseudo-scene.
    void DontDestroyOnLoad(GameObject* object);

    // Calls visit on every object in engine order: the persistent scene, then the loaded scenes in
    // load order, each depth-first pre-order. Without includeInactive an inactive object and
    // everything below it are skipped.
    template <class F>
    void ForEachObject(bool includeInactive, F&& visit);

    // The first component that is a T (its class, a base class or an interface) on an object that
    // matches the query, in engine order and component order; null when there is none. The walk
    // stops at the first hit. FindFirst<GameObject> gives the first matching object itself.
    //   engine->FindFirst<LevelData>({.tag = "LevelManager"})
    template <class T>
    T* FindFirst(const ObjectQuery& query = {});
    // The same, counting only the T for which accept(T&) holds.
    template <class T, class Accept>
    T* FindFirst(const ObjectQuery& query, Accept&& accept);
    // Every such component (or, for GameObject, every matching object), in the same order.
    template <class T>
    std::vector<T*> FindAll(const ObjectQuery& query = {});
    template <class T, class Accept>
    std::vector<T*> FindAll(const ObjectQuery& query, Accept&& accept);

    // Queues Start for a component switched on in this frame (GameObject and Component call it).
    void QueueStart(Component* component);

    // The per-type lists of live components (ComponentLists.h):
    //   for (const auto& e : runtime->lists().Of<Camera>().Ordered()) ...
    ComponentLists& lists() { return lists_; }
    // Bumped whenever the objects of the world change in a way a lookup can see: an object or
    // component added, removed or moved, an object switched on or off, renamed or retagged, a
    // scene loaded or unloaded. An answer found (or not found) by a lookup holds while it stays.
    std::uint64_t structureVersion() const { return structureVersion_; }
    // Bumped when the engine order changes: objects or components added, removed or moved, a
    // scene loaded or unloaded.
    std::uint64_t orderVersion() const { return orderVersion_; }
    // GameObject, Scene and the scene manager call it on every such change.
    void NoteStructureChange(bool order)
    {
        ++structureVersion_;
        if (order) ++orderVersion_;
    }
    // Numbers every object in engine order (GameObject::orderIndex_) unless the order is unchanged
    // since the last time.
    void NumberObjects();

protected:
    SceneRuntime();

    // Frame building blocks, in the order the engine's frame calls them.
    void BeginFrame();
    void RunHooks(FramePhase phase);
    void RunStartsAndUpdates();
    void RunLateUpdates();
    // Deferred destroys, then the scene loads and unloads due at this boundary, then the destroys
    // those caused; the frame is over afterwards.
    void EndFrame();
    // Every live component on an object active in hierarchy, in engine order (a fresh walk; the
    // frame's Update order is kept between structure changes instead).
    std::vector<Handle<Component>> CollectActiveComponents();
    // Drops every routine, unloads every scene (the persistent one too) and runs the destroys;
    // the owner calls it before its own parts end.
    void Shutdown();

private:
    friend class ComponentLists;

    // Walks the objects like ForEachObject; visit returns false to stop. False when stopped.
    template <class F>
    bool VisitObjects(bool includeInactive, F&& visit);
    void ProcessDestroys();
    // The Update and LateUpdate orders: the components on active objects in engine order, less
    // those whose Update (LateUpdate) is the empty one. Rebuilt when the structure changed.
    void BuildUpdateOrder();
    static void DropEmpty(std::vector<Handle<Component>>& order, bool late);

    TimeState time_;
    RoutineScheduler routines_;
    // Before the scenes, so it outlives every object in them.
    ComponentLists lists_{*this};
    std::uint64_t structureVersion_ = 1;
    std::uint64_t orderVersion_ = 1;
    std::uint64_t numberedAt_ = 0;
    std::uint64_t updateOrderAt_ = 0;
    SceneManagerState scenes_;
    bool inFrame_ = false;
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Component>> updateOrder_; // kept between structure changes
    std::vector<Handle<Component>> lateOrder_;   // taken with the Update order, used by LateUpdate
    std::vector<Handle<Object>> destroyQueue_;
    struct Hook {
        FramePhase phase;
        std::shared_ptr<std::function<void()>> fn;
    };
    std::vector<Hook> hooks_;
    SceneRuntime* previous_ = nullptr;
};

template <class F>
bool SceneRuntime::VisitObjects(bool includeInactive, F&& visit)
{
    auto walk = [&](LoadedScene* scene) {
        for (GameObject* root : scene->roots()) {
            const bool go = root->VisitSubtree(includeInactive, [&](const GameObject& o) {
                return visit(const_cast<GameObject&>(o));
            });
            if (!go) return false;
        }
        return true;
    };
    if (!walk(scenes_.persistent())) return false;
    for (const auto& s : scenes_.loaded())
        if (!walk(s.get())) return false;
    return true;
}

template <class F>
void SceneRuntime::ForEachObject(bool includeInactive, F&& visit)
{
    VisitObjects(includeInactive, [&](GameObject& o) {
        visit(o);
        return true;
    });
}

template <class T, class Accept>
T* SceneRuntime::FindFirst(const ObjectQuery& query, Accept&& accept)
{
    T* found = nullptr;
    VisitObjects(query.includeInactive, [&](GameObject& o) {
        if (!query.Matches(o)) return true;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (accept(o)) found = &o;
        } else {
            for (const auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && accept(*t)) {
                    found = t;
                    break;
                }
        }
        return found == nullptr;
    });
    return found;
}

template <class T>
T* SceneRuntime::FindFirst(const ObjectQuery& query)
{
    return FindFirst<T>(query, [](const T&) { return true; });
}

template <class T, class Accept>
std::vector<T*> SceneRuntime::FindAll(const ObjectQuery& query, Accept&& accept)
{
    std::vector<T*> out;
    VisitObjects(query.includeInactive, [&](GameObject& o) {
        if (!query.Matches(o)) return true;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (accept(o)) out.push_back(&o);
        } else {
            for (const auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && accept(*t)) out.push_back(t);
        }
        return true;
    });
    return out;
}

template <class T>
std::vector<T*> SceneRuntime::FindAll(const ObjectQuery& query)
{
    return FindAll<T>(query, [](const T&) { return true; });
}
