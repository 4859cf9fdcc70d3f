#include "ui/debug/FpsMeter.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(FpsMeter);

Handle<FpsMeter> FpsMeter::instance;

FpsMeter* FpsMeter::GetInstance()
{
    if (instance) return instance.Get();
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    engine->ForEachObject(true, [](GameObject& object) {
        if (!instance) instance = object.GetComponent<FpsMeter>();
    });
    if (instance) return instance.Get();
    GameObject* object = GameObject::Create("_FpsMeter");
    if (!object) return nullptr;
    engine->DontDestroyOnLoad(object);
    instance = object->AddComponent<FpsMeter>();
    return instance.Get();
}

void FpsMeter::Start()
{
    instance = this;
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
    t.Field("refreshTime", &FpsMeter::refreshTime);
}
