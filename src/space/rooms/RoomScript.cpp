/*
 * Holds what one room knows and does: where its area lies, what starts and stops as the heroine
 * enters or leaves, which cameras serve it and which rooms its opened gates lead to. Awake builds
 * the outer bounds and picks the zoom-in camera before the room is used. Child objects such as
 * "Borders", "SoundAreas" and "ColorBoxes" are found by name, and a missing one disables its part.
 * Covers are left to the RoomCoverController beside it, which receives the zoom state and the
 * other room. Camera choice and the revealed flag are written to the level save and read back.
 */
#include "space/rooms/RoomScript.h"

#include "core/fade/FadeTool.h"
#include "core/game/GameManager.h"
#include "core/game/GameSettings.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/shared/Shared.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "save/SaveDataRoomManager.h"
#include "space/camera/CameraArea.h"
#include "space/camera/CameraController.h"
#include "space/camera/VirtualCamera.h"
#include "space/rooms/AmbienceHandler.h"
#include "space/rooms/ColorBox.h"
#include "space/rooms/RoomCoverController.h"
#include "space/rooms/SoundArea.h"
#include "space/rooms/TimelineFadeTool.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(RoomScript);

namespace {

// A border is a unit square stretched by its scale, so position is the centre and world scale the
// size. A mirrored border has a negative scale, hence the absolute values: position (4, 2) with
// scale (-6, 3) covers x 1 to 7 and y 0.5 to 3.5.
Bounds BoxOf(const GameObject& border)
{
    const Vector3 s = border.transform().lossyScale();
    return Bounds(border.transform().position(), Vector3(std::fabs(s.x), std::fabs(s.y), 0.0f));
}

// Grows b to the smallest box around both. Spans 0 to 4 and 3 to 10 on one axis become 0 to 10,
// stored as centre 5 and size 10.
void Enclose(Bounds& b, const Bounds& other)
{
    const Vector3 lo(std::min(b.min().x, other.min().x), std::min(b.min().y, other.min().y),
                     std::min(b.min().z, other.min().z));
    const Vector3 hi(std::max(b.max().x, other.max().x), std::max(b.max().y, other.max().y),
                     std::max(b.max().z, other.max().z));
    b = Bounds((lo + hi) * 0.5f, hi - lo);
}

// Searches the scene on each call and keeps nothing, so the result follows the current engine. It
// is null when there is no engine or no controller.
CameraController* Cameras()
{
    Engine* engine = Engine::Current();
    return engine ? engine->FindFirst<CameraController>() : nullptr;
}

// Compares plain pointers, so a null room would match an empty handle in the list.
bool Holds(const std::vector<Handle<RoomScript>>& list, const RoomScript* room)
{
    return std::any_of(list.begin(), list.end(), [&](const Handle<RoomScript>& r) { return r.Get() == room; });
}

// Depth first through the opened gates; each room once.
void Reach(RoomScript* from, std::vector<RoomScript*>& out)
{
    for (const Handle<RoomScript>& h : from->accesToRooms) {
        RoomScript* r = h.Get();
        if (!r || std::find(out.begin(), out.end(), r) != out.end()) continue;
        // Added before the recursion, so rooms that link back to each other end the walk. The
        // starting room is not in out at first; a neighbour with a link back puts it there.
        out.push_back(r);
        Reach(r, out);
    }
}

} // namespace

// The sprite box must be in place before the borders are added, because CalculateOuterBounds
// extends what it finds.
void RoomScript::Awake()
{
    // A room drawn by a sprite of its own seeds its bounds with the sprite's scaled box.
    if (const auto* picture = GetComponent<SpriteRenderer>()) {
        const Vector3 s = transform().localScale();
        // A sprite of size 10 by 6 under scale (2, -1) gives a box of 20 by 6; the absolute values
        // keep a flipped sprite from producing a negative size.
        outerBounds = Bounds(transform().position(), Vector3(std::fabs(picture->size.x * s.x), std::fabs(picture->size.y * s.y), 0.0f));
    }
    CalculateOuterBounds();
    // Access starts empty and is filled through AddRoomAccess.
    accesToRooms.clear();
    InitilizeZoomInCamera();
}

void RoomScript::InitWithGameLayer(::GameLayer* newGameLayer) { gameLayer = newGameLayer; }

