/*
 * Measures the frame rate in real time and passes a smoothed figure to the debug overlay. Update
 * takes the time scale out of each frame's duration, and CountFrame adds the result to the totals,
 * the histogram and the refresh countdown. When the countdown runs out, RefreshOSD blends the mean
 * since the last reset into the running average. GetInstance and Start write the same kept handle,
 * so a meter that starts later takes over.
 */
#include "ui/debug/FpsMeter.h"

#include "core/shared/EngineServices.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "ui/debug/OnScreenDebug.h"

#include <cmath>
#include <cstdio>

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
    // A reference, so the assignments below are kept for the next call.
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
    // The running average and the refresh countdown are left alone and carry on across a reset.
    frames = 0;
    timeAccumelated = 0.0f;
    statistics.clear();
}

void FpsMeter::Update()
{
    const float scale = Time::timeScale();
    if (scale <= 0.0f) return;
    // At half speed a scaled 0.01 s stands for 0.02 s of real time.
    CountFrame(Time::deltaTime() / scale);
}

int FpsMeter::BucketKey(float dt)
{
    // A frame of 0.016 s runs at 62.5 fps, giving 6.25 and so bucket 6.
    const double key = std::nearbyint(1.0 / static_cast<double>(dt) / 10.0); // halves to the even neighbour
    if (!(key > 0.0)) return 0;
    // Capped before the cast, since converting a double too large for int is undefined.
    return key > 1e6 ? 1000000 : static_cast<int>(key);
}

void FpsMeter::CountFrame(float dt)
{
    // A frame of no time has no rate; counting it would leave the mean and its bucket undefined.
    if (!(dt > 0.0f)) return;
    ++frames;
    timeAccumelated += dt;
    timeUntilRefresh -= dt;
    // The countdown starts at 0, so the first counted frame refreshes at once.
    if (timeUntilRefresh < 0.0f) {
        RefreshOSD();
        timeUntilRefresh = refreshTime;
    }
    ++statistics[BucketKey(dt)];
}

float FpsMeter::GetFPS() const
{
    if (frames <= 0 || timeAccumelated <= 0.0f) return kNominalFps;
    return static_cast<float>(frames) / timeAccumelated;
}

void FpsMeter::RefreshOSD()
{
    // The average starts at 0 and climbs: at a steady 60 it reads 6, then 11.4, then 16.26.
    fpsRunningAvg = (GetFPS() + 9.0f * fpsRunningAvg) / 10.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(fpsRunningAvg));
    if (OnScreenDebug* overlay = OnScreenDebug::GetInstance()) overlay->DisplayString("FPS", text);
}

std::string FpsMeter::ShowStatistics()
{
    char line[160];
    std::snprintf(line, sizeof line, "Fps statistics from %d frames w. %g fps:\n", frames, static_cast<double>(GetFPS()));
    std::string text = line;
    for (const auto& [key, count] : statistics) {
        const double share = frames > 0 ? count * 100.0 / frames : 0.0;
        std::snprintf(line, sizeof line, "   %02d -> %02d   : %d (%.2f%%)\n", key * 10, key * 10 + 10, count, share);
        text += line;
    }
    Debug::Log(text);
    return text;
}

void FpsMeter::Describe(FieldTable<FpsMeter>& t)
{
    t.Field("refreshTime", &FpsMeter::refreshTime, ContentRanges::kSeconds);
}
