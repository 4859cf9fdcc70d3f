/*
 * Picks the live virtual camera each frame and writes its view to the Camera on the same object.
 * OnEnable hooks Step into the camera phase, and Step chooses the camera, starts a blend or a cut
 * if the choice changed, updates the views and then applies the result. The last result stays in
 * output_, which is also where the next blend starts.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/device/ScreenState.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/scene/Transform.h"

HUSH_REGISTER_COMPONENT(CameraBrain);
HUSH_REGISTER_ENUM(CameraBrain::BlendStyle, {{"Cut", CameraBrain::BlendStyle::Cut}, {"EaseInOut", CameraBrain::BlendStyle::EaseInOut}});

namespace {

CameraState Mix(const CameraState& a, const CameraState& b, float s)
{
    return {Vector3(Mathf::LerpUnclamped(a.position.x, b.position.x, s), Mathf::LerpUnclamped(a.position.y, b.position.y, s),
                    Mathf::LerpUnclamped(a.position.z, b.position.z, s)),
            Mathf::LerpUnclamped(a.orthographicSize, b.orthographicSize, s)};
}

bool Shows(const VirtualCamera* c) { return c && c->enabled() && c->gameObject()->activeInHierarchy(); }

} // namespace

void CameraBrain::OnEnable()
{
    if (SceneRuntime* runtime = SceneRuntime::Current()) hook_ = runtime->AddPhaseHook(FramePhase::CameraBrain, [this] { Step(); });
}

void CameraBrain::OnDisable() { hook_.Reset(); }

// Uses the current runtime unchecked, which Step has tested before calling.
VirtualCamera* CameraBrain::ChooseLive()
{
    VirtualCamera* current = live_.Get();
    VirtualCamera* best = nullptr;
    for (const ComponentList::Entry& e : SceneRuntime::Current()->lists().Of<VirtualCamera>().Ordered()) {
        auto* c = static_cast<VirtualCamera*>(e.typed);
        // With equal priorities the first in the list is kept unless the live camera turns up
        // later, which then replaces it. This stops the view from flipping between equals.
        if (!best || c->priority > best->priority || (c->priority == best->priority && c == current && best != current)) best = c;
    }
    return best;
}

float CameraBrain::BlendProgress() const
{
    return blending_ && duration_ > 0.0f ? Mathf::Clamp01(elapsed_ / duration_) : 1.0f;
}

void CameraBrain::Step()
{
    SceneRuntime* runtime = SceneRuntime::Current();
    if (!runtime) return;
    const float dt = runtime->time().deltaTime;
    const ScreenState& screen = runtime->screen();
    // A screen without height gets aspect 1 instead of a division by zero.
    const float aspect = screen.height() > 0 ? static_cast<float>(screen.width()) / static_cast<float>(screen.height()) : 1.0f;
    const GameObject* fallback = fallbackFollow.Get();

    // Cleared at the start of each step, so a cut is reported until the next one.
    cutReported_ = false;
    VirtualCamera* live = ChooseLive();
    if (live != live_.Get()) {
        VirtualCamera* old = live_.Get();
        // Easing needs a view already shown and either an old camera that still exists or a
        // running blend; so the first camera to become live cuts.
        const bool ease = blendStyle == BlendStyle::EaseInOut && blendTime > 0.0f && hasOutput_ && (old || blending_);
        if (ease) {
            // A switch during a blend starts from the mixed view in output_. With from_ empty,
            // fromState_ stays frozen there, and the picture does not jump back to a camera's own
            // view.
            from_ = blending_ ? nullptr : old;
            fromState_ = output_;
            elapsed_ = 0.0f;
            duration_ = blendTime;
            blending_ = true;
        } else {
            blending_ = false;
            from_ = nullptr;
            cutReported_ = live && old;
        }
        live_ = live;
        if (live) ++switches_;
    }
    if (!live) return;

    CameraState state = live->UpdateState(fallback, aspect, dt);
    if (blending_) {
        // Time is added in the step that starts the blend, so it moves at once: with blendTime 2
        // and steps of 0.5 s, the first step eases at 0.25 and the fourth ends the blend on the
        // live view.
        elapsed_ += dt;
        // If the old camera is disabled or destroyed during the blend, fromState_ keeps its last
        // view and the blend goes on from there.
        if (VirtualCamera* from = from_.Get(); Shows(from) && from != live) fromState_ = from->UpdateState(fallback, aspect, dt);
        if (elapsed_ >= duration_) {
            blending_ = false;
            from_ = nullptr;
        } else {
            state = Mix(fromState_, state, Mathf::SmoothStep01(elapsed_ / duration_));
        }
    }
    output_ = state;
    hasOutput_ = true;
    // Without a Camera here the step still updates output_ and the blend, but moves nothing.
    if (Camera* camera = GetComponent<Camera>()) {
        transform().SetPosition(state.position);
        camera->orthographicSize = state.orthographicSize;
    }
}

void CameraBrain::Describe(FieldTable<CameraBrain>& t)
{
    t.Field("blendStyle", &CameraBrain::blendStyle);
    t.Field("blendTime", &CameraBrain::blendTime, ContentRanges::kSeconds);
}