// Returns false when the child "Borders" is missing. A "Borders" without children returns true and
// adds no box.
bool RoomScript::BorderBoxes(std::vector<Bounds>& out) const
{
    GameObject* borders = gameObject()->FindChild("Borders");
    if (!borders) return false;
    for (int i = 0; i < borders->childCount(); ++i) out.push_back(BoxOf(*borders->GetChild(i)));
    return true;
}

// Joins the border boxes to the outer bounds, which IsInRoom uses as its quick first test.
// Repeated calls can enlarge the bounds but not shrink them.
void RoomScript::CalculateOuterBounds()
{
    std::vector<Bounds> boxes;
    if (!BorderBoxes(boxes)) {
        Console::LogError("", "Room doesn't have borders " + name());
    } else {
        for (const Bounds& box : boxes) {
            // Bounds of zero size count as not set, and the first border replaces them. Joining
            // them instead would stretch the room to the point where the empty box sits.
            if (outerBounds.extents.sqrMagnitude() < 1e-10f)
                outerBounds = box;
            else
                Enclose(outerBounds, box);
        }
    }
    // Borders may lie at different depths; the room test is flat, so the centre is put back on the
    // plane z 0.
    outerBounds.center.z = 0.0f;
}

// The outer box rejects far points cheaply, then the single borders decide, since a room need not
// be a rectangle. With borders 0 to 4 by 0 to 2 and 0 to 2 by 0 to 6, the point (3, 5) is inside
// the outer box of 4 by 6 but in neither border, so it is outside. Border boxes are read live, the
// outer box is as last calculated.
bool RoomScript::IsInRoom(Vector2 pos)
{
    if (!outerBounds.Contains2D(pos)) return false;
    GameObject* borders = gameObject()->FindChild("Borders");
    if (!borders) {
        Console::LogError("", "Room has no borders " + name());
        return true;
    }
    for (int i = 0; i < borders->childCount(); ++i)
        if (BoxOf(*borders->GetChild(i)).Contains2D(pos)) return true;
    return false;
}

bool RoomScript::IsZoomedIn() const
{
    CameraController* cameras = Cameras();
    // Without a camera controller the room counts as zoomed in, so the cover rules use the zoom-in
    // list.
    return cameras ? cameras->IsZoomedIn() : true;
}

// Starts sound areas and timelines and uncovers the room. Ambience and cameras are left to the
// caller, because the ambience needs to know the room left behind.
void RoomScript::EnterRoom(float fadeDuration, float soundAreaFadeTime)
{
    GameManager::BetaDebug("EnterRoom " + name());
    ++timesEntered;
    for (const Handle<SoundArea>& h : SoundAreas())
        if (SoundArea* area = h.Get(); area && area->gameObject()->activeInHierarchy()) area->StartSoundArea(soundAreaFadeTime);
    for (const Handle<TimelineFadeTool>& h : TimelineTools())
        if (TimelineFadeTool* tool = h.Get()) tool->FadeInOnRoomChange(fadeDuration);
    // Tests the controller and not HasCovers, so a room without cover images is still marked as
    // revealed and can still uncover its neighbours.
    if (RoomCoverController* covers = CoverController()) {
        covers->UncoverOnEnter(fadeDuration, IsZoomedIn());
        covers->SetRoomToRevealed();
    }
}

// The ambience keeps playing here; it is faded by ChangeAmbience of the next room. newRoom goes
// along so that the controller can spare the rooms that stay visible from there.
void RoomScript::LeaveRoom(float fadeTime, RoomScript* newRoom)
{
    ExitSoundAreas();
    for (const Handle<TimelineFadeTool>& h : TimelineTools())
        if (TimelineFadeTool* tool = h.Get()) tool->FadeOutOnRoomChange(fadeTime);
    if (HasCovers()) CoverController()->CoverOnExit(fadeTime, newRoom, IsZoomedIn());
}

// Does the work of EnterRoom and its callers in one call, since after the intro there is no
// previous room: ambience and cameras are included and no cross-fade is needed. The covers use the
// game's room fade time, not the ambience time passed in.
void RoomScript::SetToMCRoomAfterIntro(float ambienceFadeInTime)
{
    GameManager::BetaDebug("EnterRoomAfterIntro " + name());
    ++timesEntered;
    if (HasCovers()) {
        ::GameManager* gm = GameManager();
        const ::GameSettings* settings = gm ? gm->GameSettings() : nullptr;
        CoverController()->UncoverOnEnter(settings ? settings->roomFadeTime : Shared::roomFadeDuration, IsZoomedIn());
        CoverController()->SetRoomToRevealed();
    }
    PlayAmbience(ambienceFadeInTime);
    UseRoomCamera();
    StartSoundAreas(ambienceFadeInTime);
}

