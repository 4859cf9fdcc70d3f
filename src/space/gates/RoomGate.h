#pragma once

// A gate between two rooms of one game layer: a side door between neighbouring rooms
// (HorizontalGate) or a passage between rooms above each other (VerticalGate). A closed gate
// separates its rooms; opening it gives each room access to the other, can hand them new zoomed-in
// cameras and, for a side door, removes the floor edges under the doorway and joins the floors on
// both sides into one walkable span. While the heroine stands on an open gate's tiles, the gate
// manager has the room manager switch her room once she has left the old one. A side door also
// offers a touch area ("TouchArea": a box centred on that child, sized by its world scale): a tap
// in it sends her through the door to the entry point on the far side. Its cover children hide the
// doorway while both rooms are covered. A gate that lacks one of its rooms is reported at start and
// stays inert. Lives with its object under the gate manager's "RoomGates".

#include "core/layer/GameLayerObject.h"
#include "core/layer/GameLayerSeams.h"
#include "core/shared/IActionRoomGate.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "space/gates/LayerGateManager.h"

#include <vector>

class FadeTool;
class RoomManager;
class RoomScript;
class TileMapGuide;
class Transform;
class VirtualCamera;

class RoomGate : public GameLayerObject, public IRoomGateTouch, public ILayerSwitchable, public IActionRoomGate {
public:
    Handle<RoomScript> roomLeft;
    Handle<RoomScript> roomRight;
    float ambienceFadeTime = 2.0f;
    bool isOpen = false;
    bool fadeCoverManually = false;
    Handle<VirtualCamera> openCamInRoom1;
    Handle<VirtualCamera> openCamInRoom2;
    std::vector<int> roomGateTileIndexes;

    // Reports a missing room (the gate then stays inert); a gate set open opens.
    void Start() override;
    // Joins the rooms both ways, hands over the opening cameras, refreshes her neighbourhood.
    // Scene actions open gates through it.
    void OpenGate(bool isMCInRooms) override;
    bool IsOpen() const override { return isOpen && !inert_; }
    bool IsSideDoor() const override { return false; }
    bool IsPointInsideTouchArea(Vector2) const override { return false; }
    Vector2 GetEnterPointToNextRoom() const override { return {}; }
    bool IsInert() const { return inert_; }
    bool HasRoom(const RoomScript* room) const;
    RoomScript* OtherRoom(const RoomScript* room) const;
    bool IsInArea(int index) const;
    // The room manager switches her to the other room once her camera point has left hers.
    void UpdateInRoomGateArea();
    // The tiles of the child "Trigger"'s trigger area; empty without one.
    std::vector<int> TriggerTiles() const;

    // ILayerSwitchable: a gate switched on again while open opens again.
    bool BeforeSwitchedOff(GameObject&, bool&) override { return false; }
    void AfterSwitchedOn(GameObject& switched, bool& heroineRoomTouched) override;

    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("roomLeft", &D::roomLeft);
        t.Field("roomRight", &D::roomRight);
        t.Field("ambienceFadeTime", &D::ambienceFadeTime, ContentRanges::kSeconds);
        t.Field("isOpen", &D::isOpen);
        t.Field("fadeCoverManually", &D::fadeCoverManually);
        t.Field("openCamInRoom1", &D::openCamInRoom1);
        t.Field("openCamInRoom2", &D::openCamInRoom2);
        t.Method("OpenGate", &D::OpenGateFromContent);
        t.Validate([](const D& gate, ContentReport& report) {
            if (gate.roomLeft && gate.roomLeft.Get() == gate.roomRight.Get())
                report.Error("roomRight", "is roomLeft again: a gate joins two different rooms");
        });
    }
    // OpenGate(false), bindable from content (scene actions' events).
    void OpenGateFromContent() { OpenGate(false); }

protected:
    RoomManager* Rooms() const;
    TileMapGuide* Guide() const;
    bool inert_ = false;
    mutable Handle<RoomManager> rooms_;
    // The game settings' room fade time, read once (the settings stay for the run).
    float roomFadeTime_ = -1.0f;
};

class HorizontalGate : public RoomGate {
public:
    Handle<GameObject> room1EnterPoint;
    Handle<GameObject> room2EnterPoint;
    Handle<GameObject> directionSelector;
    float doNotTurnMargin = 0.8f;
    Handle<GameObject> touchArea;
    Vector2 enterPositionLeft;
    Vector2 enterPositionRight;
    // An entry point is set by a flag, not by its value: (0, 0) is a place like any other.
    bool hasEnterPositionLeft = false;
    bool hasEnterPositionRight = false;

    // The touch area follows isOpen.
    void Awake() override;
    // Computes the entry points, then opens when set open.
    void Start() override;
    // The side-door opening (the floor under the doorway joins), the base opening, the touch area on.
    void OpenGate(bool isMCInRooms) override;
    bool IsSideDoor() const override { return true; }
    bool IsPointInsideTouchArea(Vector2 touchPoint) const override;
    // Where a tap on the door sends her: by the selector's side (her gaze within the margin), else
    // by the older rule of her position and room.
    Vector2 GetEnterPointToNextRoom() const override;
    Vector2 GetEnterPointToNextRoomOld() const;
    bool IsBetweenStopPoints(float xPosition) const;
    // The door cover fades out while a room shows, in when both are covered; the cover children
    // follow roomLeft.
    void UpdateCovers(float fadeInTime, float fadeOutTime);
    void SetIsOpenToFalse() { isOpen = false; }
    void SetRoomSelectPoint(GameObject* go) { directionSelector = go; }
    // The entry points from the authored points, else one tile outside the trigger on each side.
    void ComputeEnterPoints();
    float HalfDoNotTurn() const { return doNotTurnMargin * 0.5f; }
    // The child "Cover" as a group of covers; none when missing or a single sprite.
    Transform* CoverParent();
    FadeTool* DoorCoverFader();
    // touchArea, else the child "TouchArea"; none without one.
    GameObject* TouchArea() const;

    static void Describe(FieldTable<HorizontalGate>& t);

private:
    void OpenFloorUnderDoor();
    Handle<FadeTool> doorCover;
};

class VerticalGate : public RoomGate {
public:
    // The base opening, then the trigger's tiles become the watched ones.
    void OpenGate(bool isMCInRooms) override;

    static void Describe(FieldTable<VerticalGate>& t);
};
