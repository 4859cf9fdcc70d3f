/*
 * Installs a callback that reads the camera controller, its brain and the main camera afresh for
 * each dump.
 */
#include "flow/dumps/CameraStateDump.h"

#include "platform/camera/CameraBrain.h"
#include "platform/engine/StateDump.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "space/camera/CameraController.h"

void RegisterCameraStateDump()
{
    StateDump::SetProvider("camera", [] {
        nlohmann::ordered_json out;
        CameraController* controller = CameraController::OnMainCamera();
        // The brain is reached through the controller, so without a controller blending is false
        // as well.
        CameraBrain* brain = controller ? controller->Brain() : nullptr;
        out["live"] = controller ? controller->LiveVirtualCameraName() : std::string();
        out["zoomedIn"] = controller ? controller->isZoomedIn : true;
        out["blending"] = brain && brain->IsBlending();
        // What the screen shows: the main camera's half height and centre, in world units.
        if (Camera* camera = Camera::main()) {
            // The view comes straight from the main camera, so it can be filled in while live is
            // empty. A size of 5 means that ten world units are visible from bottom to top.
            const Vector3 centre = camera->transform().position();
            out["view"] = {{"size", camera->orthographicSize}, {"centre", {centre.x, centre.y}}};
        } else {
            out["view"] = nullptr;
        }
        return out;
    });
}
