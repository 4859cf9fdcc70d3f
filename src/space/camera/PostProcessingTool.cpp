/*
 * Fades a post-processing volume in or out when the level starts to change its game layer.
 * OnEnable subscribes to the level's event, GameLayerChangeStart picks the direction, and one of
 * two routines moves the weight between 0 and originalWeight. Awake must read originalWeight
 * before the first fade, because the fades overwrite the volume's weight.
 */
#include "space/camera/PostProcessingTool.h"

#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/graphics/PostProcessVolume.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace {

// The fade out ends this much before the layer shift does.
constexpr float kFadeOutLead = 0.01f;

} // namespace

HUSH_REGISTER_COMPONENT(PostProcessingTool);

void PostProcessingTool::Describe(FieldTable<PostProcessingTool>&) {}

PostProcessVolume* PostProcessingTool::Volume()
{
    if (!_volume) _volume = gameObject()->GetComponent<PostProcessVolume>();
    return _volume.Get();
}

float PostProcessingTool::Weight()
{
    PostProcessVolume* volume = Volume();
    return volume ? volume->weight : 0.0f;
}

void PostProcessingTool::SetWeight(float weight)
{
    if (PostProcessVolume* volume = Volume()) volume->weight = weight;
}

void PostProcessingTool::Awake() { originalWeight = Weight(); }

void PostProcessingTool::OnEnable()
{
    layerChange_.Reset();
    LevelContext* context = LevelContext::Current();
    if (!context || !GameLayer()) return;
    layerChange_ = context->onChangeGameLayerStart.Subscribe([this](float duration, bool moveIn) { GameLayerChangeStart(duration, moveIn); });
}

void PostProcessingTool::OnDisable() { layerChange_.Reset(); }

void PostProcessingTool::GameLayerChangeStart(float duration, bool /*moveIn*/)
{
    // The earlier fade is stopped first, as two routines would otherwise write the same weight in
    // turn.
    StopRoutine(fadeCoroutine);
    fadeCoroutine = {};
    ILayerController* controller = GameLayerController();
    // Without a level manager (a bare layer set-up) the level's layer controller still answers.
    if (!controller)
        if (LevelContext* context = LevelContext::Current()) controller = context->Layers<ILayerController>();
    // The event comes at the start of the shift, so the current layer is taken as the one being
    // left. With no controller the volume fades in.
    const bool leaving = controller && controller->CurrentGameLayer() == GameLayer();
    fadeCoroutine = StartRoutine(leaving ? FadeOut(duration) : FadeIn(duration));
}

Routine PostProcessingTool::FadeIn(float duration)
{
    const float start = Time::time();
    SetWeight(0.0f);
    while (true) {
        // An originalWeight of 0 ends the loop at once, and a duration below 0.01 does so before
        // the division.
        if (Weight() >= originalWeight || duration < kFadeOutLead) break;
        const float t = std::min(1.0f, std::max(0.0f, (Time::time() - start) / duration));
        SetWeight(Mathf::SmoothStep01(t) * originalWeight);
        co_await Wait::NextFrame{};
    }
    SetWeight(originalWeight);
    fadeCoroutine = {};
}

Routine PostProcessingTool::FadeOut(float duration)
{
    const float used = duration - kFadeOutLead;
    const float start = Time::time();
    SetWeight(originalWeight);
    while (true) {
        if (Weight() <= 0.0f || used <= 0.0f) break;
        const float t = std::min(1.0f, std::max(0.0f, (Time::time() - start) / used));
        // With a duration of 1.01, used is 1 second, so 0.5 seconds in the weight is half of
        // originalWeight. At t = 1 it reaches 0 and the next pass ends the loop.
        SetWeight((1.0f - Mathf::SmoothStep01(t)) * originalWeight);
        co_await Wait::NextFrame{};
    }
    SetWeight(0.0f);
    fadeCoroutine = {};
}
