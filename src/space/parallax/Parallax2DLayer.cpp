/*
 * Turns the camera's zoom into a layer width, and that width into child positions and a sideways
 * shift. Initialize takes the reference values, UpdateSize sets widthNow and spreads the children,
 * and Move then reads widthNow. A widthOrginal of 0 marks the layer as off, which also keeps it
 * out of the divisions.
 */
#include "space/parallax/Parallax2DLayer.h"

#include "core/level/LevelContext.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Console.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "space/camera/CameraController.h"
#include "space/parallax/Parallax2DLayerChild.h"

namespace {

CameraController* Controller()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Camera<CameraController>() : nullptr;
}

} // namespace

HUSH_REGISTER_COMPONENT(Parallax2DLayer);

void Parallax2DLayer::Describe(FieldTable<Parallax2DLayer>& t) { t.Field("parallaxFactor", &Parallax2DLayer::parallaxFactor); }

void Parallax2DLayer::Initialize()
{
    // Taken before the first Move; a later Initialize would take the shifted x as the new start.
    worldX0 = transform().position().x;
    CameraController* controller = Controller();
    const Collider2D* border = controller ? controller->gameBorder.Get() : nullptr;
    widthOrginal = border ? border->WorldBounds().width : 0.0f;
    maxZoom = controller ? controller->GetMaxZoomSize() : 0.0f;
    if (widthOrginal != 0.0f && !(maxZoom > 0.0f)) {
        // The width would be divided by the widest zoom: the layer stays as authored instead.
        Debug::LogWarning("Parallax2DLayer " + name() + " has no widest zoom-out camera; the layer is off");
        widthOrginal = 0.0f;
    }
    widthNow = widthOrginal;
    UpdateSize();
    Move();
}

void Parallax2DLayer::UpdateSize()
{
    if (widthOrginal == 0.0f) return;
    CameraController* controller = Controller();
    const float z = controller ? controller->GetZoom() : maxZoom;
    // Border width 40, widest zoom 10, zoom 5 and factor 8 give 40 + 0.5 * 8 = 44.
    widthNow = widthOrginal + (maxZoom - z) / maxZoom * parallaxFactor;
    RepositionChildren(&transform());
}

void Parallax2DLayer::RepositionChildren(Transform* parent)
{
    const GameObject* holder = parent->gameObject();
    for (int i = 0; i < holder->childCount(); ++i) {
        GameObject* child = holder->GetChild(i);
        if (auto* marked = child->GetComponent<Parallax2DLayerChild>()) {
            const Vector3 original = marked->OriginalLocalPosition();
            // Worked out from the authored x, so repeated calls do not add up: at width 44 of 40,
            // x 10 becomes 11.
            child->transform().SetLocalPosition({original.x * widthNow / widthOrginal, original.y, original.z});
        }
        // Unmarked children are searched too, since marked ones may lie below them.
        if (child->childCount() > 0) RepositionChildren(&child->transform());
    }
}

void Parallax2DLayer::Move()
{
    if (widthOrginal == 0.0f) return;
    const ::Camera* camera = ::Camera::main();
    if (!camera) return;
    const float cameraX = camera->transform().position().x;
    Vector3 p = transform().position();
    // With the start at 0, the camera at 20 and width 44 of 40, the layer stands at -20 * 4 / 40 =
    // -2.
    p.x = worldX0 - (cameraX - worldX0) * (widthNow - widthOrginal) / widthOrginal;
    transform().SetPosition(p);
}