const std::vector<Handle<SoundArea>>& RoomScript::SoundAreas()
{
    // The flag is set even when nothing is found, so a room without sound areas is searched once.
    // Areas added later are not picked up. Inactive areas are included, which is why EnterRoom
    // checks for active ones itself.
    if (!hasLookedForSoundAreas) {
        hasLookedForSoundAreas = true;
        if (GameObject* areas = gameObject()->FindChild("SoundAreas"))
            for (SoundArea* area : areas->GetComponentsInChildren<SoundArea>(true)) _areas.emplace_back(area);
    }
    return _areas;
}

const std::vector<Handle<TimelineFadeTool>>& RoomScript::TimelineTools()
{
    if (!hasLookedForTimelines) {
        hasLookedForTimelines = true;
        if (GameObject* timelines = gameObject()->FindChild("Timelines"))
            for (TimelineFadeTool* tool : timelines->GetComponentsInChildren<TimelineFadeTool>(false)) _timelineTools.emplace_back(tool);
    }
    return _timelineTools;
}

void RoomScript::StartSoundAreas(float fadeTime)
{
    for (const Handle<SoundArea>& h : SoundAreas())
        if (SoundArea* area = h.Get()) area->StartSoundArea(fadeTime);
}

void RoomScript::ExitSoundAreas()
{
    // Uses a short fixed time of 0.2 instead of the room's fade time.
    for (const Handle<SoundArea>& h : SoundAreas())
        if (SoundArea* area = h.Get()) area->StopSoundArea(0.2f, false);
}

::AmbienceHandler* RoomScript::AmbienceHandler()
{
    // There is no flag for a failed search here, so a room without ambience is searched again on
    // each call, and an ambience added later is found.
    if (!_ambienceHandler)
        if (GameObject* ambience = gameObject()->FindChild("RoomAmbience")) _ambienceHandler = ambience->GetComponent<::AmbienceHandler>();
    return _ambienceHandler.Get();
}

GameObject* RoomScript::GetAmbienceGameObject()
{
    ::AmbienceHandler* ambience = AmbienceHandler();
    return ambience ? ambience->gameObject() : nullptr;
}

void RoomScript::PlayAmbience(float fadeInTime)
{
    ::AmbienceHandler* ambience = AmbienceHandler();
    if (ambience && ambience->gameObject()->activeSelf()) ambience->StartFadeIn(fadeInTime);
}

// The old ambience comes as an object and may be null. Both fades share one duration, so they
// overlap as a cross-fade; if this room has no ambience the old one still fades out.
void RoomScript::ChangeAmbience(GameObject* oldAmbience, float duration)
{
    if (::AmbienceHandler* old = oldAmbience ? oldAmbience->GetComponent<::AmbienceHandler>() : nullptr) old->StartFadeOut(duration);
    if (::AmbienceHandler* ambience = AmbienceHandler()) ambience->StartFadeIn(duration);
}

void RoomScript::StopAmbience()
{
    ::AmbienceHandler* ambience = AmbienceHandler();
    if (ambience && ambience->gameObject()->activeSelf()) ambience->StopAll();
}

// A camera area under her camera point replaces the zoom-in camera, and the first match wins. The
// zoom-out camera is the room's own in either case. Without a heroine or a matching area the
// room's pair is used.
void RoomScript::UseRoomCamera()
{
    CameraController* cameras = Cameras();
    if (!cameras) return;
    LevelContext* context = LevelContext::Current();
    if (IRoomHeroine* mc = context ? context->Heroine<IRoomHeroine>() : nullptr) {
        const Vector2 p = mc->CameraTargetPos().xy();
        for (Collider2D* collider : gameObject()->GetComponentsInChildren<Collider2D>(false)) {
            auto* area = collider->GetComponent<CameraArea>();
            // The search leaves out inactive objects, but a component can be disabled on an active
            // object, so collider and area are both checked. The overlap test comes last as the
            // costlier one.
            if (!area || !collider->enabled() || !area->enabled() || !collider->OverlapPoint(p)) continue;
            cameras->SwitchCameras(area->cameraForArea.Get(), zoomOutCamera.Get());
            return;
        }
    }
    cameras->SwitchCameras(zoomInCamera.Get(), zoomOutCamera.Get());
}

