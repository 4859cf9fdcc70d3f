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

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/input/InputState.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Component;
class GameObject;
class Object;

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

    // Lifecycle bookkeeping used by GameObject and Component.
    void QueueStart(Component* component);
    void ReportCallbackFailure(const char* callback, Component* component, const std::exception* e);

private:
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
