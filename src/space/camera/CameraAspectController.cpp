/*
 * Keeps a virtual camera's size, position and confining shape suited to the screen. Awake hooks
 * the object up to the main camera's controller, Start copies the lift and applies a first record,
 * and later aspect reports go through ChangeSettingsIfNeeded, which searches the list and writes
 * the winner to the camera. Lift reports move the camera by the difference alone. Records hold
 * positions without lift, so currentLiftY has to match the lift already built into the camera's
 * position when a difference is worked out.
 */
#include "space/camera/CameraAspectController.h"

#include "platform/camera/CameraConfiner.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "space/camera/CameraController.h"
#include "space/camera/VirtualCamera.h"

#include <cmath>
#include <limits>
#include <sstream>

HUSH_REGISTER_COMPONENT(CameraAspectController);
HUSH_REGISTER_ENUM(CameraSettings::AspectRatio, {{"R_4_3", CameraSettings::AspectRatio::R_4_3},
                                                 {"R_16_9", CameraSettings::AspectRatio::R_16_9},
                                                 {"R_19_9", CameraSettings::AspectRatio::R_19_9}});

// Indexed by the number behind CameraSettings::AspectRatio, so the order here and in the enum must
// stay the same: entry 1 is 16/9 because R_16_9 is 1.
const std::array<float, 3> CameraAspectController::validAspectRatios = {4.0f / 3.0f, 16.0f / 9.0f, 19.0f / 9.0f};

