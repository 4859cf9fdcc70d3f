/*
 * Drives the game one frame at a time and sets the order in which component callbacks run. Frame
 * advances the clock, runs subsystem hooks in between Start, Update, routines and LateUpdate, and
 * ends by carrying out queued destroys and scene changes. Callbacks may create, disable or destroy
 * objects while a loop is running, so the loops walk collected lists of handles and check each
 * component again just before calling it. A component callback that throws is logged and the rest
 * still run. The free functions at the end go through the current engine and need one to exist.
 */
#include "platform/core/Engine.h"

#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : Engine(Options{}) {}

// previous_ takes the old current engine before the body replaces it, so engines can nest and the
// destructor can put the outer one back.
Engine::Engine(const Options& options) : options_(options), random_(options.seed), previous_(g_current)
{
    g_current = this;
}

Engine::~Engine()
{
    // Teardown happens while this engine is still current, so callbacks that run meanwhile can
    // still use the static functions.
    routines_.Clear();
    scenes_.UnloadAll();
    ProcessDestroys();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

Subscription Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook)
{
    auto fn = std::make_shared<std::function<void()>>(std::move(hook));
    hooks_.push_back({phase, fn});
    // The weak pointer identifies this hook for removal without keeping its function alive.
    std::weak_ptr<std::function<void()>> weak = fn;
    return Subscription([this, weak] {
        auto f = weak.lock();
        hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.fn == f; }), hooks_.end());
    });
}

void Engine::RunHooks(FramePhase phase)
{
    // Iterating over a copy lets a hook add or remove hooks: an added one waits for the next run
    // of its phase, and a removed one still runs in this pass because the copy holds its function.
    const auto snapshot = hooks_;
    for (const Hook& h : snapshot) {
        if (h.phase != phase) continue;
        try {
            (*h.fn)();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in engine phase hook: ") + e.what());
        }
    }
}

void Engine::ReportCallbackFailure(const char* callback, Component* component, const std::exception* e)
{
    std::string where = component ? component->TypeName() + "." + callback + " on " + component->gameObject()->Path()
                                  : std::string(callback);
    Debug::LogError("Exception in " + where + ": " + (e ? e->what() : "unknown exception"));
}

void Engine::QueueStart(Component* component)
{
    // startQueued_ keeps a component from entering the queue twice, startCalled_ from starting
    // twice.
    if (component->startCalled_ || component->startQueued_) return;
    component->startQueued_ = true;
    startQueue_.emplace_back(component);
}

std::vector<Handle<Component>> Engine::CollectActiveComponents()
{
    std::vector<Handle<Component>> out;
    // Components on inactive objects are left out, but disabled components on active objects are
    // included, so callers still test isActiveAndEnabled.
    ForEachObject(false, [&](GameObject& o) {
        for (const auto& c : o.components()) out.emplace_back(c.get());
    });
    return out;
}

#define HUSH_GUARDED_CALL(name, component, call)                                                                      \
    try {                                                                                                              \
        call;                                                                                                          \
    } catch (const std::exception& e) {                                                                                \
        ReportCallbackFailure(name, component, &e);                                                                    \
    } catch (...) {                                                                                                    \
        ReportCallbackFailure(name, component, nullptr);                                                               \
    }

void Engine::RunStartsAndUpdates()
{
    // Start runs for components that became active before this frame, then Update for all of them;
    // components activated during this frame wait for the next one.
    std::vector<Handle<Component>> starts;
    // Swapping empties the queue first, so components queued from inside a Start land in the next
    // frame's list and not in the one being walked.
    starts.swap(startQueue_);
    for (auto& h : starts) {
        Component* c = h.Get();
        if (!c) continue;
        // Clearing the flag lets QueueStart accept the component again, from the retry below or
        // from a later call; one that is switched off simply leaves the queue.
        c->startQueued_ = false;
        if (c->startCalled_) continue;
        // With enabledFrame_ at 5, a component is put back while frameCount is 5 and can start in
        // frame 6.
        if (!c->isActiveAndEnabled() || c->enabledFrame_ >= time_.frameCount) {
            // Still switched off, or switched on this very frame: try again later.
            if (c->isActiveAndEnabled()) QueueStart(c);
            continue;
        }
        // Set before the call, so a Start that throws is not repeated and the component still gets
        // its updates.
        c->startCalled_ = true;
        HUSH_GUARDED_CALL("Start", c, c->Start());
    }
    // LateUpdate walks the same list: anything switched on since was switched on this frame.
    frameComponents_ = CollectActiveComponents();
    for (auto& h : frameComponents_) {
        Component* c = h.Get();
        if (!c || !c->startCalled_ || !c->isActiveAndEnabled() || c->enabledFrame_ >= time_.frameCount) continue;
        HUSH_GUARDED_CALL("Update", c, c->Update());
    }
}

void Engine::RunLateUpdates()
{
    for (auto& h : frameComponents_) {
        Component* c = h.Get();
        if (!c || !c->startCalled_ || !c->isActiveAndEnabled() || c->enabledFrame_ >= time_.frameCount) continue;
        HUSH_GUARDED_CALL("LateUpdate", c, c->LateUpdate());
    }
}

