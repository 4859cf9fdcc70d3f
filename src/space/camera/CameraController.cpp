/*
 * Chooses the live virtual camera and leaves the actual move to the camera brain. Changes to the
 * visible view go through SwitchVCam, which marks the winner by priority; the zoom state decides
 * which camera of the stored pair is passed to it. Awake must settle the fallbacks and the brain
 * before Start shows the default pair. LateUpdate passes on what changes from frame to frame,
 * while the background colour is handled apart from the views, by a routine of its own.
 */
#include "space/camera/CameraController.h"

#include "core/game/GameManager.h"
#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "platform/camera/CameraBrain.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/device/ScreenState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Transform.h"
#include "space/camera/CameraConfinerBlend.h"
#include "space/camera/VirtualCamera.h"

HUSH_REGISTER_COMPONENT(CameraController);

namespace {
constexpr int kLivePriority = 11;
constexpr int kReplacedPriority = 10;
// How far in front of the current game layer's plane the live camera stands.
constexpr float kLayerCameraDistance = 10.0f;
} // namespace

std::string CameraText(const VirtualCamera* camera) { return camera ? camera->name() : std::string("null"); }

void CameraController::Describe(FieldTable<CameraController>& t)
{
    t.Field("noPPCamera", &CameraController::noPPCamera);
    t.Field("defaultZoomInCamera", &CameraController::defaultZoomInCamera);
    t.Field("defaultZoomOutCamera", &CameraController::defaultZoomOutCamera);
    t.Field("maxZoomOutCamera", &CameraController::maxZoomOutCamera);
    t.Field("gameBorder", &CameraController::gameBorder);
}

void CameraController::UpdateLift(float lift)
{
    // Stored as well as raised, because CameraAspectController reads tempLiftY in its Start and so
    // learns of a lift given before it subscribed.
    tempLiftY = lift;
    onCameraLiftChanged.Raise(lift);
}

void CameraController::Awake()
{
    if (!defaultZoomOutCamera) defaultZoomOutCamera = maxZoomOutCamera;
    if (!maxZoomOutCamera) maxZoomOutCamera = defaultZoomOutCamera;
    // Copied after both fallbacks, so it is empty only when neither zoom-out camera is set.
    zoomedOutVCam = defaultZoomOutCamera;
    brain_ = GetComponent<CameraBrain>();
    if (!brain_) brain_ = gameObject()->AddComponent<CameraBrain>();
}

void CameraController::Start()
{
    if (::Camera* noPP = noPPCamera.Get())
        if (::Camera* main = MainCamera()) noPP->orthographicSize = main->orthographicSize;
    // The check on currentGameCam keeps a pair that went live before this Start from being
    // replaced by the default one.
    if (!currentGameCam && defaultZoomInCamera) SwitchCameras(defaultZoomInCamera.Get(), defaultZoomOutCamera.Get());
}

void CameraController::SwitchCameras(VirtualCamera* newZoomInCam, VirtualCamera* newZoomOutCam)
{
    if (newZoomInCam == zoomedInVCam.Get() && newZoomOutCam == zoomedOutVCam.Get()) return;
    zoomedInVCam = newZoomInCam;
    // The default is filled in before the live camera is chosen, so a switch made while zoomed out
    // can show it at once.
    zoomedOutVCam = newZoomOutCam ? newZoomOutCam : defaultZoomOutCamera.Get();
    SwitchVCam(isZoomedIn ? zoomedInVCam.Get() : zoomedOutVCam.Get());
}

void CameraController::SwitchZoomedInCamera(VirtualCamera* newVCam)
{
    if (newVCam == zoomedInVCam.Get()) return;
    // While zoomed out the camera is only stored, and the next ZoomIn brings it up.
    if (isZoomedIn) SwitchVCam(newVCam);
    zoomedInVCam = newVCam;
}

