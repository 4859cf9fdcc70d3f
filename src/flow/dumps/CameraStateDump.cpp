#include "flow/dumps/CameraStateDump.h"

#include "platform/camera/CameraBrain.h"
#include "platform/engine/StateDump.h"
#include "space/camera/CameraController.h"

void RegisterCameraStateDump()
{
    StateDump::SetProvider("camera", [] {
        nlohmann::ordered_json out;
        CameraController* controller = CameraController::OnMainCamera();
        CameraBrain* brain = controller ? controller->Brain() : nullptr;
        out["live"] = controller ? controller->LiveVirtualCameraName() : std::string();
        out["zoomedIn"] = controller ? controller->isZoomedIn : true;
        out["blending"] = brain && brain->IsBlending();
        return out;
    });
}