// A camera that is already set is kept. Otherwise a single camera in the room is taken whatever
// its tag, and among several the first tagged "RoomCamera". Three cameras without that tag leave
// the choice to the controller's default.
void RoomScript::InitilizeZoomInCamera()
{
    if (zoomInCamera) return;
    // "Cameras" just decides whether to look; the search itself covers the whole room, inactive
    // cameras included.
    if (gameObject()->FindChild("Cameras")) {
        std::vector<VirtualCamera*> found = gameObject()->GetComponentsInChildren<VirtualCamera>(true);
        if (found.size() == 1) {
            zoomInCamera = found.front();
        } else {
            for (VirtualCamera* camera : found)
                if (camera->gameObject()->CompareTag("RoomCamera")) {
                    zoomInCamera = camera;
                    break;
                }
        }
    }
    if (!zoomInCamera)
        if (CameraController* cameras = Cameras()) zoomInCamera = cameras->defaultZoomInCamera.Get();
}

bool RoomScript::HasAccessToRoom(const RoomScript* room) const { return Holds(accesToRooms, room); }

// Records the link from this room to the other and spreads the wider zoom-out view to the rooms
// now connected. Suppose B already reaches A, A links back to B, and C is added to B: B lists A
// and C, A lists B and C, and C lists B and A, provided their controllers use oldZoomOutControl.
void RoomScript::AddRoomAccess(RoomScript* room)
{
    if (!room) return;
    // Stored before the cover checks, so access counts even for a room without a controller.
    if (!HasAccessToRoom(room)) accesToRooms.emplace_back(room);
    RoomCoverController* own = CoverController();
    // A room already in the zoom-out list ends the work here, and nothing is spread to the others.
    if (!own || Holds(own->zoomOutUncoverList, room)) return;
    std::vector<RoomScript*> reach;
    Reach(this, reach);
    for (RoomScript* ri : reach) {
        if (own->oldZoomOutControl) own->AddZoomOutRoom(ri);
        RoomCoverController* other = ri->CoverController();
        if (!other || !other->oldZoomOutControl) continue;
        other->AddZoomOutRoom(this);
        // reach also contains the room whose list is being filled, and may contain this one again;
        // AddZoomOutRoom drops itself and duplicates.
        for (RoomScript* rj : reach) other->AddZoomOutRoom(rj);
    }
}

RoomCoverController* RoomScript::CoverController()
{
    // ccIsNull remembers a failed lookup so that rooms without a controller are not searched
    // again. A controller added after the first call is therefore not noticed.
    if (!_coverController && !ccIsNull) {
        _coverController = GetComponent<RoomCoverController>();
        ccIsNull = !_coverController;
    }
    return _coverController.Get();
}

// A controller alone is not enough; it must also have cover images. The leave and zoom methods
// rely on this check before they use CoverController without a null test.
bool RoomScript::HasCovers()
{
    RoomCoverController* covers = CoverController();
    return covers && covers->HasCovers();
}

bool RoomScript::IsCovered()
{
    RoomCoverController* covers = CoverController();
    return covers && covers->IsCovered();
}

void RoomScript::SetRoomToRevealed()
{
    if (RoomCoverController* covers = CoverController()) covers->SetRoomToRevealed();
}

// Without a controller the answer is false, and SetRoomToRevealed has no effect that could change
// it.
bool RoomScript::IsRevealed()
{
    RoomCoverController* covers = CoverController();
    return covers && covers->IsRevealed();
}

void RoomScript::ZoomInRoom(float fadeTime)
{
    if (HasCovers()) CoverController()->UncoverOnZoomIn(fadeTime);
}

void RoomScript::ZoomOutRoom(float fadeTime)
{
    if (HasCovers()) CoverController()->UncoverOnZoomOut(fadeTime);
}

void RoomScript::SetCoversOn()
{
    // The covers fade in, so the room itself is hidden.
    if (RoomCoverController* covers = CoverController()) covers->SetToFadedIn();
}

// The list is rebuilt on the first use after colorBoxesNeedUpdate is raised, and holds enabled
// boxes on active objects at that moment. Switching a box on or off later shows only after the
// next rebuild. The returned reference points to the member, so do not keep it across a rebuild.
const std::vector<Handle<ColorBox>>& RoomScript::ColorBoxes()
{
    if (!colorBoxesNeedUpdate) return _colorboxes;
    colorBoxesNeedUpdate = false;
    _colorboxes.clear();
    if (GameObject* parent = gameObject()->FindChild("ColorBoxes"))
        for (ColorBox* box : parent->GetComponentsInChildren<ColorBox>(false))
            if (box->enabled()) _colorboxes.emplace_back(box);
    return _colorboxes;
}