namespace {

std::string Number(float v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

// Gives 0 when there is no engine or the height is not positive. That equals the starting value of
// currentAspect, so ChangeSettingsIfNeeded ignores it while nothing has been applied.
float ScreenAspect()
{
    Engine* engine = Engine::Current();
    if (!engine || engine->screen().height() <= 0) return 0.0f;
    return static_cast<float>(engine->screen().width()) / static_cast<float>(engine->screen().height());
}

} // namespace

CameraSettings::CameraSettings(AspectRatio a, VirtualCamera* vCam, float yLift) : aspect(a), vCamera(vCam)
{
    if (!vCam) return;
    orthoSize = vCam->orthographicSize;
    const Vector3 p = vCam->transform().position();
    // The lift had lowered the camera by orthoSize * yLift, so adding it back gives the height
    // without lift. With size 5, lift 0.2 and the camera at y 2 the record keeps 3, and
    // AddToVCamera at the same lift gives 3 - 1 = 2 again.
    position = Vector2(p.x, p.y + orthoSize * yLift);
    if (const CameraConfiner* c = vCam->Confiner()) confiner = c->boundingShape;
}

void CameraSettings::AddToVCamera(float liftY) const
{
    VirtualCamera* camera = vCamera.Get();
    if (!camera) return;
    camera->orthographicSize = orthoSize;
    Transform& t = camera->transform();
    const Vector3 target(position.x, position.y - orthoSize * liftY, t.position().z);
    if (!(target == t.position())) t.SetPosition(target);
    CameraConfiner* c = camera->Confiner();
    // A record without a shape leaves the confiner's present shape in place.
    if (c && confiner) c->boundingShape = confiner;
}

void CameraSettings::UpdateLift(float oldLift, float newLift) const
{
    VirtualCamera* camera = vCamera.Get();
    if (!camera) return;
    // Old minus new, because more lift means a lower camera: from 0 to 0.2 at size 5 the move is
    // -1. It is relative, so any other offset the camera has stays.
    const float m = (oldLift - newLift) * orthoSize;
    if (m != 0.0f) camera->transform().SetPosition(camera->transform().position() + Vector3(0.0f, m, 0.0f));
    Console::Log("Camera", "UpdateLift " + camera->name() + " newLift " + Number(orthoSize * newLift) + " old " +
                               Number(orthoSize * oldLift));
}

float CameraSettings::AspectAsFloat() const { return CameraAspectController::AspectRatioToFloat(aspect); }

bool CameraSettings::ConfinerExist() const
{
    const VirtualCamera* camera = vCamera.Get();
    return camera && camera->Confiner();
}

std::string CameraSettings::ToString() const
{
    return "CameraSettings AspectRatio " + EnumToString(aspect) + " orthoSize " + Number(orthoSize) + " position (" +
           Number(position.x) + ", " + Number(position.y) + ")";
}

void CameraSettings::Describe(FieldTable<CameraSettings>& t)
{
    t.Field("aspect", &CameraSettings::aspect);
    t.Field("orthoSize", &CameraSettings::orthoSize, ContentRanges::kWorldSizeAboveZero);
    t.Field("position", &CameraSettings::position);
    t.Field("confiner", &CameraSettings::confiner);
    t.Field("vCamera", &CameraSettings::vCamera);
    t.Validate([](const CameraSettings& s, ContentReport& report) {
        if (s.aspect == CameraSettings::AspectRatio::NumberOfAspects) report.Error("aspect", "is not an aspect ratio");
    });
}

CameraSettings::AspectRatio CameraAspectController::FindClosestAspectRatio(float aspect)
{
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < validAspectRatios.size(); ++i) {
        const float d = std::fabs(aspect - validAspectRatios[i]);
        // The strict comparison lets the earlier entry win a tie. An aspect of 2.0 is about 0.22
        // from 16/9 and 0.11 from 19/9, so it gives R_19_9.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return static_cast<CameraSettings::AspectRatio>(best);
}

float CameraAspectController::AspectRatioToFloat(CameraSettings::AspectRatio ratio)
{
    const int i = static_cast<int>(ratio);
    // NumberOfAspects and other values outside the table give 0 instead of reading past its end.
    return i >= 0 && i < static_cast<int>(validAspectRatios.size()) ? validAspectRatios[static_cast<std::size_t>(i)] : 0.0f;
}

void CameraAspectController::Awake()
{
    if (settingsForAspects.empty()) return;
    CameraController* controller = CameraController::OnMainCamera();
    if (!controller) return;
    aspectListener_ = controller->onCameraAspectChanged.Subscribe([this](float aspect) { CameraAspectChanged(aspect); });
    liftListener_ = controller->onCameraLiftChanged.Subscribe([this](float lift) { OnCameraLiftChanged(lift); });
}

void CameraAspectController::Start()
{
    if (settingsForAspects.empty()) return;
    // The lift must be read before the record is applied, since AddToVCamera lowers the camera by
    // currentLiftY.
    if (CameraController* controller = CameraController::OnMainCamera()) currentLiftY = controller->tempLiftY;
    ChangeSettingsIfNeeded(ScreenAspect());
}

const CameraSettings* CameraAspectController::CurrentSettings() const
{
    return currentSettings >= 0 && currentSettings < static_cast<int>(settingsForAspects.size())
               ? &settingsForAspects[static_cast<std::size_t>(currentSettings)]
               : nullptr;
}

void CameraAspectController::ChangeSettingsIfNeeded(float aspect)
{
    if (aspect == currentAspect) return;
    const int s = FindSettingsFromAspect(aspect);
    // Remembered even when no record is found or the same one wins, so a repeated report starts no
    // new search. A camera already on the nearest record is left where it is.
    currentAspect = aspect;
    if (s < 0 || s == currentSettings) return;
    currentSettings = s;
    settingsForAspects[static_cast<std::size_t>(s)].AddToVCamera(currentLiftY);
}

int CameraAspectController::FindSettingsFromAspect(float aspect) const
{
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < settingsForAspects.size(); ++i) {
        const float d = std::fabs(aspect - settingsForAspects[i].AspectAsFloat());
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        } else if (d == bestDistance) {
            // Reached when a later record is exactly as near as the best so far, for instance a
            // second one for 16:9; the earlier one stays chosen.
            Console::LogWarning("", "Camera has more settings for a  ratio " + name());
        }
    }
    return best;
}

void CameraAspectController::OnCameraLiftChanged(float liftY)
{
    if (liftY == currentLiftY) return;
    const CameraSettings* s = CurrentSettings();
    if (!s) return;
    // UpdateLift needs the old lift, so currentLiftY is overwritten only afterwards.
    s->UpdateLift(currentLiftY, liftY);
    currentLiftY = liftY;
}

void CameraAspectController::AddNewSettings()
{
    const CameraSettings::AspectRatio a = FindClosestAspectRatio(ScreenAspect());
    Console::Log("", "Reset aspectRatio " + EnumToString(a));
    settingsForAspects.emplace_back(a, GetComponent<VirtualCamera>(), currentLiftY);
    // The new record was taken from the camera as it stands, so it becomes current without being
    // applied.
    currentSettings = static_cast<int>(settingsForAspects.size()) - 1;
}

void CameraAspectController::PrintLift() const
{
    const CameraSettings* s = CurrentSettings();
    if (!s) {
        Console::Log("", name() + " currentSettings is null");
        return;
    }
    Console::Log("", name() + " CurrentLift o=1 " + Number(currentLiftY) + " ortho " + Number(s->orthoSize) +
                         " orthoSize * currentLiftY " + Number(s->orthoSize * currentLiftY));
}

void CameraAspectController::Describe(FieldTable<CameraAspectController>& t)
{
    t.Field("settingsForAspects", &CameraAspectController::settingsForAspects);
}
