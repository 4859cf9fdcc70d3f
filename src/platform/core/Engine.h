#pragma once

// One running game: the scenes and their objects, time, the random source, routines and the frame
// loop. Exactly one engine is current at a time (tests make a fresh one per case); the static
// facades (Time, Random, SceneManager, ...) reach it through Engine::Current().
//
// A frame runs these phases, in order (docs/engine.md):
//   input -> trigger contacts -> Start (for newly active components) and Update -> routines ->
//   timelines -> LateUpdate -> camera brain -> render -> debug drawing -> end of frame
//   (end-of-frame routines, deferred destroys, then scene loads and unloads asked for in the frame).
// Subsystems hook into the phases that are not the engine's own with AddPhaseHook.

#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/input/InputState.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

class Component;
class GameObject;
class Object;

// What a lookup through the engine matches besides the component type: an object tag or an object
// name (empty: any), and whether inactive objects count.
struct FindQuery {
    std::string_view tag;
    std::string_view name;
    bool includeInactive = false;

    static FindQuery ByTag(std::string_view tag, bool includeInactive = false) { return {tag, {}, includeInactive}; }
    static FindQuery ByName(std::string_view name, bool includeInactive = false) { return {{}, name, includeInactive}; }
    static FindQuery Any(bool includeInactive = false) { return {{}, {}, includeInactive}; }
};

// The process-wide instances of the game, owned by one engine: each type T is created on first
// use and destroyed, newest first, with the engine, so a fresh engine starts clean.
class ServiceTable {
public:
    ServiceTable() = default;
    ServiceTable(const ServiceTable&) = delete;
    ServiceTable& operator=(const ServiceTable&) = delete;
    ~ServiceTable();

    template <class T>
    T& Get()
    {
        if (T* found = Find<T>()) return *found;
        auto owned = std::make_shared<T>();
        T* raw = owned.get();
        order_.push_back(owned);
        byType_[std::type_index(typeid(T))] = raw;
        return *raw;
    }
    // The instance of T when one was made; null otherwise.
    template <class T>
    T* Find() const
    {
        auto it = byType_.find(std::type_index(typeid(T)));
        return it == byType_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::vector<std::shared_ptr<void>> order_;
    std::unordered_map<std::type_index, void*> byType_;
};

enum class FramePhase { Input, Contacts, Timelines, CameraBrain, Render, DebugDraw, EndOfFrame };

class Engine {
public:
    struct Options {
        bool fixedStep = true;         // headless and tests
        float step = 1.0f / 60.0f;     // seconds per frame with a fixed step
        std::uint32_t seed = 1;
    };

    Engine();
    explicit Engine(const Options& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Runs one frame. With a variable step, realDelta is the measured time since the last frame.
    void Frame(float realDelta = 0.0f);
    void RunFrames(int count);
    bool inFrame() const { return inFrame_; }

    TimeState& time() { return time_; }
    RandomSource& random() { return random_; }
    InputState& input() { return input_; }
    ScreenState& screen() { return screen_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManagerState& scenes() { return scenes_; }
    const Options& options() const { return options_; }
    void SetStep(float step) { options_.step = step; }

    // Subsystem hooks for the phases the engine does not run itself, called in registration order.
    Subscription AddPhaseHook(FramePhase phase, std::function<void()> hook);

    // Destroys at the end of the frame (at once when no frame runs). The object stays usable until then.
    void Destroy(Object* object);
    // Destroys now; for tools and shutdown.
    void DestroyImmediate(Object* object);
    // Moves a root object (or the root of the given object) into the persistent pseudo-scene.
    void DontDestroyOnLoad(GameObject* object);

    // Application notices, forwarded to every active, enabled component of every loaded scene.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    // The platform's low-memory notice (raised from a debug trigger only).
    Event<> lowMemory;

    // Calls every live scene's components in order: persistent scene, then loaded scenes in load order.
    template <class F>
    void ForEachObject(bool includeInactive, F&& visit);

    // The first component of type T (or derived from it) on an object matching the query, in the
    // order ForEachObject walks; stops at the first hit. Null when none.
    template <class T>
    T* FindFirst(const FindQuery& query = {});
    // Every such component, in that order.
    template <class T>
    std::vector<T*> FindAll(const FindQuery& query = {});
    // The first object matching the query; null when none.
    GameObject* FindFirstObject(const FindQuery& query);

    // The game's process-wide instances, owned by this engine.
    ServiceTable& services() { return services_; }

    // Lifecycle bookkeeping used by GameObject and Component.
    void QueueStart(Component* component);
    void ReportCallbackFailure(const char* callback, Component* component, const std::exception* e);

private:
    // Walks objects matching the query until visit returns false.
    template <class F>
    void VisitMatching(const FindQuery& query, F&& visit);

    void RunStartsAndUpdates();
    void RunLateUpdates();
    void RunHooks(FramePhase phase);
    void ProcessDestroys();
    std::vector<Handle<Component>> CollectActiveComponents();

    Options options_;
    TimeState time_;
    RandomSource random_;
    InputState input_;
    ScreenState screen_;
    RoutineScheduler routines_;
    SceneManagerState scenes_;
    bool inFrame_ = false;
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Component>> frameComponents_; // this frame's Update order, reused by LateUpdate
    std::vector<Handle<Object>> destroyQueue_;
    struct Hook {
        FramePhase phase;
        std::shared_ptr<std::function<void()>> fn;
    };
    std::vector<Hook> hooks_;
    Engine* previous_ = nullptr;
    ServiceTable services_; // last member: destroyed first, while the scenes still stand
};

// Engine-wide operations on objects, as the game calls them.
void Destroy(Object* object);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

template <class F>
void Engine::ForEachObject(bool includeInactive, F&& visit)
{
    auto walk = [&](LoadedScene* scene) {
        for (GameObject* root : scene->roots()) root->VisitSubtree(includeInactive, [&](const GameObject& o) {
            visit(const_cast<GameObject&>(o));
            return true;
        });
    };
    walk(scenes_.persistent());
    for (const auto& s : scenes_.loaded()) walk(s.get());
}

template <class F>
void Engine::VisitMatching(const FindQuery& query, F&& visit)
{
    auto walk = [&](LoadedScene* scene) {
        for (GameObject* root : scene->roots()) {
            bool more = root->VisitSubtree(query.includeInactive, [&](const GameObject& o) {
                if (!query.includeInactive && !o.activeInHierarchy()) return true;
                if (!query.tag.empty() && !o.CompareTag(query.tag)) return true;
                if (!query.name.empty() && o.name() != query.name) return true;
                return visit(const_cast<GameObject&>(o));
            });
            if (!more) return false;
        }
        return true;
    };
    if (!walk(scenes_.persistent())) return;
    for (const auto& s : scenes_.loaded())
        if (!walk(s.get())) return;
}

template <class T>
T* Engine::FindFirst(const FindQuery& query)
{
    T* found = nullptr;
    VisitMatching(query, [&](GameObject& o) {
        found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Engine::FindAll(const FindQuery& query)
{
    std::vector<T*> all;
    VisitMatching(query, [&](GameObject& o) {
        for (T* c : o.GetComponents<T>()) all.push_back(c);
        return true;
    });
    return all;
}