bool RoomScript::HasColorBoxes() { return !ColorBoxes().empty(); }

bool RoomScript::IsInColorBox(Vector2 pos)
{
    for (const Handle<ColorBox>& box : ColorBoxes())
        if (box && box->IsInArea(pos)) return true;
    return false;
}

// Where boxes overlap the first in the list decides the colour. Outside them the caller gets
// current back, so passing her present tint means no change.
Color RoomScript::ColorForPos(Vector2 pos, Color current)
{
    for (const Handle<ColorBox>& box : ColorBoxes())
        if (box && box->IsInArea(pos)) return box->ColorForPos(pos);
    return current;
}

// Gives null for a missing child as well as an inactive one, so the fades below need a single
// test.
Transform* RoomScript::ActiveChild(const char* childName)
{
    GameObject* child = gameObject()->FindChild(childName);
    return child && child->activeSelf() ? &child->transform() : nullptr;
}

// Inactive rooms are skipped as a whole. The covers go through their controller, while the fade
// tools under "Visuals" are started one by one, those on inactive children included.
void RoomScript::FadeInGameLayer(float d)
{
    if (!gameObject()->activeSelf()) return;
    if (Transform* items = ActiveChild("Items")) Shared::FadeInChildrenWithFadeToolKeepAlphaMaxMin(items, d);
    if (RoomCoverController* covers = CoverController()) covers->FadeInGameLayer(d);
    if (Transform* fore = ActiveChild("Foreground")) Shared::FadeInChildrenWithFadeToolKeepAlphaMaxMin(fore, d);
    if (GameObject* visuals = gameObject()->FindChild("Visuals"); visuals && visuals->activeSelf())
        for (FadeTool* tool : visuals->GetComponentsInChildren<FadeTool>(true)) tool->StartFadeIn(false, {}, d);
}

void RoomScript::FadeOutGameLayer(float d)
{
    if (!gameObject()->activeSelf()) return;
    if (Transform* items = ActiveChild("Items")) Shared::FadeOutChildrenWithFadeToolKeepAlphaMinMax(items, d);
    if (RoomCoverController* covers = CoverController()) covers->FadeOutGameLayer(d);
    if (Transform* fore = ActiveChild("Foreground")) Shared::FadeOutChildrenWithFadeToolKeepAlphaMinMax(fore, d);
    if (Transform* back = ActiveChild("Background")) Shared::FadeOutChildrenWithFadeTool(back, d, 0.0f, 1.0f);
    if (GameObject* visuals = gameObject()->FindChild("Visuals"); visuals && visuals->activeSelf())
        for (FadeTool* tool : visuals->GetComponentsInChildren<FadeTool>(true)) tool->StartFadeOut({}, d);
}

// Covers go to full alpha together with the rest, so the room ends up hidden behind them until
// something uncovers it, as entering the room does.
void RoomScript::SetToFadedIn()
{
    if (!gameObject()->activeSelf()) return;
    if (Transform* items = ActiveChild("Items")) Shared::MaxAlphaOnChildrenWithFadeTool(items);
    if (RoomCoverController* covers = CoverController()) covers->SetToFadedIn();
    if (Transform* fore = ActiveChild("Foreground")) Shared::MaxAlphaOnChildrenWithFadeTool(fore);
    if (GameObject* visuals = gameObject()->FindChild("Visuals"); visuals && visuals->activeSelf())
        for (FadeTool* tool : visuals->GetComponentsInChildren<FadeTool>(true)) tool->SetToMaxAlpha();
}

void RoomScript::SetToFadedOut()
{
    if (!gameObject()->activeSelf()) return;
    if (Transform* items = ActiveChild("Items")) Shared::MinAlphaOnChildrenWithFadeTool(items);
    if (RoomCoverController* covers = CoverController()) covers->SetToFadedOut();
    if (Transform* fore = ActiveChild("Foreground")) Shared::MinAlphaOnChildrenWithFadeTool(fore);
    if (GameObject* visuals = gameObject()->FindChild("Visuals"); visuals && visuals->activeSelf())
        for (FadeTool* tool : visuals->GetComponentsInChildren<FadeTool>(true)) tool->SetToMinAlpha();
}

