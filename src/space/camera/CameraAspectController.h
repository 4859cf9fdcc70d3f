#pragma once

// Aspect settings of one virtual camera: one CameraSettings record per supported screen aspect
// (4:3, 16:9, 19:9) with the view size, the position and the confining shape for it. When the
// screen's aspect changes the nearest record is applied; when the interface's lift changes the
// camera moves by the lift (orthoSize x lift below the record's position, so the picture moves
// up). Listens to the camera controller on the main camera while it lives; an empty list switches
// the component off. Lives with its virtual camera.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <array>
#include <string>
#include <vector>

class Collider2D;
class VirtualCamera;

// One camera's view for one screen aspect (authored in the scene, or taken from the camera).
struct CameraSettings {
    enum class AspectRatio { R_4_3 = 0, R_16_9 = 1, R_19_9 = 2, NumberOfAspects = 3 };

    AspectRatio aspect = AspectRatio::R_16_9;
    float orthoSize = 5.0f;
    Vector2 position; // the camera's x and y without lift
    Handle<Collider2D> confiner;
    Handle<VirtualCamera> vCamera;

    CameraSettings() = default;
    // A snapshot of the camera as it stands with lift yLift.
    CameraSettings(AspectRatio a, VirtualCamera* vCam, float yLift);

    // Lens size, the position orthoSize x liftY lower, and the confiner's shape when both have one.
    void AddToVCamera(float liftY) const;
    // Moves the camera by (oldLift - newLift) x orthoSize and logs the change under "Camera".
    void UpdateLift(float oldLift, float newLift) const;
    float AspectAsFloat() const;
    bool ConfinerExist() const;
    std::string ToString() const;

    static void Describe(FieldTable<CameraSettings>& t);
};

class CameraAspectController : public Behaviour {
public:
    // 4/3, 16/9 and 19/9.
    static const std::array<float, 3> validAspectRatios;

    std::vector<CameraSettings> settingsForAspects;
    int currentSettings = -1; // index of the record applied last
    float currentAspect = 0.0f;
    float currentLiftY = 0.0f;

    // The entry of validAspectRatios nearest to aspect; the lower one on a tie.
    static CameraSettings::AspectRatio FindClosestAspectRatio(float aspect);
    static float AspectRatioToFloat(CameraSettings::AspectRatio ratio);

    // Subscribes to the camera controller's aspect and lift reports (not with an empty list).
    void Awake() override;
    // Takes the controller's lift and applies the record for the main camera's aspect.
    void Start() override;

    void CameraAspectChanged(float aspect) { ChangeSettingsIfNeeded(aspect); }
    void OnCameraLiftChanged(float liftY);
    void ChangeSettingsIfNeeded(float aspect);
    // The first record at the smallest distance from aspect (a warning when another is as near); -1 for none.
    int FindSettingsFromAspect(float aspect) const;
    const CameraSettings* CurrentSettings() const;

    // Editor buttons: a record made from the camera for the nearest aspect; the lift in the log.
    void AddNewSettings();
    void PrintLift() const;

    static void Describe(FieldTable<CameraAspectController>& t);

private:
    Subscription aspectListener_;
    Subscription liftListener_;
};
