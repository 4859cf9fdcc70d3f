/*
 * Converts points between canvas units, screen pixels and world space, and works out what nested
 * canvas groups add up to. An overlay canvas needs only its scale factor, which comes from a
 * CanvasScaler on the same object. A world canvas goes through its transform, its pivot and the
 * main camera, so those conversions have no real answer without a camera. The group functions walk
 * from an object up through its parents and skip disabled groups, except GroupsAt, which lists
 * them all.
 */
#include "platform/ui/Canvas.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/device/ScreenState.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_ENUM(RenderMode, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                {"WorldSpace", RenderMode::WorldSpace}});
HUSH_REGISTER_ENUM(CanvasScaler::ScaleMode, {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                             {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
HUSH_REGISTER_COMPONENT(Canvas);
HUSH_REGISTER_COMPONENT(CanvasScaler);
HUSH_REGISTER_COMPONENT(CanvasGroup);

namespace {

Vector2 ScreenSize()
{
    const ScreenState& screen = SceneRuntime::Current()->screen();
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

// The pivot of a world canvas's rectangle, 0..1 (the centre without a RectTransform).
Vector2 WorldPivot(const GameObject& o)
{
    const RectTransform* r = o.GetComponent<RectTransform>();
    return r ? r->pivot : Vector2(0.5f, 0.5f);
}

} // namespace

void Canvas::Describe(FieldTable<Canvas>& t)
{
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const
{
    // The first enabled scaler decides and later ones are ignored. The screen size is read on each
    // call, so a resize takes effect without any notification.
    for (const CanvasScaler* s : gameObject()->GetComponents<CanvasScaler>())
        if (s->enabled()) return s->ScaleFor(ScreenSize());
    return 1.0f;
}

Vector2 Canvas::size() const
{
    if (renderMode == RenderMode::WorldSpace) {
        const RectTransform* r = gameObject()->GetComponent<RectTransform>();
        return r ? r->sizeDelta : Vector2(100.0f, 100.0f);
    }
    const float scale = scaleFactor();
    // The guard avoids dividing by zero. With a factor of 2, a 1600 x 1200 screen gives a canvas
    // of 800 x 600 units.
    return scale > 0.0f ? ScreenSize() / scale : ScreenSize();
}

float Canvas::PixelsPerUnit() const
{
    if (renderMode != RenderMode::WorldSpace) return scaleFactor();
    const Camera* camera = Camera::main();
    // Only the vertical scale is used, and its absolute value keeps a mirrored canvas positive.
    // The result is world units per canvas unit times the camera's pixels per world unit.
    return camera ? Mathf::Abs(transform().lossyScale().y) * camera->PixelsPerUnit() : 0.0f;
}

Vector3 Canvas::CanvasToWorld(Vector2 point) const
{
    if (renderMode != RenderMode::WorldSpace) {
        const float scale = scaleFactor();
        return Vector3(point.x * scale, point.y * scale, 0.0f);
    }
    const Vector2 s = size();
    const Vector2 pivot = WorldPivot(*gameObject());
    // Canvas points start at the lower-left corner, but the transform's origin sits at the pivot.
    // On a 100 x 100 canvas with pivot 0.5, 0.5 the point (0, 0) becomes local (-50, -50).
    const Vector2 local(point.x - s.x * pivot.x, point.y - s.y * pivot.y);
    return transform().TransformPoint(Vector3(local.x, local.y, 0.0f));
}

Vector2 Canvas::CanvasToScreen(Vector2 point) const
{
    const Vector3 world = CanvasToWorld(point);
    if (renderMode != RenderMode::WorldSpace) return {world.x, world.y};
    const Camera* camera = Camera::main();
    if (!camera) return {};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool Canvas::ScreenToCanvas(Vector2 screen, Vector2& out) const
{
    if (renderMode != RenderMode::WorldSpace) {
        const float scale = scaleFactor();
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // factors.
        if (!(scale > 0.0f)) return false;
        out = screen / scale;
        return true;
    }
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
    // The camera gives x and y, and the canvas's own z replaces the depth, so the point is taken
    // at the depth of the canvas's origin. Adding the pivot offset below undoes the subtraction in
    // CanvasToWorld; the two must change together.
    const Vector3 local = transform().InverseTransformPoint(Vector3(world.x, world.y, transform().position().z));
    const Vector2 s = size();
    const Vector2 pivot = WorldPivot(*gameObject());
    out = Vector2(local.x + s.x * pivot.x, local.y + s.y * pivot.y);
    // A canvas with a collapsed scale can turn the inverse transform into infinity or NaN. Such a
    // point is reported as a failure, though out has already been written.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

void CanvasScaler::Describe(FieldTable<CanvasScaler>& t)
{
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor, ContentRanges::kScale);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution, ContentRanges::kInterfaceSize);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Validate([](const CanvasScaler& s, ContentReport& report) {
        // These checks are negated so that NaN, which fails every ordered comparison, is reported
        // as an error too.
        if (!(s.scaleFactor > 0.0f)) report.Error("scaleFactor", "must be above 0");
        if (!(s.referenceResolution.x > 0.0f && s.referenceResolution.y > 0.0f))
            report.Error("referenceResolution", "both sides must be above 0");
        if (!(s.matchWidthOrHeight >= 0.0f && s.matchWidthOrHeight <= 1.0f))
            report.Error("matchWidthOrHeight", "goes from 0 to 1");
    });
}

float CanvasScaler::ScaleFor(Vector2 screen) const
{
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) return ReferenceScale(screen, referenceResolution, matchWidthOrHeight);
    // A factor that is zero, negative or NaN falls back to 1, so code that sets a bad value at run
    // time cannot collapse the canvas.
    return scaleFactor > 0.0f ? scaleFactor : 1.0f;
}

float CanvasScaler::ReferenceScale(Vector2 screen, Vector2 reference, float match)
{
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) return 1.0f;
    const float t = std::clamp(match, 0.0f, 1.0f);
    // Blending the logarithms keeps a half match symmetric: twice as wide and half as high gives 1.
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // With a 1600 x 600 screen and an 800 x 600 reference, logW is 1 and logH is 0. Match 0 then
    // gives 2, match 1 gives 1, and match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * t);
}

void CanvasGroup::Describe(FieldTable<CanvasGroup>& t)
{
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Validate([](const CanvasGroup& g, ContentReport& report) {
        if (!(g.alpha >= 0.0f && g.alpha <= 1.0f)) report.Error("alpha", "goes from 0 to 1");
    });
}

void CanvasGroup::GroupsAt(const GameObject& object, std::vector<const CanvasGroup*>& out)
{
    // Emptied first so a caller can pass the same vector again. Disabled groups are listed as
    // well, which lets a caller keep the list while groups are switched on and off; AlphaOf does
    // the filtering.
    out.clear();
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& component : o->components())
            if (const auto* g = dynamic_cast<const CanvasGroup*>(component.get())) out.push_back(g);
}

float CanvasGroup::AlphaOf(const std::vector<const CanvasGroup*>& groups)
{
    float alpha = 1.0f;
    // Two enabled groups at 0.5 give 0.25. Clamping each one stops an alpha above 1 from
    // brightening what another group faded.
    for (const CanvasGroup* g : groups)
        if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object)
{
    // The same rule as Button::GroupsAllowPresses, but walked afresh on each call with nothing
    // cached.
    for (const GameObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}
