#pragma once

// Decides which virtual camera of a level is live, on the main camera. It holds the pair of the
// zoomed-in and zoomed-out views and the zoom state; rooms, camera areas and scene actions hand it
// new views, the player's pinch, wheel and Z key toggle the zoom. Making a camera live raises its
// priority to 11 and lowers the one it replaces to 10, sets the framing distance of a camera with
// a follow target so that it stands 10 units in front of the current game layer, and starts the
// confiner blends of both. The camera brain on this object (CameraBrain, added when missing) puts
// the main camera on the live view; cameras that name no follow target follow the heroine's
// "CameraTarget". It keeps the level's background colour on the far camera (the child
// "FarCamera"; the main camera itself while there is none), keeps the size of the camera without
// post-processing on the main camera's, and reports aspect and lift changes to the aspect settings
// of the virtual cameras. Implements the layers' ILayerCamera. Lives with the level scene; starts
// zoomed in with no live camera.

#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelSeams.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <string>

class Camera;
class CameraBrain;
class Collider2D;
class GameObject;
class VirtualCamera;

class CameraController : public Behaviour, public ILayerCamera, public ILevelCameraLift {
public:
    // Raised after a frame in which the screen's aspect (width / height) changed; the first frame
    // always reports.
    Event<float> onCameraAspectChanged;
    // Raised by UpdateLift with the new lift.
    Event<float> onCameraLiftChanged;
    Handle<::Camera> noPPCamera;
    Handle<VirtualCamera> defaultZoomInCamera;
    Handle<VirtualCamera> defaultZoomOutCamera;
    Handle<VirtualCamera> maxZoomOutCamera;
    Handle<Collider2D> gameBorder; // the level's playable area
    int cullingMask = -1;          // of CullingMask(); -1 until computed
    Handle<VirtualCamera> zoomedInVCam;
    Handle<VirtualCamera> zoomedOutVCam;
    bool isZoomedIn = true;
    float currentAspect = 0.0f; // the aspect last reported
    Handle<VirtualCamera> currentGameCam; // the live camera chosen here (priority 11)
    float tempLiftY = 0.0f; // the last lift given to UpdateLift

    // The zoom-out fallbacks: default from maximum, maximum from default; the pair's zoom-out view
    // is the default one. Adds the camera brain when the object has none.
    void Awake() override;
    // The camera without post-processing takes the main camera's size. Until a room hands a pair,
    // the default pair is shown, so a level without rooms has a view.
    void Start() override;
    // The aspect report, the size of the camera without post-processing, and the heroine's camera
    // target as the brain's fallback follow target.
    void LateUpdate() override;

    // A new pair goes live in the current zoom state; a none zoom-out camera means the default
    // one. Nothing when the pair is the current one.
    void SwitchCameras(VirtualCamera* newZoomInCam, VirtualCamera* newZoomOutCam);
    // A new zoom-in view; it goes live at once only while zoomed in.
    void SwitchZoomedInCamera(VirtualCamera* newVCam);
    // Nothing (no count, no log) in the state they would enter. ZoomOut counts one zoom-out in
    // the level.
    void ZoomIn() override;
    void ZoomOut();
    bool IsZoomedIn() const { return isZoomedIn; }
    bool IsCurrentCamera(const VirtualCamera* camera) const;
    VirtualCamera* ZoomedInVCamera() const { return zoomedInVCam.Get(); }
    // The brain's live virtual camera, or none; changes nothing and does not use zoomFactor.
    VirtualCamera* ZoomCurrentCameraIn(float zoomFactor);
    // The orthographic size of the main camera; 0 without one.
    float GetZoom();
    // The interface keeps the top of the screen clear: the lift, a share of the camera's half
    // height, is kept and told to the listeners.
    void UpdateLift(float lift) override;
    // The lens size of the widest view; 0 without one.
    float GetMaxZoomSize() const;

    // The camera on this object, its brain (none until Awake) and the camera on the child "FarCamera".
    ::Camera* MainCamera();
    CameraBrain* Brain();
    ::Camera* FarCamera();
    Color BackgroundColor();
    // Sets the colour at once (and stops a running blend).
    void SetBackgroundColor(const Color& color) override;
    // Blends to the colour over duration seconds of game time; nothing when it is already shown.
    // A second blend stops the first and starts from the colour reached. A duration of 0 or less
    // sets the colour at once.
    void ChangeBackgroundColor(const Color& color, float duration) override;
    // The mask of the render layer "ParallaxBackground" alone, computed on first use.
    int CullingMask();
    // The far camera draws the parallax background (true) or nothing (false); nothing without one.
    void ActivateFarCamera(bool on) override;
    // The live camera's name; "" when none.
    std::string LiveVirtualCameraName() override;

    // The controller on the main camera; none without one.
    static CameraController* OnMainCamera();

    static void Describe(FieldTable<CameraController>& t);

private:
    ::Camera* BackgroundCamera();
    Routine BackgroundBlend(Color toColor, float duration);
    // Makes a camera live: priority 11, the one it replaces 10. None or the live one: nothing.
    void SwitchVCam(VirtualCamera* newVCam);
    // The framing distance that keeps newVCam 10 units in front of the current game layer.
    void SetFramingDistance(VirtualCamera& newVCam);
    GameObject* HeroineCameraTarget();

    RoutineHandle backgroundColorChanger;
    Handle<GameObject> heroineCameraTarget_;
    Handle<CameraBrain> brain_;
};

// A camera's name, or "null", for log lines.
std::string CameraText(const VirtualCamera* camera);
