#include "space/camera/CameraController.h"

#include "core/game/GameManager.h"
#include "core/level/LevelContext.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "space/camera/VirtualCamera.h"

HUSH_REGISTER_COMPONENT(CameraController);

namespace {
constexpr int kLivePriority = 11;
constexpr int kReplacedPriority = 10;
} // namespace

std::string CameraText(const VirtualCamera* camera) { return camera ? camera->name() : std::string("null"); }

void CameraController::Describe(FieldTable<CameraController>& t)
{
    t.Field("defaultZoomInCamera", &CameraController::defaultZoomInCamera);
    t.Field("defaultZoomOutCamera", &CameraController::defaultZoomOutCamera);
    t.Field("maxZoomOutCamera", &CameraController::maxZoomOutCamera);
}

void CameraController::UpdateLift(float lift)
{
    tempLiftY = lift;
    onCameraLiftChanged.Raise(lift);
}

void CameraController::Awake()
{
    if (!defaultZoomOutCamera) defaultZoomOutCamera = maxZoomOutCamera;
    if (!maxZoomOutCamera) maxZoomOutCamera = defaultZoomOutCamera;
    zoomedOutVCam = defaultZoomOutCamera;
}

void CameraController::Start()
{
    if (!currentGameCam && defaultZoomInCamera) SwitchCameras(defaultZoomInCamera.Get(), defaultZoomOutCamera.Get());
}

void CameraController::SwitchCameras(VirtualCamera* newZoomInCam, VirtualCamera* newZoomOutCam)
{
    if (newZoomInCam == zoomedInVCam.Get() && newZoomOutCam == zoomedOutVCam.Get()) return;
    zoomedInVCam = newZoomInCam;
    zoomedOutVCam = newZoomOutCam ? newZoomOutCam : defaultZoomOutCamera.Get();
    SwitchVCam(isZoomedIn ? zoomedInVCam.Get() : zoomedOutVCam.Get());
}

void CameraController::SwitchZoomedInCamera(VirtualCamera* newVCam)
{
    if (newVCam == zoomedInVCam.Get()) return;
    if (isZoomedIn) SwitchVCam(newVCam);
    zoomedInVCam = newVCam;
}

void CameraController::ZoomIn()
{
    if (isZoomedIn) return;
    isZoomedIn = true;
    SwitchVCam(zoomedInVCam.Get());
    GameManager::BetaDebug("Cameracontroller ZoomIn " + CameraText(zoomedInVCam.Get()));
}

void CameraController::ZoomOut()
{
    if (!isZoomedIn) return;
    if (GameManager* gm = GameManager::Instance()) gm->UpdateZoomOutCount();
    isZoomedIn = false;
    SwitchVCam(zoomedOutVCam.Get());
    GameManager::BetaDebug("Cameracontroller ZoomOut " + CameraText(zoomedOutVCam.Get()));
}

bool CameraController::IsCurrentCamera(const VirtualCamera* camera) const
{
    return camera && camera == currentGameCam.Get();
}

float CameraController::GetMaxZoomSize() const
{
    const VirtualCamera* widest = maxZoomOutCamera.Get();
    return widest ? widest->orthographicSize : 0.0f;
}

void CameraController::SwitchVCam(VirtualCamera* newVCam)
{
    if (!newVCam || newVCam == currentGameCam.Get()) return;
    VirtualCamera* old = currentGameCam.Get();
    newVCam->priority = kLivePriority;
    currentGameCam = newVCam;
    if (old) old->priority = kReplacedPriority;
    Console::Log("Camera", "Switch Camera new " + newVCam->name() + " old " + CameraText(old));
}

GameObject* CameraController::HeroineCameraTarget()
{
    if (!heroineCameraTarget_)
        if (LevelContext* context = LevelContext::Current())
            if (GameObject* heroine = context->HeroineObject()) heroineCameraTarget_ = heroine->FindChild("CameraTarget");
    return heroineCameraTarget_.Get();
}

void CameraController::LateUpdate()
{
    const VirtualCamera* live = currentGameCam.Get();
    Camera* camera = GetComponent<Camera>();
    if (!live || !camera) return;
    Vector3 centre = live->ViewCentre();
    if (!live->follow)
        if (const GameObject* target = HeroineCameraTarget()) centre = target->transform().position();
    Transform& own = transform();
    own.SetPosition(Vector3(centre.x, centre.y, own.position().z));
    camera->orthographicSize = live->orthographicSize;
}

::Camera* CameraController::FarCamera()
{
    GameObject* far = gameObject()->FindChild("FarCamera");
    return far ? far->GetComponent<::Camera>() : nullptr;
}

::Camera* CameraController::BackgroundCamera()
{
    if (::Camera* far = FarCamera()) return far;
    return GetComponent<::Camera>();
}

Color CameraController::BackgroundColor()
{
    const ::Camera* camera = BackgroundCamera();
    return camera ? camera->backgroundColor : Color();
}

void CameraController::SetBackgroundColor(const Color& color)
{
    StopRoutine(backgroundColorChanger);
    if (::Camera* camera = BackgroundCamera()) camera->backgroundColor = color;
}

void CameraController::ChangeBackgroundColor(const Color& color, float duration)
{
    if (!BackgroundCamera() || BackgroundColor() == color) return;
    StopRoutine(backgroundColorChanger);
    backgroundColorChanger = StartRoutine(BackgroundBlend(color, duration));
}

Routine CameraController::BackgroundBlend(Color toColor, float duration)
{
    const Color from = BackgroundColor();
    const float start = Time::time();
    for (;;) {
        const float elapsed = Time::time() - start;
        ::Camera* camera = BackgroundCamera();
        if (!camera) co_return;
        if (elapsed > duration) {
            camera->backgroundColor = toColor;
            co_return;
        }
        const float k = duration > 0.0f ? Mathf::Clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        camera->backgroundColor = Color(from.r + (toColor.r - from.r) * k, from.g + (toColor.g - from.g) * k,
                                        from.b + (toColor.b - from.b) * k, from.a + (toColor.a - from.a) * k);
        co_await Wait::NextFrame{};
    }
}

void CameraController::ActivateFarCamera(bool on)
{
    if (::Camera* far = FarCamera()) far->cullingMask = on ? -1 : 0;
}

std::string CameraController::LiveVirtualCameraName()
{
    const VirtualCamera* live = currentGameCam.Get();
    return live ? live->name() : std::string();
}
