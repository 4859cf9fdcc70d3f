/*
 * Finds the main camera and converts between screen pixels and world units around the camera's
 * position. PixelsPerUnit gives the scale that both point conversions use, so one undoes the
 * other. Projection passes the position with that scale, or with the perspective settings, to the
 * ViewProjection the render system draws through. Screen sizes are read from the current
 * SceneRuntime on each call, so one has to be current.
 */
#include "platform/graphics/Camera.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/device/ScreenState.h"
#include "platform/scene/SceneRuntime.h"

namespace {

// The screen the camera draws on: the running game's.
const ScreenState& TheScreen() { return SceneRuntime::Current()->screen(); }

} // namespace

Camera* Camera::main()
{
    // Kept until a camera is switched on or off, added or destroyed, or the structure (a tag, an
    // object switched, moved or renamed) changes.
    SceneRuntime* runtime = SceneRuntime::Current();
    ComponentList& cameras = runtime->lists().Of<Camera>();
    const std::uint64_t structure = runtime->structureVersion();
    // The stored answer counts only for the structure version it was found under; the version is
    // read before the search and saved with the result.
    if (cameras.MemoValid(structure)) return static_cast<Camera*>(cameras.memo());
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (const ComponentList::Entry& e : cameras.Ordered()) {
        auto* c = static_cast<Camera*>(e.typed);
        if (!any) any = c;
        if (c->CompareTag("MainCamera")) {
            tagged = c;
            break;
        }
    }
    // The first camera in order is kept as a fallback, so a scene without a tagged camera still
    // has a main one.
    Camera* found = tagged ? tagged : any;
    cameras.SetMemo(found, structure);
    return found;
}

float Camera::PixelsPerUnit() const
{
    // The floor keeps a size of 0 or below from dividing by zero or turning the scale negative.
    const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    // A screen 1080 pixels high with size 5 shows 10 units, so one unit is 108 pixels.
    return static_cast<float>(TheScreen().height()) / (2.0f * size);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const Vector3 p = transform().position();
    const float ppu = PixelsPerUnit();
    const float w = static_cast<float>(TheScreen().width()), h = static_cast<float>(TheScreen().height());
    // On a 1920 by 1080 screen at size 5, x 1500 lies (1500 - 960) / 108 = 5 units right of the
    // camera. The point's z is a distance from the camera, not a world z.
    return {p.x + (screen.x - w * 0.5f) / ppu, p.y + (screen.y - h * 0.5f) / ppu, p.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 p = transform().position();
    const float ppu = PixelsPerUnit();
    const float w = static_cast<float>(TheScreen().width()), h = static_cast<float>(TheScreen().height());
    return {(world.x - p.x) * ppu + w * 0.5f, (world.y - p.y) * ppu + h * 0.5f, world.z - p.z};
}

Rect Camera::ViewRect() const
{
    const Vector3 p = transform().position();
    const float halfH = orthographicSize;
    const float halfW = halfH * static_cast<float>(TheScreen().width()) / static_cast<float>(TheScreen().height());
    return {p.x - halfW, p.y - halfH, 2.0f * halfW, 2.0f * halfH};
}

ViewProjection Camera::Projection(float flipHeight) const
{
    const float w = static_cast<float>(TheScreen().width()), h = static_cast<float>(TheScreen().height());
    if (orthographic) return ViewProjection::Orthographic(transform().position(), PixelsPerUnit(), w, h, flipHeight);
    return ViewProjection::Perspective(transform().position(), fieldOfView, nearClipPlane, farClipPlane, w, h, flipHeight);
}

HUSH_REGISTER_COMPONENT(Camera);

void Camera::Describe(FieldTable<Camera>& t)
{
    t.Field("orthographicSize", &Camera::orthographicSize, ContentRanges::kWorldSizeAboveZero);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("depth", &Camera::depth);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("orthographic", &Camera::orthographic);
    // The range ends short of 180 degrees, where the tangent of half the angle has no finite
    // value.
    t.Field("fieldOfView", &Camera::fieldOfView, FieldRange{1.0, 179.0, false, " degrees"});
    t.Field("nearClipPlane", &Camera::nearClipPlane, ContentRanges::kWorldSizeAboveZero);
    t.Field("farClipPlane", &Camera::farClipPlane, ContentRanges::kWorldSizeAboveZero);
}
