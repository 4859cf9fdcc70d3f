#pragma once

// One room of a game layer: a component on an object below the layer's room manager, whose named
// children carry the room's parts: "Borders" (its floor plan), "Covers" (with the RoomCoverController
// on the room's own object), "ColorBoxes" (tint boxes), "Cameras" (its virtual cameras) and its art
// ("Items", "Foreground", "Background", "Visuals"). It answers whether a point lies in the room,
// keeps the rooms joined to it by opened gates, runs the effects of entering and leaving (covers,
// cameras) and blends the heroine's tint from its colour boxes. A border is a direct child of
// "Borders"; it stands for a box centred on the child whose width and height are the child's world
// scale. Lives as long as its scene.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "space/camera/VirtualCamera.h"

#include <vector>

class AmbienceHandler;
class ColorBox;
class SoundArea;
class TimelineFadeTool;
class RoomCoverController;
class SaveDataRoom;
class Transform;

class RoomScript : public GameLayerObject {
public:
    Handle<VirtualCamera> zoomInCamera;
    Handle<VirtualCamera> zoomOutCamera;
    std::vector<Handle<RoomScript>> uncoverWithRoom;
    std::vector<Handle<RoomScript>> accesToRooms;
    Bounds outerBounds;

    // Builds the outer bounds (seeded by the room's own sprite, when it has one), starts with no
    // joined rooms and picks the zoom-in camera.
    void Awake() override;
    void InitWithGameLayer(::GameLayer* newGameLayer) override;

    // Grows outerBounds to enclose every border box; logs "Room doesn't have borders <name>"
    // without "Borders". The centre's z is 0.
    virtual void CalculateOuterBounds();
    // Outside the outer bounds: false; without "Borders": true after the error "Room has no
    // borders <name>"; otherwise whether a border box holds the point.
    virtual bool IsInRoom(Vector2 pos);
    const Bounds& OuterBounds() const { return outerBounds; }

    // Entering: the covers lift (with the rooms listed for the zoom state) and the room is revealed.
    void EnterRoom(float fadeDuration, float soundAreaFadeTime);
    // Leaving for newRoom: the covers fall by the cover rules.
    void LeaveRoom(float fadeTime, RoomScript* newRoom);
    void SetToMCRoomAfterIntro(float ambienceFadeInTime);
    // The camera controller takes the camera of the first camera area below the room (active and
    // enabled) whose collider holds her camera point, with the room's zoom-out camera; outside
    // every area the room's own pair.
    void UseRoomCamera();
    // zoomInCamera, when none is set: the only virtual camera below the room (with "Cameras"), the
    // first tagged "RoomCamera" among several, else the camera controller's default.
    void InitilizeZoomInCamera();
    void ChangeZoomInCamera(VirtualCamera* newCamera) { zoomInCamera = newCamera; }
    void ChangeZoomOutCamera(VirtualCamera* newCamera) { zoomOutCamera = newCamera; }
    // Every sound area below "SoundAreas" (switched on or off) starts / fades out over 0.2 s.
    void StartSoundAreas(float fadeTime);
    void ExitSoundAreas();
    // The ambience handler on "RoomAmbience", looked up until found.
    ::AmbienceHandler* AmbienceHandler();
    // Its object; none without an ambience.
    GameObject* GetAmbienceGameObject();
    // The ambience fades in, when its object is itself on.
    void PlayAmbience(float fadeInTime);
    // The old room's ambience fades out and this room's fades in, over the same time.
    void ChangeAmbience(GameObject* oldAmbience, float duration);
    // The ambience stops at once, when its object is itself on.
    void StopAmbience();

    bool HasAccessToRoom(const RoomScript* room) const;
    // Joins room to this one (once) and joins the zoom-out lists of every room reachable through
    // opened gates.
    void AddRoomAccess(RoomScript* room);

    // The cover controller on the room's object, looked up once.
    RoomCoverController* CoverController();
    bool HasCovers();
    bool IsCovered();
    void SetRoomToRevealed();
    bool IsRevealed();
    void ZoomInRoom(float fadeTime);
    void ZoomOutRoom(float fadeTime);
    void SetCoversOn();

    // The active colour boxes below "ColorBoxes", cached until UpdateColorBoxes.
    bool HasColorBoxes();
    bool IsInColorBox(Vector2 pos);
    // The colour of the first box holding pos; current when none does.
    Color ColorForPos(Vector2 pos, Color current);
    void UpdateColorBoxes() { colorBoxesNeedUpdate = true; }

    // The room's share of the layer-wide fades ("Items", covers, "Foreground", "Background", "Visuals").
    void FadeInGameLayer(float duration);
    void FadeOutGameLayer(float duration);
    void SetToFadedIn();
    void SetToFadedOut();

    // How many times the heroine entered the room.
    int timesEntered = 0;

    // The level save: the revealed flag of the cover controller and the zoom cameras by name and
    // path from their root object. Restoring onto a room without a cover controller skips the
    // revealed flag (logged) and still restores the cameras.
    void Save(SaveDataRoom& record);
    void Restore(const SaveDataRoom& record);
    // The names from the root object down to child, joined by "/"; "Child is null" is raised for none.
    static std::string FindPath(GameObject* child);
    // The camera a room should use: none for an empty name, the current one when it has that name
    // or when path has no "/" or leads to no camera, else the camera at path.
    static VirtualCamera* FindSavedCamera(VirtualCamera* currentCamera, const std::string& savedCameraName,
                                          const std::string& path);

    static void Describe(FieldTable<RoomScript>& t);

private:
    // The border boxes directly below "Borders"; false when the child is missing.
    bool BorderBoxes(std::vector<Bounds>& out) const;
    Transform* ActiveChild(const char* name);
    const std::vector<Handle<ColorBox>>& ColorBoxes();
    bool IsZoomedIn() const;

    const std::vector<Handle<SoundArea>>& SoundAreas();
    // The active timeline fade tools below "Timelines", looked up once.
    const std::vector<Handle<TimelineFadeTool>>& TimelineTools();

    std::vector<Handle<SoundArea>> _areas;
    bool hasLookedForSoundAreas = false;
    std::vector<Handle<TimelineFadeTool>> _timelineTools;
    bool hasLookedForTimelines = false;
    Handle<::AmbienceHandler> _ambienceHandler;
    std::vector<Handle<ColorBox>> _colorboxes;
    bool colorBoxesNeedUpdate = true;
    Handle<RoomCoverController> _coverController;
    bool ccIsNull = false;
};
