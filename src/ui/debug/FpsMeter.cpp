#include "ui/debug/FpsMeter.h"

#include "core/shared/EngineServices.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(FpsMeter);

namespace {

// The engine's kept meter.
struct FpsMeterState {
    Handle<FpsMeter> instance;
};

} // namespace

FpsMeter* FpsMeter::GetInstance()
{
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    Handle<FpsMeter>& instance = engine->services().Get<FpsMeterState>().instance;
    if (instance) return instance.Get();
    instance = engine->FindFirst<FpsMeter>(ObjectQuery{.includeInactive = true});
    if (instance) return instance.Get();
    GameObject* object = GameObject::Create("_FpsMeter");
    if (!object) return nullptr;
    engine->DontDestroyOnLoad(object);
    instance = object->AddComponent<FpsMeter>();
    return instance.Get();
}

void FpsMeter::Start()
{
    if (FpsMeterState* state = EngineService<FpsMeterState>()) state->instance = this;
    Reset();
}

void FpsMeter::Reset()
{
    frames = 0;
    timeAccumelated = 0.0f;
}

void FpsMeter::Update()
{
    const float scale = Time::timeScale();
    if (scale <= 0.0f) return;
    ++frames;
    timeAccumelated += Time::deltaTime() / scale;
}

float FpsMeter::GetFPS() const
{
    if (frames <= 0 || timeAccumelated <= 0.0f) return kNominalFps;
    return static_cast<float>(frames) / timeAccumelated;
}

void FpsMeter::Describe(FieldTable<FpsMeter>& t)
{
    t.Field("refreshTime", &FpsMeter::refreshTime, ContentRanges::kSeconds);
}