void RoomScript::Describe(FieldTable<RoomScript>& t)
{
    t.Field("zoomInCamera", &RoomScript::zoomInCamera);
    t.Field("zoomOutCamera", &RoomScript::zoomOutCamera);
    // A zoomInCamera filled from content before Awake takes precedence, because
    // InitilizeZoomInCamera keeps a camera that is set.
    t.Field("uncoverWithRoom", &RoomScript::uncoverWithRoom);
}

// Builds the path from the scene root down, such as "Level/Rooms/Hall/Cam". FindSavedCamera takes
// it apart again at the first slash, so the format must stay the same on both sides.
std::string RoomScript::FindPath(GameObject* child)
{
    if (!child) throw GameError("Child is null");
    std::string path = child->name();
    for (GameObject* up = child->parent(); up; up = up->parent()) path = up->name() + "/" + path;
    return path;
}

// An empty saved name means the room had no camera, so the result is null. Failures further on,
// such as a path without a slash or an object that is gone, fall back to currentCamera, so a stale
// save does not take the room's camera away.
VirtualCamera* RoomScript::FindSavedCamera(VirtualCamera* currentCamera, const std::string& savedCameraName,
                                           const std::string& path)
{
    if (savedCameraName.empty()) return nullptr;
    if (currentCamera && currentCamera->gameObject()->name() == savedCameraName) return currentCamera;
    const std::size_t cut = path.find('/');
    if (cut == std::string::npos) return currentCamera;
    Engine* engine = Engine::Current();
    // For "Level/Rooms/Hall/Cam" the root "Level" is looked up by name and "Rooms/Hall/Cam" is
    // then searched below it.
    GameObject* root = engine ? engine->FindFirst<GameObject>(ObjectQuery{.name = std::string_view(path).substr(0, cut)}) : nullptr;
    GameObject* found = root ? root->Find(std::string_view(path).substr(cut + 1)) : nullptr;
    VirtualCamera* camera = found ? found->GetComponent<VirtualCamera>() : nullptr;
    return camera ? camera : currentCamera;
}

void RoomScript::Save(SaveDataRoom& record)
{
    record.name = gameObject()->name();
    // Without a controller the flag in the record keeps the value it came with.
    if (RoomCoverController* covers = CoverController()) record.isReavealed = covers->IsRevealed();
    auto camera = [](VirtualCamera* cam, std::string& name, std::string& path) {
        if (!cam) {
            // The empty name alone marks a missing camera; Restore acts on the name, so the path
            // can stay as it is.
            name.clear();
            return;
        }
        name = cam->gameObject()->name();
        path = FindPath(cam->gameObject());
    };
    camera(zoomInCamera.Get(), record.cameraZoomInSaveName, record.cameraZoomInPathFromRoot);
    camera(zoomOutCamera.Get(), record.cameraZoomOutSaveName, record.cameraZoomOutPathRoot);
}

void RoomScript::Restore(const SaveDataRoom& record)
{
    if (RoomCoverController* covers = CoverController()) covers->SetIsRevealed(record.isReavealed);
    else Console::LogWarning("Save", "Room " + gameObject()->name() + " has no cover controller; its revealed flag is skipped");
    // Picks the room's usual camera first, so that FindSavedCamera has something to fall back on
    // if the saved one cannot be found.
    if (!zoomInCamera && !record.cameraZoomInSaveName.empty()) InitilizeZoomInCamera();
    // A matching name skips the search. If the room has a camera but the saved name is empty, the
    // names differ and the camera is cleared.
    if (!zoomInCamera || zoomInCamera->gameObject()->name() != record.cameraZoomInSaveName)
        zoomInCamera = FindSavedCamera(zoomInCamera.Get(), record.cameraZoomInSaveName, record.cameraZoomInPathFromRoot);
    // The same rule without a default: if the room has no zoom-out camera and the saved one is not
    // found, it stays empty. With no camera on either side nothing is searched.
    if ((!zoomOutCamera && !record.cameraZoomOutSaveName.empty()) ||
        (zoomOutCamera && zoomOutCamera->gameObject()->name() != record.cameraZoomOutSaveName))
        zoomOutCamera = FindSavedCamera(zoomOutCamera.Get(), record.cameraZoomOutSaveName, record.cameraZoomOutPathRoot);
}
