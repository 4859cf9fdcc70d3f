/*
 * Drives the component life cycle through one frame: BeginFrame, then starts and updates, late
 * updates, and EndFrame with its destroys and scene changes. Start requests and destroys wait in
 * queues that are swapped out before they are walked, so callbacks may queue more. The Update and
 * LateUpdate orders are rebuilt together when structureVersion_ has moved. Work lists hold handles
 * that are resolved again at each step, because a callback may destroy other objects.
 */
#include "platform/scene/SceneRuntime.h"

#include "platform/log/Console.h"
#include "platform/scene/LifecycleCall.h"

#include <algorithm>

namespace {
SceneRuntime* g_current = nullptr;
}

// Runtimes form a chain through previous_: with A current, creating B hides A, and ending B makes
// A current again.
SceneRuntime::SceneRuntime() : previous_(g_current) { g_current = this; }

SceneRuntime::~SceneRuntime()
{
    if (g_current == this) g_current = previous_;
}

SceneRuntime* SceneRuntime::Current() { return g_current; }

Subscription SceneRuntime::AddPhaseHook(FramePhase phase, std::function<void()> hook)
{
    auto fn = std::make_shared<std::function<void()>>(std::move(hook));
    hooks_.push_back({phase, fn});
    // The subscription holds only a weak pointer, so hooks_ stays the owner of the function and
    // its captures are freed once the hook is removed.
    std::weak_ptr<std::function<void()>> weak = fn;
    return Subscription([this, weak] {
        auto f = weak.lock();
        hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.fn == f; }), hooks_.end());
    });
}

void SceneRuntime::RunHooks(FramePhase phase)
{
    // Hooks may subscribe or unsubscribe while running, so the walk uses a copy. The copied shared
    // pointers keep a removed hook alive, and it still runs in this pass; a new one waits for the
    // next.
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

void SceneRuntime::QueueStart(Component* component)
{
    // The two flags keep a component in the queue at most once and let Start run a single time.
    if (component->startCalled_ || component->startQueued_) return;
    component->startQueued_ = true;
    startQueue_.emplace_back(component);
}

std::vector<Handle<Component>> SceneRuntime::CollectActiveComponents()
{
    std::vector<Handle<Component>> out;
    ForEachObject(false, [&](GameObject& o) {
        for (const auto& c : o.components()) out.emplace_back(c.get());
    });
    return out;
}

void SceneRuntime::BeginFrame()
{
    inFrame_ = true;
    scenes_.inFrame = true;
    scenes_.currentFrame = time_.frameCount;
}

void SceneRuntime::RunStartsAndUpdates()
{
    // Start runs for components that became active before this frame, then Update for all of them;
    // components activated during this frame wait for the next one.
    std::vector<Handle<Component>> starts;
    // The swap empties the member queue first, so a component queued again below lands in the next
    // frame's batch instead of extending this loop.
    starts.swap(startQueue_);
    for (auto& h : starts) {
        Component* c = h.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->startCalled_) continue;
        // A component enabled in frame 10 is held back while frameCount is 10 and passes in frame
        // 11. One that is switched off is not queued again here, but its cleared startQueued_ lets
        // a later QueueStart accept it.
        if (!c->isActiveAndEnabled() || c->enabledFrame_ >= time_.frameCount) {
            // Still switched off, or switched on this very frame: try again later.
            if (c->isActiveAndEnabled()) QueueStart(c);
            continue;
        }
        c->startCalled_ = true;
        GuardedCall("Start", c, [&] { c->Start(); });
    }
    // LateUpdate walks the order taken here: anything switched on since was switched on this frame.
    if (updateOrderAt_ != structureVersion_) BuildUpdateOrder();
    bool dropped = false;
    for (auto& h : updateOrder_) {
        Component* c = h.Get();
        if (!c || !c->startCalled_ || !c->isActiveAndEnabled() || c->enabledFrame_ >= time_.frameCount) continue;
        GuardedCall("Update", c, [&] { c->Update(); });
        // The handle is tested again because Update may have destroyed its own component. Removal
        // waits until the loop is over, since erasing here would invalidate the iteration.
        if (h && c->noUpdate_) dropped = true;
    }
    if (dropped) DropEmpty(updateOrder_, false);
}

void SceneRuntime::RunLateUpdates()
{
    bool dropped = false;
    for (auto& h : lateOrder_) {
        Component* c = h.Get();
        if (!c || !c->startCalled_ || !c->isActiveAndEnabled() || c->enabledFrame_ >= time_.frameCount) continue;
        GuardedCall("LateUpdate", c, [&] { c->LateUpdate(); });
        if (h && c->noLateUpdate_) dropped = true;
    }
    if (dropped) DropEmpty(lateOrder_, true);
}

