/*
 * Passes the area's camera to the main camera's controller when the heroine's body enters the
 * trigger, and asks the room manager to choose again when it leaves. OnEnable covers the case
 * where she already stands inside as the area is switched on. The area keeps no record of whether
 * she is inside; each path works from the event or from her present position.
 */
#include "space/camera/CameraArea.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "space/camera/CameraController.h"
#include "space/camera/VirtualCamera.h"

HUSH_REGISTER_COMPONENT(CameraArea);

namespace {

std::string CameraName(const VirtualCamera* camera) { return camera ? camera->name() : std::string("null"); }

} // namespace

Collider2D* CameraArea::Area() const { return GetComponent<Collider2D>(); }

void CameraArea::Awake()
{
    if (Collider2D* area = Area()) {
        area->isTrigger = true;
        // The mask is a bit set, not a layer number: 1 << 8 is 256, which admits layer 8 alone.
        area->contactMask = 1 << kHeroineBodyLayer;
    }
}

void CameraArea::OnEnable()
{
    const Collider2D* area = Area();
    if (!area) return;
    LevelContext* context = LevelContext::Current();
    if (!context) return;
    // During a layer change the view is left alone, so the area does not switch cameras in the
    // middle of it.
    if (ILayerController* layers = context->Layers<ILayerController>(); layers && layers->LayerShiftInProgress()) return;
    const GameObject* heroine = context->HeroineObject();
    if (!heroine) return;
    const Vector3 p = heroine->transform().position();
    const Rect bounds = area->WorldBounds();
    // The test uses the collider's bounding rectangle with its edges included: for x from 2 to 6,
    // 6 is inside and 6.1 is not. For a shape that is not an upright box, the rectangle's corners
    // count as inside too.
    if (p.x < bounds.xMin() || p.x > bounds.xMax() || p.y < bounds.yMin() || p.y > bounds.yMax()) return;
    if (CameraController* controller = CameraController::OnMainCamera()) controller->SwitchZoomedInCamera(cameraForArea.Get());
}

void CameraArea::OnTriggerEnter2D(Collider2D& other)
{
    VirtualCamera* camera = cameraForArea.Get();
    Console::Log("Camera", "CameraArea " + name() + " enter collider " + other.name() + " cameraForArea " + CameraName(camera));
    // The camera's object is switched on before the controller is told to use it.
    if (camera) camera->gameObject()->SetActive(true);
    if (CameraController* controller = CameraController::OnMainCamera()) controller->SwitchZoomedInCamera(camera);
}

void CameraArea::OnTriggerExit2D(Collider2D& other)
{
    ::GameLayer* layer = GameLayer();
    ILayerRoomManager* rooms = layer ? layer->RoomManager() : nullptr;
    GameObject* room = rooms ? rooms->HeroineRoom() : nullptr;
    Console::Log("Camera", "CameraArea " + name() + " exit collider " + other.name() + " cameraForArea " +
                               CameraName(cameraForArea.Get()) + " Current Room " + (room ? room->name() : std::string("null")));
    // The choice is left to the room because areas can overlap, and she may still be inside
    // another one. When no room is known for her, the view stays as it is.
    if (room) rooms->UseHeroineRoomCamera();
}

void CameraArea::Describe(FieldTable<CameraArea>& t) { t.Field("cameraForArea", &CameraArea::cameraForArea); }
