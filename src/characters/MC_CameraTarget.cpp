/*
 * Moves the camera point along with an animation and measures its movement per frame.
 * setTotalAnimTranslation starts a translation, UpdateNormalizedTime applies it in steps, and
 * Reset returns the point to rest.
 */
#include "characters/MC_CameraTarget.h"

#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(MC_CameraTarget);

void MC_CameraTarget::Awake()
{
    const Vector3 p = transform().localPosition();
    transform().SetLocalPosition({0.0f, kRestHeight, p.z});
    // Taken after the placement above, so the first measurement does not include that jump.
    lastPosition = transform().position();
}

void MC_CameraTarget::LateUpdate()
{
    const Vector3 now = transform().position();
    movementSinceLastFrame = (now - lastPosition) * 100.0f;
    lastPosition = now;
}

void MC_CameraTarget::setTotalAnimTranslation(Vector2 newTotalTranslation)
{
    totalTranslation = newTotalTranslation;
    currentTranslation = Vector2::zero();
}

void MC_CameraTarget::UpdateNormalizedTime(float normTime)
{
    if (totalTranslation == Vector2::zero()) return;
    // Only the difference from what was already applied is moved. With a total of (2, 0), times
    // 0.25 and 0.5 move 0.5 each, and going back to 0.25 moves -0.5.
    const Vector2 d = totalTranslation * normTime - currentTranslation;
    currentTranslation += d;
    transform().Translate({d.x, d.y, 0.0f});
}

void MC_CameraTarget::Reset()
{
    const Vector3 p = transform().localPosition();
    transform().SetLocalPosition({0.0f, kRestHeight, p.z});
    currentTranslation = Vector2::zero();
}

void MC_CameraTarget::parentMovedTiles(Vector2 tiles)
{
    transform().Translate({-Shared::tileSize * tiles.x, -Shared::tileSize * tiles.y, 0.0f});
}

void MC_CameraTarget::Describe(FieldTable<MC_CameraTarget>& t)
{
    t.Field("totalTranslation", &MC_CameraTarget::totalTranslation);
    t.Method("Reset", &MC_CameraTarget::Reset);
}
