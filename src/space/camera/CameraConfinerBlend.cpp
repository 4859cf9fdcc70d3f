/*
 * Makes a confiner soft while cameras blend and then firm again. StartBlend runs a single routine
 * that sets blendDamping, waits for the brain on the main camera and eases back to normalDamping.
 * The routine writes straight to the confiner, so the value read earlier into normalDamping is
 * what brings its own damping back.
 */
#include "space/camera/CameraConfinerBlend.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraConfiner.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(CameraConfinerBlend);

namespace {

bool MainBrainBlending()
{
    const Camera* main = Camera::main();
    const CameraBrain* brain = main ? main->GetComponent<CameraBrain>() : nullptr;
    return brain && brain->IsBlending();
}

} // namespace

CameraConfiner* CameraConfinerBlend::Confiner() const { return GetComponent<CameraConfiner>(); }

bool CameraConfinerBlend::ShowConfinerWarning() const { return Confiner() == nullptr; }

void CameraConfinerBlend::Awake()
{
    if (const CameraConfiner* confiner = Confiner()) normalDamping = confiner->damping;
    // Clamped here so that OnEnable compares the confiner's damping with the same value a blend
    // writes.
    blendDamping = std::min(blendDamping, kMaxBlendDamping);
}

void CameraConfinerBlend::OnEnable()
{
    CameraConfiner* confiner = Confiner();
    if (!confiner) {
        Console::LogError("", "CameraConfinerBlend is added to object without confiner. Please remove it. Name: " + name());
        return;
    }
    if (normalDamping == -1.0f)
        normalDamping = confiner->damping;
    else if (confiner->damping == blendDamping)
        confiner->damping = normalDamping; // a blend was cut off
}

void CameraConfinerBlend::OnDisable()
{
    StopRoutine(blendCoroutine);
    blendCoroutine = RoutineHandle();
}

void CameraConfinerBlend::StartBlend()
{
    // A call during a running blend is dropped and does not restart its time.
    if (blendCoroutine.IsRunning()) return;
    blendCoroutine = StartRoutine(UseTransitionDamping());
}

Routine CameraConfinerBlend::UseTransitionDamping()
{
    CameraConfiner* confiner = Confiner();
    if (!confiner) {
        Console::LogError("", "Remove CameraConfinerBlend. Cannot find confiner " + name());
        co_return;
    }
    confiner->damping = blendDamping;
    co_await Wait::Until{[] { return MainBrainBlending(); }};
    // The easing time counts from the moment the brain reports blending, not from StartBlend.
    const float start = Time::time();
    const float total = blendTime;
    for (;;) {
        // Looked up again after each wait, because the component may have gone in the meantime.
        confiner = Confiner();
        if (!confiner) co_return;
        const float e = Time::time() - start;
        if (e >= total) {
            confiner->damping = normalDamping;
            co_return;
        }
        // As s goes from 0 to 1 the damping goes from blendDamping to normalDamping. With 10, 0
        // and a blendTime of 5, 2.5 seconds in gives s = 0.5 and a damping of 5.
        const float s = Mathf::SmoothStep01(total > 0.0f ? e / total : 1.0f);
        confiner->damping = s * normalDamping + (1.0f - s) * blendDamping;
        co_await Wait::NextFrame{};
    }
}

void CameraConfinerBlend::Describe(FieldTable<CameraConfinerBlend>& t)
{
    t.Field("blendDamping", &CameraConfinerBlend::blendDamping, ContentRanges::kSeconds);
    t.Field("blendTime", &CameraConfinerBlend::blendTime, ContentRanges::kSeconds);
}