// Both lists come from one walk and share one version stamp, so they must be filled together.
// Inactive objects are left out; switching one on has to bump structureVersion_ to bring it in.
void SceneRuntime::BuildUpdateOrder()
{
    updateOrder_.clear();
    lateOrder_.clear();
    ForEachObject(false, [&](GameObject& o) {
        for (const auto& c : o.components()) {
            if (!c->noUpdate_) updateOrder_.emplace_back(c.get());
            if (!c->noLateUpdate_) lateOrder_.emplace_back(c.get());
        }
    });
    updateOrderAt_ = structureVersion_;
}

void SceneRuntime::DropEmpty(std::vector<Handle<Component>>& order, bool late)
{
    std::erase_if(order, [late](const Handle<Component>& h) {
        const Component* c = h.Get();
        // Handles that no longer resolve are kept; the walks skip them and the next rebuild clears
        // them.
        return c && (late ? c->noLateUpdate_ : c->noUpdate_);
    });
}

void SceneRuntime::NumberObjects()
{
    // Inactive objects are numbered too, so switching objects on or off needs no renumbering, only
    // a change of orderVersion_.
    if (numberedAt_ == orderVersion_) return;
    std::uint32_t next = 0;
    VisitObjects(true, [&](GameObject& o) {
        o.orderIndex_ = next++;
        return true;
    });
    numberedAt_ = orderVersion_;
}

void SceneRuntime::EndFrame()
{
    // inFrame_ stays true until the end, so a Destroy call made during the scene boundary is still
    // queued and the second pass picks it up.
    ProcessDestroys();
    scenes_.ProcessBoundary(time_.frameCount);
    ProcessDestroys();
    inFrame_ = false;
    scenes_.inFrame = false;
}

void SceneRuntime::Shutdown()
{
    // Routines go first so that none is left to resume on objects the unload takes down.
    routines_.Clear();
    scenes_.UnloadAll();
    ProcessDestroys();
}

void SceneRuntime::Destroy(Object* object)
{
    // The pending mark makes a second Destroy of the same object a no-op, so it is queued once.
    if (!object || object->destroyPending()) return;
    if (!inFrame_) {
        DestroyImmediate(object);
        return;
    }
    ObjectRegistry::MarkDestroyPending(object);
    destroyQueue_.emplace_back(object);
}

void SceneRuntime::ProcessDestroys()
{
    // OnDestroy may call Destroy again, so batches are taken until the queue stays empty. An
    // object already gone with its parent resolves to null and is skipped.
    while (!destroyQueue_.empty()) {
        std::vector<Handle<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& h : batch)
            if (Object* o = h.Get()) DestroyImmediate(o);
    }
}

void SceneRuntime::DestroyImmediate(Object* object)
{
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The tree is deactivated while all its components still exist, before any OnDestroy runs.
        go->DeactivateTree();
        // OnDestroy for everything that was awake, children first like the way down a tree is torn.
        std::vector<Handle<Component>> comps;
        go->VisitSubtree(true, [&](const GameObject& o) {
            for (const auto& c : o.components()) comps.emplace_back(c.get());
            return true;
        });
        // Handles are collected beforehand because an OnDestroy may remove components that come
        // later in this list.
        for (auto& h : comps) {
            Component* c = h.Get();
            if (!c) continue;
            routines_.StopAllOf(c);
            if (c->awakeCalled_) {
                // Cleared before the call, so a nested destroy of the same component cannot run
                // OnDestroy twice.
                c->awakeCalled_ = false;
                GuardedCall("OnDestroy", c, [&] { c->OnDestroy(); });
            }
        }
        // Detaching hands over ownership of the object, and the reset then frees it.
        auto owned = go->DetachFromOwner();
        owned.reset();
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        GameObject* owner = c->gameObject();
        // A lone component gets the same ending without a tree: OnDisable if it was enabled, its
        // routines stopped, then OnDestroy if it was awake.
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            GuardedCall("OnDisable", c, [&] { c->OnDisable(); });
        }
        routines_.StopAllOf(c);
        if (c->awakeCalled_) {
            c->awakeCalled_ = false;
            GuardedCall("OnDestroy", c, [&] { c->OnDestroy(); });
        }
        if (owner) {
            auto& list = owner->components_;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->get() == c) {
                    lists_.Remove(c);
                    NoteStructureChange(true);
                    // Ownership moves to a local so the list entry is erased before the
                    // component's destructor runs, at the end of this block.
                    auto doomed = std::move(*it);
                    list.erase(it);
                    break;
                }
            }
        }
    }
}

void SceneRuntime::DontDestroyOnLoad(GameObject* object)
{
    if (!object) return;
    // The whole tree moves, because only roots belong to a scene directly. A tree that is already
    // persistent is left alone, keeping its place among the roots.
    GameObject* root = object->root();
    if (root->scene() == scenes_.persistent()) return;
    auto owned = root->DetachFromOwner();
    if (owned) scenes_.persistent()->AddRoot(std::move(owned));
}
