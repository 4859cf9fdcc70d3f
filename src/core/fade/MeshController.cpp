/*
 * Each read or write of the colour goes through Renderer(), which caches the sprite renderer it
 * finds.
 */
#include "core/fade/MeshController.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"

HUSH_REGISTER_COMPONENT(MeshController);

SpriteRenderer* MeshController::Renderer()
{
    // While the handle is empty the lookup runs again, so a renderer added after Start is still
    // picked up.
    if (SpriteRenderer* live = renderer_.Get()) return live;
    renderer_ = gameObject()->GetComponent<SpriteRenderer>();
    return renderer_.Get();
}

void MeshController::Start()
{
    if (!Renderer()) Debug::LogWarning("No renderer for MeshController " + name());
}

Color MeshController::GetCurrentColor()
{
    SpriteRenderer* renderer = Renderer();
    // The fallback has alpha 1, so GetAlphaValue reports fully opaque without a renderer.
    return renderer ? renderer->color : Color(0.0f, 1.0f, 1.0f, 1.0f);
}

void MeshController::SetAlphaValue(float a)
{
    if (SpriteRenderer* renderer = Renderer()) renderer->color = renderer->color.WithAlpha(a);
}

void MeshController::Describe(FieldTable<MeshController>& /*t*/) {}
