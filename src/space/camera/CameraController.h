#pragma once

// Decides which virtual camera of a level is live, on the main camera. It holds the pair of the
// zoomed-in and zoomed-out views and the zoom state; rooms and scene actions hand it new pairs,
// the player's pinch, wheel and Z key toggle the zoom. After each frame it puts the main camera
// on the live view: that camera's follow target (the heroine's "CameraTarget" when the camera
// names none) and its lens size. It keeps the level's background colour on the far camera (the child
// "FarCamera"; the main camera itself while there is none). Implements the layers' ILayerCamera.
// Lives with the level scene; starts zoomed in with no live camera.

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
class GameObject;
class VirtualCamera;

class CameraController : public Behaviour, public ILayerCamera, public ILevelCameraLift {
public:
    // Raised by UpdateLift with the new lift.
    Event<float> onCameraLiftChanged;
    Handle<VirtualCamera> defaultZoomInCamera;
    Handle<VirtualCamera> defaultZoomOutCamera;
    Handle<VirtualCamera> maxZoomOutCamera;
    Handle<VirtualCamera> zoomedInVCam;
    Handle<VirtualCamera> zoomedOutVCam;
    Handle<VirtualCamera> currentGameCam; // the live camera chosen here (priority 11)
    bool isZoomedIn = true;
    float tempLiftY = 0.0f; // the last lift given to UpdateLift

    // The zoom-out fallbacks: default from maximum, maximum from default; the pair's zoom-out view
    // is the default one.
    void Awake() override;
    // Until a room hands a pair, the default pair is shown, so a level without rooms has a view.
    void Start() override;
    // Puts the main camera on the live view.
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
    // The interface keeps the top of the screen clear: the lift, a share of the camera's half
    // height, is kept and told to the listeners.
    void UpdateLift(float lift) override;
    // The lens size of the widest view; 0 without one.
    float GetMaxZoomSize() const;

    // The camera on the child "FarCamera"; none when missing.
    ::Camera* FarCamera();
    Color BackgroundColor();
    // Sets the colour at once (and stops a running blend).
    void SetBackgroundColor(const Color& color) override;
    // Blends to the colour over duration seconds of game time; nothing when it is already shown.
    // A second blend stops the first and starts from the colour reached.
    void ChangeBackgroundColor(const Color& color, float duration) override;
    // The far camera draws everything (true) or nothing (false); nothing without one.
    void ActivateFarCamera(bool on) override;
    // The live camera's name; "" when none.
    std::string LiveVirtualCameraName() override;

    static void Describe(FieldTable<CameraController>& t);

private:
    ::Camera* BackgroundCamera();
    Routine BackgroundBlend(Color toColor, float duration);

    RoutineHandle backgroundColorChanger;
    // Makes a camera live: priority 11, the one it replaces 10. None or the live one: nothing.
    void SwitchVCam(VirtualCamera* newVCam);
    GameObject* HeroineCameraTarget();

    Handle<GameObject> heroineCameraTarget_;
};

// A camera's name, or "null", for log lines.
std::string CameraText(const VirtualCamera* camera);
