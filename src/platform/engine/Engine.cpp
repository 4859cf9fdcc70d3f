#include "platform/engine/Engine.h"

#include "platform/scene/LifecycleCall.h"

#include <algorithm>

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(const Options& options) : options_(options), random_(options.seed), previous_(g_current)
{
    g_current = this;
}

Engine::~Engine()
{
    Shutdown();
    // Services may still be asked for while the scenes unload; they end after them.
    services_.Clear();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::Frame(float realDelta)
{
    TimeState& t = time();
    const float unscaled = options_.fixedStep ? options_.step : std::clamp(realDelta, 0.0f, 0.1f);
    ++t.frameCount;
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;
    t.realtimeSinceStartup += options_.fixedStep ? options_.step : realDelta;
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

void Engine::RunFrames(int count)
{
    for (int i = 0; i < count; ++i) Frame();
}

void Engine::NotifyPause(bool paused)
{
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
