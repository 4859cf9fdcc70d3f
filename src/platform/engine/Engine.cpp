/*
 * Runs an engine's frames and keeps track of which engine is current. Building an engine makes it
 * current and remembers the one before; ending it shuts the scenes down, clears the services and
 * hands the pointer back. Frame advances the clock first and then walks the phases in a fixed
 * order, mixing steps of the scene runtime with hooks. The remaining methods work over the loaded
 * objects, to let go of unused assets, find what lies under a point or pass on notices.
 */
#include "platform/engine/Engine.h"

#include "platform/audio/AudioClip.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/log/Console.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/LifecycleCall.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <unordered_set>

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : Engine(Options{}) {}

// previous_ takes the old g_current before the body overwrites it, so engines nest: building B
// while A is current makes B current, and ending B brings A back. A must therefore outlive B.
Engine::Engine(const Options& options) : options_(options), random_(options.seed), previous_(g_current)
{
    g_current = this;
}

Engine::~Engine()
{
    // Called here and not left to the base class: by the time the base destructor runs, this
    // class's input, screen and services are already destroyed.
    Shutdown();
    // Services may still be asked for while the scenes unload; they end after them.
    services_.Clear();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::Frame(float realDelta)
{
    TimeState& t = time();
    // With a variable step a long stall is cut to 0.1 s: a realDelta of 2.0 at timeScale 0.5 gives
    // unscaledDeltaTime 0.1 and deltaTime 0.05, while realtimeSinceStartup still grows by the full
    // 2.0.
    const float unscaled = options_.fixedStep ? options_.step : std::clamp(realDelta, 0.0f, 0.1f);
    ++t.frameCount;
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;
    t.realtimeSinceStartup += options_.fixedStep ? options_.step : realDelta;
    // Must follow the sums above, so that routines resumed later in this frame see its own times.
    routines().SetClock({t.frameCount, t.time, t.realtimeSinceStartup});

    BeginFrame();
    input_.BeginFrame();
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Contacts);
    RunStartsAndUpdates();
    routines().ResumeFrame();
    RunHooks(FramePhase::Timelines);
    RunLateUpdates();
    RunHooks(FramePhase::CameraBrain);
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::DebugDraw);

    routines().ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    EndFrame();
}

// Each frame gets a realDelta of 0, so the times move on only with a fixed step; with a variable
// one just the frame count rises.
void Engine::RunFrames(int count)
{
    for (int i = 0; i < count; ++i) Frame();
}

Engine::ReleasedAssets Engine::ReleaseUnusedAssets()
{
    ReleasedAssets released;
    if (imageBackend_) {
        std::unordered_set<std::string> shown;
        const ObjectQuery everything{.includeInactive = true};
        for (const SpriteRenderer* s : FindAll<SpriteRenderer>(everything))
            if (!s->sprite.empty()) shown.insert(s->sprite.fullPath());
        for (const Image* image : FindAll<Image>(everything))
            if (!image->sprite.empty()) shown.insert(image->sprite.fullPath());
        released.textures = imageBackend_->ReleaseUnusedImages([&](const std::string& path) { return shown.contains(path); });
    }
    released.clips = AudioClip::ReleaseUnused();
    released.skeletons = SkeletonData::ReleaseUnused();
    released.timelines = TimelineAsset::ReleaseUnused();
    Console::Log("Init", "Released unused assets: " + std::to_string(released.textures) + " textures, " +
                             std::to_string(released.clips) + " clips, " + std::to_string(released.skeletons) +
                             " skeletons, " + std::to_string(released.timelines) + " timelines");
    return released;
}

std::vector<Engine::PointHit> Engine::HitsAt(Vector2 screenPoint)
{
    std::vector<PointHit> hits;
    for (Graphic* g : EventSystem::RaycastAll(screenPoint)) hits.push_back({g->gameObject(), 0.0f, true});
    const Camera* camera = Camera::main();
    if (!camera) return hits;
    const float cameraZ = camera->transform().position().z;
    // The depth passed is the distance from the camera to the plane z = 0: a camera at z = -10
    // gives 10.
    const Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, -cameraZ});
    std::vector<PointHit> worldHits;
    for (const Collider2D* collider : FindAll<Collider2D>())
        if (collider->isActiveAndEnabled() && collider->OverlapPoint({world.x, world.y}))
            worldHits.push_back({collider->gameObject(), collider->transform().position().z - cameraZ, false});
    // Stable, so colliders at equal depth keep the order in which FindAll gave them.
    std::stable_sort(worldHits.begin(), worldHits.end(),
                     [](const PointHit& a, const PointHit& b) { return a.distance < b.distance; });
    hits.insert(hits.end(), worldHits.begin(), worldHits.end());
    return hits;
}

void Engine::NotifyPause(bool paused)
{
    // Each handle is resolved just before its call, because an earlier component's callback may
    // have destroyed or disabled this one.
    for (auto& h : CollectActiveComponents())
        if (Component* c = h.Get(); c && c->isActiveAndEnabled())
            GuardedCall("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
}

void Engine::NotifyFocus(bool focused)
{
    for (auto& h : CollectActiveComponents())
        if (Component* c = h.Get(); c && c->isActiveAndEnabled())
            GuardedCall("OnApplicationFocus", c, [&] { c->OnApplicationFocus(focused); });
}

void Engine::NotifyQuit()
{
    for (auto& h : CollectActiveComponents())
        if (Component* c = h.Get(); c && c->isActiveAndEnabled())
            GuardedCall("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); });
}

void Destroy(Object* object) { Engine::Current()->Destroy(object); }
void DestroyImmediate(Object* object) { Engine::Current()->DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current()->DontDestroyOnLoad(object); }