void Engine::Frame(float realDelta)
{
    // With a variable step, a measured stall of 0.5 s moves unscaled time by 0.1 s, while
    // realtimeSinceStartup below gets the full 0.5 s.
    const float unscaled = options_.fixedStep ? options_.step : std::clamp(realDelta, 0.0f, 0.1f);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += options_.fixedStep ? options_.step : realDelta;
    routines_.SetClock({time_.frameCount, time_.time, time_.realtimeSinceStartup});

    // While this is set, Destroy only queues. It stays set through the scene boundary below, so
    // destroys asked for there are queued too.
    inFrame_ = true;
    scenes_.inFrame = true;
    scenes_.currentFrame = time_.frameCount;

    input_.BeginFrame();
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Contacts);
    RunStartsAndUpdates();
    routines_.ResumeFrame();
    RunHooks(FramePhase::Timelines);
    RunLateUpdates();
    RunHooks(FramePhase::CameraBrain);
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::DebugDraw);

    routines_.ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    ProcessDestroys();
    scenes_.ProcessBoundary(time_.frameCount);
    // Scene loads and unloads can queue further destroys, which would otherwise wait until the end
    // of the next frame.
    ProcessDestroys();

    inFrame_ = false;
    scenes_.inFrame = false;
}

void Engine::RunFrames(int count)
{
    // No measured time is passed, so with a variable step only frameCount advances and the clocks
    // stand still.
    for (int i = 0; i < count; ++i) Frame();
}

void Engine::Destroy(Object* object)
{
    if (!object || object->destroyPending()) return;
    if (!inFrame_) {
        DestroyImmediate(object);
        return;
    }
    // The pending mark makes a second Destroy of the same object return early.
    ObjectRegistry::MarkDestroyPending(object);
    destroyQueue_.emplace_back(object);
}

void Engine::ProcessDestroys()
{
    // Destroying a batch can queue more objects, so the loop goes on until none are left. A handle
    // gives null when its object has already gone, for example a child whose parent came earlier
    // in the batch.
    while (!destroyQueue_.empty()) {
        std::vector<Handle<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& h : batch)
            if (Object* o = h.Get()) DestroyImmediate(o);
    }
}

void Engine::DestroyImmediate(Object* object)
{
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The whole tree is switched off before the first OnDestroy runs, and the tree itself is
        // freed only after the last one has returned.
        go->DeactivateTree();
        // OnDestroy for everything that was awake, children first like the way down a tree is torn.
        std::vector<Handle<Component>> comps;
        go->VisitSubtree(true, [&](const GameObject& o) {
            for (const auto& c : o.components()) comps.emplace_back(c.get());
            return true;
        });
        for (auto& h : comps) {
            Component* c = h.Get();
            if (!c) continue;
            routines_.StopAllOf(c);
            if (c->awakeCalled_) {
                // Cleared before the call, so a nested destroy from inside OnDestroy cannot run it
                // a second time.
                c->awakeCalled_ = false;
                HUSH_GUARDED_CALL("OnDestroy", c, c->OnDestroy());
            }
        }
        auto owned = go->DetachFromOwner();
        owned.reset();
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        GameObject* owner = c->gameObject();
        // A lone component gets OnDisable, loses its routines and gets OnDestroy before it is
        // freed; the flags skip a callback whose counterpart never ran.
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            HUSH_GUARDED_CALL("OnDisable", c, c->OnDisable());
        }
        routines_.StopAllOf(c);
        if (c->awakeCalled_) {
            c->awakeCalled_ = false;
            HUSH_GUARDED_CALL("OnDestroy", c, c->OnDestroy());
        }
        if (owner) {
            auto& list = owner->components_;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->get() == c) {
                    // Moving the pointer out delays the component's destructor until after the
                    // erase, when the owner's list is consistent again.
                    auto doomed = std::move(*it);
                    list.erase(it);
                    break;
                }
            }
        }
    }
}

void Engine::DontDestroyOnLoad(GameObject* object)
{
    if (!object) return;
    GameObject* root = object->root();
    if (root->scene() == scenes_.persistent()) return;
    // Detaching hands over ownership of the whole tree, so the move neither copies nor destroys
    // it.
    auto owned = root->DetachFromOwner();
    if (owned) scenes_.persistent()->AddRoot(std::move(owned));
}

void Engine::NotifyPause(bool paused)
{
    // The list is collected up front, and a component that an earlier callback destroyed or
    // disabled is skipped.
    for (auto& h : CollectActiveComponents())
        if (Component* c = h.Get(); c && c->isActiveAndEnabled()) HUSH_GUARDED_CALL("OnApplicationPause", c, c->OnApplicationPause(paused));
}

void Engine::NotifyFocus(bool focused)
{
    for (auto& h : CollectActiveComponents())
        if (Component* c = h.Get(); c && c->isActiveAndEnabled()) HUSH_GUARDED_CALL("OnApplicationFocus", c, c->OnApplicationFocus(focused));
}

void Engine::NotifyQuit()
{
    for (auto& h : CollectActiveComponents())
        if (Component* c = h.Get(); c && c->isActiveAndEnabled()) HUSH_GUARDED_CALL("OnApplicationQuit", c, c->OnApplicationQuit());
}

void Destroy(Object* object) { Engine::Current()->Destroy(object); }
void DestroyImmediate(Object* object) { Engine::Current()->DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current()->DontDestroyOnLoad(object); }

namespace Time {
float deltaTime() { return Engine::Current()->time().deltaTime; }
float unscaledDeltaTime() { return Engine::Current()->time().unscaledDeltaTime; }
float time() { return static_cast<float>(Engine::Current()->time().time); }
float unscaledTime() { return static_cast<float>(Engine::Current()->time().unscaledTime); }
float realtimeSinceStartup() { return static_cast<float>(Engine::Current()->time().realtimeSinceStartup); }
float timeScale() { return Engine::Current()->time().timeScale; }
// deltaTime follows the new scale from the next frame on, because Frame computes it once at its
// start.
void SetTimeScale(float scale) { Engine::Current()->time().timeScale = scale < 0.0f ? 0.0f : scale; }
int frameCount() { return static_cast<int>(Engine::Current()->time().frameCount); }
} // namespace Time