void CameraController::ZoomIn()
{
    if (isZoomedIn) return;
    isZoomedIn = true;
    // With no zoom-in camera SwitchVCam does nothing: the zoom state changes but the present
    // camera stays live.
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

VirtualCamera* CameraController::ZoomCurrentCameraIn(float /*zoomFactor*/)
{
    CameraBrain* brain = Brain();
    return brain ? brain->ActiveVirtualCamera() : nullptr;
}

float CameraController::GetZoom()
{
    const ::Camera* camera = MainCamera();
    return camera ? camera->orthographicSize : 0.0f;
}

float CameraController::GetMaxZoomSize() const
{
    const VirtualCamera* widest = maxZoomOutCamera.Get();
    return widest ? widest->orthographicSize : 0.0f;
}

void CameraController::SetFramingDistance(VirtualCamera& newVCam)
{
    const GameObject* target = newVCam.follow.Get();
    if (!target || !newVCam.HasFramingBody()) return;
    LevelContext* context = LevelContext::Current();
    ILayerController* layers = context ? context->Layers<ILayerController>() : nullptr;
    // During a layer shift the camera keeps the distance it has.
    if (layers && layers->LayerShiftInProgress()) return;
    GameLayer* layer = layers ? layers->CurrentGameLayer() : nullptr;
    const float layerZ = layer ? layer->transform().position().z : 0.0f;
    // The distance counts from the target, so the target's own depth is added. With the layer at z
    // 4 and the target at z 1 it is 10 - 4 + 1 = 7, which puts the camera at 1 - 7 = -6, 10 in
    // front of the layer. Without a layer the plane at z 0 is used.
    newVCam.cameraDistance = kLayerCameraDistance - layerZ + target->transform().position().z;
}

void CameraController::SwitchVCam(VirtualCamera* newVCam)
{
    if (!newVCam || newVCam == currentGameCam.Get()) return;
    SetFramingDistance(*newVCam);
    // Must be read before currentGameCam is overwritten, or the replaced camera could not be
    // lowered from priority 11.
    VirtualCamera* old = currentGameCam.Get();
    newVCam->priority = kLivePriority;
    currentGameCam = newVCam;
    // The first camera to go live replaces none, so no confiner is softened for it.
    if (old) {
        old->priority = kReplacedPriority;
        if (CameraConfinerBlend* blend = old->GetComponent<CameraConfinerBlend>()) blend->StartBlend();
        if (CameraConfinerBlend* blend = newVCam->GetComponent<CameraConfinerBlend>()) blend->StartBlend();
    }
    Console::Log("Camera", "Switch Camera new " + newVCam->name() + " old " + CameraText(old));
}

GameObject* CameraController::HeroineCameraTarget()
{
    // Found once and kept in a handle; while the heroine or the child is not there yet, each call
    // searches again.
    if (!heroineCameraTarget_)
        if (LevelContext* context = LevelContext::Current())
            if (GameObject* heroine = context->HeroineObject()) heroineCameraTarget_ = heroine->FindChild("CameraTarget");
    return heroineCameraTarget_.Get();
}

void CameraController::LateUpdate()
{
    const ScreenState& screen = Engine::Current()->screen();
    const float aspect = screen.height() > 0 ? static_cast<float>(screen.width()) / static_cast<float>(screen.height()) : 0.0f;
    // Both values come from the same division of the screen's sizes, so an exact comparison is
    // enough to spot a change.
    if (aspect != currentAspect) {
        currentAspect = aspect;
        onCameraAspectChanged.Raise(aspect);
    }
    ::Camera* main = MainCamera();
    if (::Camera* noPP = noPPCamera.Get(); noPP && main && noPP->orthographicSize != main->orthographicSize)
        noPP->orthographicSize = main->orthographicSize;
    // Set every frame, since the heroine's target may turn up after the brain does.
    if (CameraBrain* brain = Brain()) brain->fallbackFollow = HeroineCameraTarget();
}

CameraController* CameraController::OnMainCamera()
{
    ::Camera* main = ::Camera::main();
    return main ? main->GetComponent<CameraController>() : nullptr;
}

::Camera* CameraController::MainCamera() { return GetComponent<::Camera>(); }

CameraBrain* CameraController::Brain() { return brain_.Get(); }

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
    // A running blend writes the colour each frame and would undo the new one.
    StopRoutine(backgroundColorChanger);
    if (::Camera* camera = BackgroundCamera()) camera->backgroundColor = color;
}

void CameraController::ChangeBackgroundColor(const Color& color, float duration)
{
    if (!BackgroundCamera() || BackgroundColor() == color) return;
    StopRoutine(backgroundColorChanger);
    // Handled here because BackgroundBlend divides by duration.
    if (duration <= 0.0f) {
        BackgroundCamera()->backgroundColor = color;
        return;
    }
    backgroundColorChanger = StartRoutine(BackgroundBlend(color, duration));
}

Routine CameraController::BackgroundBlend(Color toColor, float duration)
{
    // The blend starts from the colour showing now, so one that cuts off another goes on without a
    // jump.
    const Color from = BackgroundColor();
    const float start = Time::time();
    for (;;) {
        const float elapsed = Time::time() - start;
        ::Camera* camera = BackgroundCamera();
        // The camera is looked up every frame, as it can go away during the wait.
        if (!camera) co_return;
        if (elapsed > duration) {
            camera->backgroundColor = toColor;
            co_return;
        }
        // The share of the time gone: 0.5 seconds into 2 gives 0.25, so a red going from 0.2 to
        // 0.6 stands at 0.3.
        const float k = Mathf::Clamp(elapsed / duration, 0.0f, 1.0f);
        camera->backgroundColor = Color(from.r + (toColor.r - from.r) * k, from.g + (toColor.g - from.g) * k,
                                        from.b + (toColor.b - from.b) * k, from.a + (toColor.a - from.a) * k);
        co_await Wait::NextFrame{};
    }
}

int CameraController::CullingMask()
{
    if (cullingMask == -1) cullingMask = LayerMask::GetMask({"ParallaxBackground"});
    return cullingMask;
}

void CameraController::ActivateFarCamera(bool on)
{
    // A mask of 0 selects no layer, so the camera draws no objects while the component itself is
    // not switched off.
    if (::Camera* far = FarCamera()) far->cullingMask = on ? CullingMask() : 0;
}

std::string CameraController::LiveVirtualCameraName()
{
    const VirtualCamera* live = currentGameCam.Get();
    return live ? live->name() : std::string();
}
