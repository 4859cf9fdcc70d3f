/*
 * Joins two rooms through a gate: opening it gives each room access to the other, switches the
 * rooms' zoom cameras and has the heroine refresh her directions. A horizontal gate also works out
 * an entry point on each side at start, joins the floor tiles below the doorway, turns on its
 * touch area and fades its covers. A vertical gate only takes its trigger tiles. A gate with a
 * room missing is marked inert at start, and opening and area updates then return early. The
 * trigger tiles taken on opening are what the gate manager compares with the heroine's tile.
 */
#include "space/gates/RoomGate.h"

#include "core/fade/FadeTool.h"
#include "core/game/LogText.h"
#include "core/game/GameManager.h"
#include "core/game/GameSettings.h"
#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/camera/VirtualCamera.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(HorizontalGate);
HUSH_REGISTER_COMPONENT(VerticalGate);

namespace {

IRoomHeroine* Heroine()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Heroine<IRoomHeroine>() : nullptr;
}

ILayerHeroine* LayerHeroine()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Heroine<ILayerHeroine>() : nullptr;
}

// Makes a flat box around an object from its world position and scale. A mirrored object has a
// negative scale, so fabs is needed: a scale of (-2, 3) is passed as (2, 3).
Bounds BoxOf(const GameObject& o)
{
    const Vector3 s = o.transform().lossyScale();
    Vector3 c = o.transform().position();
    c.z = 0.0f;
    return Bounds(c, Vector3(std::fabs(s.x), std::fabs(s.y), 0.0f));
}

Vector2 PositionOf(const GameObject& o) { return o.transform().position().xy(); }

} // namespace

// --- RoomGate ---------------------------------------------------------------------------------

void RoomGate::Start()
{
    if (!roomLeft || !roomRight) {
        Debug::LogError("RoomGate " + name() + " needs a left and a right room; it stays closed");
        // OpenGate and UpdateInRoomGateArea test this flag, so a later call to either has no
        // effect on the gate.
        inert_ = true;
        return;
    }
    // The flag may come from content or from a restored save; an open gate still has to run
    // OpenGate to link its rooms.
    if (!isOpen) return;
    RoomManager* rooms = Rooms();
    const bool inRooms = rooms && (rooms->IsMCInRoom(roomRight.Get(), true) || rooms->IsMCInRoom(roomLeft.Get(), true));
    OpenGate(inRooms);
}

RoomManager* RoomGate::Rooms() const
{
    // Kept in a handle after the first hit. The const_cast below is there because GameLayer() is
    // not a const method.
    if (rooms_) return rooms_.Get();
    ::GameLayer* layer = const_cast<RoomGate*>(this)->GameLayer();
    GameObject* roomsObject = layer ? layer->RoomsObject() : nullptr;
    rooms_ = roomsObject ? roomsObject->GetComponent<RoomManager>() : nullptr;
    return rooms_.Get();
}

TileMapGuide* RoomGate::Guide() const
{
    ::GameLayer* layer = const_cast<RoomGate*>(this)->GameLayer();
    return layer ? layer->TileMapGuide<TileMapGuide>() : nullptr;
}

void RoomGate::OpenGate(bool /*isMCInRooms*/)
{
    if (inert_) return;
    if (roomLeft && roomRight) {
        // Access is stored per room, so it has to be added in both directions.
        roomLeft->AddRoomAccess(roomRight.Get());
        roomRight->AddRoomAccess(roomLeft.Get());
    }
    // Each camera is optional; a room without one here keeps its present zoom camera.
    if (openCamInRoom1 && roomLeft) roomLeft->ChangeZoomInCamera(openCamInRoom1.Get());
    if (openCamInRoom2 && roomRight) roomRight->ChangeZoomInCamera(openCamInRoom2.Get());
    // Comes after the rooms are linked, so that her directions are worked out with the new access
    // in place.
    if (IRoomHeroine* mc = Heroine()) mc->ForceUpdateDirectionsAndOutlines();
    isOpen = true;
}

bool RoomGate::HasRoom(const RoomScript* room) const
{
    return room && (room == roomLeft.Get() || room == roomRight.Get());
}

RoomScript* RoomGate::OtherRoom(const RoomScript* room) const
{
    if (!room) return nullptr;
    if (room == roomLeft.Get()) return roomRight.Get();
    if (room == roomRight.Get()) return roomLeft.Get();
    // A room this gate does not join has no other side.
    return nullptr;
}

bool RoomGate::IsInArea(int index) const
{
    return std::find(roomGateTileIndexes.begin(), roomGateTileIndexes.end(), index) != roomGateTileIndexes.end();
}

void RoomGate::UpdateInRoomGateArea()
{
    RoomManager* rooms = Rooms();
    if (!rooms || inert_) return;
    // A negative value means the time has not been read yet. It is taken once, from the settings
    // or else the shared default, and later changes to the settings are not picked up.
    if (roomFadeTime_ < 0.0f) {
        ::GameManager* gm = GameManager();
        const ::GameSettings* settings = gm ? gm->GameSettings() : nullptr;
        roomFadeTime_ = settings ? settings->roomFadeTime : Shared::roomFadeDuration;
    }
    rooms->RoomGateUpdate(roomRight.Get(), roomLeft.Get(), roomFadeTime_, ambienceFadeTime);
}

std::vector<int> RoomGate::TriggerTiles() const
{
    // Looks the trigger up on each call; without the child or its tile area the result is an empty
    // list, which callers treat as no area.
    GameObject* trigger = gameObject()->FindChild("Trigger");
    ILayerTileArea* area = trigger ? trigger->GetComponent<ILayerTileArea>() : nullptr;
    return area ? area->TriggerIndexes() : std::vector<int>();
}

void RoomGate::AfterSwitchedOn(GameObject& switched, bool& /*heroineRoomTouched*/)
{
    // Only the gate's own object counts, not a parent or child that was switched on. An open gate
    // then runs its opening steps again.
    if (&switched == gameObject() && isOpen) OpenGate(false);
}

// --- HorizontalGate ---------------------------------------------------------------------------

void HorizontalGate::Describe(FieldTable<HorizontalGate>& t)
{
    RoomGate::Describe(t);
    t.Field("room1EnterPoint", &HorizontalGate::room1EnterPoint);
    t.Field("room2EnterPoint", &HorizontalGate::room2EnterPoint);
    t.Field("directionSelector", &HorizontalGate::directionSelector);
    t.Field("doNotTurnMargin", &HorizontalGate::doNotTurnMargin);
    t.Field("touchArea", &HorizontalGate::touchArea);
    t.Method("SetIsOpenToFalse", &HorizontalGate::SetIsOpenToFalse);
}

GameObject* HorizontalGate::TouchArea() const
{
    // The object set in content wins; otherwise the child is searched for by name on each call.
    if (touchArea) return touchArea.Get();
    return gameObject()->FindChild("TouchArea");
}

void HorizontalGate::Awake()
{
    // IsPointInsideTouchArea needs an active area, so a closed gate takes no taps until OpenGate
    // switches the area on.
    if (GameObject* area = TouchArea()) area->SetActive(isOpen);
}

void HorizontalGate::Start()
{
    // ComputeEnterPoints uses both rooms without testing them, so a gate lacking one goes straight
    // to the base, which logs the error and marks it inert.
    if (!roomLeft || !roomRight) {
        RoomGate::Start();
        return;
    }
    // Done before the base start, which may open the gate at once.
    ComputeEnterPoints();
    RoomGate::Start();
}

// Settles where she goes on each side of the door. Points set in content are used where they lie
// in the right room; a side still unset is derived from the first and last trigger tiles.
void HorizontalGate::ComputeEnterPoints()
{
    RoomScript* left = roomLeft.Get();
    RoomScript* right = roomRight.Get();
    // Only warns; the rooms are not exchanged, and the steps below go by the rooms as they are
    // set.
    if (left->OuterBounds().center.x > right->OuterBounds().center.x)
        Debug::LogWarning("RoomGate " + name() + " left and right room need to be swopped");

    // From the authored points.
    const GameObject* p1 = room1EnterPoint.Get();
    const GameObject* p2 = room2EnterPoint.Get();
    const GameObject* candidate = nullptr;
    // The numbers 1 and 2 do not tell the side: whichever point lies in the left room becomes the
    // left one, and the other is then tried for the right.
    if (p1 && left->IsInRoom(PositionOf(*p1))) {
        enterPositionLeft = PositionOf(*p1);
        hasEnterPositionLeft = true;
        candidate = p2;
    } else if (p2 && left->IsInRoom(PositionOf(*p2))) {
        enterPositionLeft = PositionOf(*p2);
        hasEnterPositionLeft = true;
        candidate = p1;
    }
    if (candidate && right->IsInRoom(PositionOf(*candidate))) {
        enterPositionRight = PositionOf(*candidate);
        hasEnterPositionRight = true;
    } else {
        // Reached when the other point is missing or outside the right room, or when neither point
        // was in the left one; either point will then do for the right side.
        for (const GameObject* p : {p1, p2})
            if (p && right->IsInRoom(PositionOf(*p))) {
                enterPositionRight = PositionOf(*p);
                hasEnterPositionRight = true;
                break;
            }
    }

    const std::vector<int> tiles = TriggerTiles();
    TileMapGuide* guide = Guide();
    // Without trigger tiles there is nothing to fall back on: an unset side stays unset and a tap
    // on the door gives her no goal on that side.
    if (tiles.empty() || !guide) return;
    const Vector3 first = guide->getTilePositionAtIndex(tiles.front(), 0.0f);
    const Vector3 last = guide->getTilePositionAtIndex(tiles.back(), 0.0f);
    if (TouchArea()) {
        const float floorY = first.y - Shared::halfTileSize;
        // Only a warning: the point is kept. floorY is the lower edge of the first trigger tile,
        // half a tile below its centre.
        if ((hasEnterPositionLeft && enterPositionLeft.y < floorY) || (hasEnterPositionRight && enterPositionRight.y < floorY))
            Debug::LogWarning("An entrypoint is below the ground. Are you sure that is what you want? " + name());
    }
    if (hasEnterPositionLeft && hasEnterPositionRight) return;
    // a and b are the outer edges of the trigger's first and last tiles, so the list's order
    // decides which end is which. With half a tile as 0.5 and tile centres from x 5 to 6, a is at
    // 4.5 and b at 6.5.
    const Vector2 a(first.x - Shared::halfTileSize, first.y);
    const Vector2 b(last.x + Shared::halfTileSize, last.y);
    if (left->IsInRoom(a) && right->IsInRoom(b)) {
        // One more half tile leads to the centre of the tile beyond the trigger: 4.5 becomes 4 on
        // the left and 6.5 becomes 7 on the right. A side already set from content is left alone.
        if (!hasEnterPositionLeft) enterPositionLeft = Vector2(a.x - Shared::halfTileSize, a.y);
        if (!hasEnterPositionRight) enterPositionRight = Vector2(b.x + Shared::halfTileSize, b.y);
    } else {
        if (!hasEnterPositionLeft) enterPositionLeft = Vector2(b.x - Shared::halfTileSize, b.y);
        if (!hasEnterPositionRight) enterPositionRight = Vector2(a.x + Shared::halfTileSize, a.y);
    }
    hasEnterPositionLeft = hasEnterPositionRight = true;
}

// Makes the floor below the doorway walkable from room to room, by removing the edges between
// neighbouring floor tiles and connecting them in the tile map. It also refreshes the gate's tile
// list, which stays as it was when the map or the trigger is missing.
void HorizontalGate::OpenFloorUnderDoor()
{
    TileMapGuide* guide = Guide();
    ::TileMap* map = guide ? guide->TileMap() : nullptr;
    if (!map) return;
    GameObject* trigger = gameObject()->FindChild("Trigger");
    if (!trigger || !trigger->GetComponent<ILayerTileArea>()) return;
    roomGateTileIndexes = TriggerTiles();
    std::vector<TileScript*> floor;
    for (int index : roomGateTileIndexes) {
        TileScript* below = guide->GetTileAtIndex(index, Vector2(0.0f, -1.0f));
        // Keeps only solid tiles that have an edge; air and tiles without an edge need no joining.
        if (!below || below->type == TileScript::TileType::air || below->edgeSide == TileScript::EdgeSide::None) continue;
        floor.push_back(below);
    }
    // Runs after all floor tiles are collected, because removing edges in the same pass could
    // change which tiles the filter above accepts.
    for (TileScript* t : floor) {
        TileScript* r = guide->GetTileAtIndex(t->tileIndex + 1);
        TileScript* l = guide->GetTileAtIndex(t->tileIndex - 1);
        // Both sides of the seam must lose their edge. For tile 20 this joins 20 with 21, and the
        // block below joins 19 with 20; the left tile is passed first in both. A neighbour she
        // cannot stand on keeps the edge in place.
        if (t->HasRightEdge() && r && r->CanStandOnTile()) {
            t->RemoveRightEdge();
            r->RemoveLeftEdge();
            map->ConnectWalkableTiles(t, r);
        }
        if (t->HasLeftEdge() && l && l->CanStandOnTile()) {
            t->RemoveLeftEdge();
            l->RemoveRightEdge();
            map->ConnectWalkableTiles(l, t);
        }
    }
}

void HorizontalGate::OpenGate(bool isMCInRooms)
{
    if (inert_) return;
    // The floor is joined before the base has her refresh her directions, so the refresh already
    // sees the connected tiles.
    OpenFloorUnderDoor();
    RoomGate::OpenGate(isMCInRooms);
    if (GameObject* area = TouchArea()) area->SetActive(true);
}

bool HorizontalGate::IsPointInsideTouchArea(Vector2 touchPoint) const
{
    const GameObject* area = TouchArea();
    // The parents must be active too, so a switched-off gate takes no taps even if its area is on.
    return area && area->activeInHierarchy() && BoxOf(*area).Contains2D(touchPoint);
}

// Chooses the side by where her camera target is relative to the selector; without a selector the
// trigger tiles and the current room decide.
Vector2 HorizontalGate::GetEnterPointToNextRoom() const
{
    const GameObject* selector = directionSelector.Get();
    if (!selector) return GetEnterPointToNextRoomOld();
    IRoomHeroine* mc = Heroine();
    const float p = mc ? mc->CameraTargetPos().x : 0.0f;
    const float s = selector->transform().position().x;
    const float h = HalfDoNotTurn();
    // Close to the selector her position says little, so her gaze decides. With the selector at x
    // 10 and a margin of 0.5, that holds between 9.5 and 10.5; at 9 she is sent right and at 11
    // left.
    if (s - h < p && p < s + h) return mc && mc->GazeXDirection() < 0 ? enterPositionLeft : enterPositionRight;
    return p < s ? enterPositionRight : enterPositionLeft;
}

bool HorizontalGate::IsBetweenStopPoints(float x) const
{
    const float l = enterPositionLeft.x, r = enterPositionRight.x;
    // Keeps 0.2 clear of both points: with entry points at 4 and 7, x must lie between 4.2 and
    // 6.8. Points 0.4 or less apart leave no such x.
    return std::fabs(l - r) > 0.2f && x > std::min(l, r) + 0.2f && x < std::max(l, r) - 0.2f;
}

Vector2 HorizontalGate::GetEnterPointToNextRoomOld() const
{
    IRoomHeroine* mc = Heroine();
    ILayerHeroine* walker = LayerHeroine();
    const float p = mc ? mc->CameraTargetPos().x : 0.0f;
    const std::vector<int> tiles = TriggerTiles();
    bool inCentre = false;
    if (walker && !tiles.empty()) {
        const int tile = walker->GetCurrentTileIndex();
        const auto [lo, hi] = std::minmax_element(tiles.begin(), tiles.end());
        const int n = static_cast<int>(tiles.size());
        const bool covered = std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
        // With one or two trigger tiles any of them is the centre. Tiles 10 to 12 give 11 from
        // both ends; tiles 10 to 13 give 12 and 11, so both middle tiles count.
        inCentre = covered && (n <= 2 || tile == *lo + n / 2 || tile == *hi - n / 2);
    }
    if (inCentre && IsBetweenStopPoints(p)) {
        const bool right = mc && mc->GazeXDirection() > 0;
        const bool leftIsLarger = enterPositionLeft.x > enterPositionRight.x;
        // She goes the way she looks, even if the left room's point has the larger x. With left at
        // 4 and right at 7, looking right picks 7 and any other gaze picks 4.
        return right == leftIsLarger ? enterPositionLeft : enterPositionRight;
    }
    RoomManager* rooms = Rooms();
    // Away from the centre she goes to the side she is not in; any current room other than the
    // left one leads to the left point.
    return rooms && rooms->GetCurrentRoom() == roomLeft.Get() ? enterPositionRight : enterPositionLeft;
}

Transform* HorizontalGate::CoverParent()
{
    GameObject* cover = gameObject()->FindChild("Cover");
    // A cover that has its own sprite is the door cover itself, not a group, and DoorCoverFader
    // handles it.
    if (!cover || cover->GetComponent<SpriteRenderer>()) return nullptr;
    return &cover->transform();
}

FadeTool* HorizontalGate::DoorCoverFader()
{
    if (doorCover) return doorCover.Get();
    GameObject* cover = gameObject()->FindChild("Cover");
    if (!cover) return nullptr;
    // There are two layouts: the sprite on "Cover" itself, or on its child "CoverDoor" when
    // "Cover" is only a group.
    if (cover->GetComponent<SpriteRenderer>()) {
        doorCover = cover->GetComponent<FadeTool>();
    } else if (GameObject* door = cover->FindChild("CoverDoor"); door && door->GetComponent<SpriteRenderer>()) {
        doorCover = door->GetComponent<FadeTool>();
    }
    return doorCover.Get();
}

void HorizontalGate::UpdateCovers(float fadeInTime, float fadeOutTime)
{
    RoomScript* left = roomLeft.Get();
    RoomScript* right = roomRight.Get();
    // Both rooms must be active; otherwise the covers stay as they are.
    if (!left || !right || !left->gameObject()->activeInHierarchy() || !right->gameObject()->activeInHierarchy()) return;
    const bool leftCovered = left->IsCovered();
    const bool rightCovered = right->IsCovered();
    Console::Log("Cover", "RoomGate UpdateCover roomLeft " + left->name() + " IsCovered " + BoolText(leftCovered) + " " + name());
    Console::Log("Cover", "RoomGate UpdateCover roomRight " + right->name() + " IsCovered " + BoolText(rightCovered) + " " + name());
    FadeTool* door = DoorCoverFader();
    if (door) {
        // The door cover goes as soon as either room is uncovered and comes back only when both
        // are covered. The ready tests keep a repeated call from starting a fade the tool is not
        // ready for.
        if ((!leftCovered || !rightCovered) && door->IsReadyToFadeOut()) door->StartFadeOut({}, fadeOutTime);
        else if (leftCovered && rightCovered && door->IsReadyToFadeIn()) door->StartFadeIn(false, {}, fadeOutTime);
    }
    Transform* group = CoverParent();
    if (!group) return;
    for (FadeTool* tool : group->gameObject()->GetComponentsInChildren<FadeTool>(false)) {
        // The door's tool can lie inside this group and was handled above by a different rule; the
        // rest follow the left room alone.
        if (tool == door) continue;
        if (leftCovered) {
            if (tool->IsReadyToFadeIn()) tool->StartFadeIn(false, {}, fadeInTime);
        } else if (tool->IsReadyToFadeOut()) {
            tool->StartFadeOut({}, fadeOutTime);
        }
    }
}

// --- VerticalGate -----------------------------------------------------------------------------

void VerticalGate::Describe(FieldTable<VerticalGate>& t) { RoomGate::Describe(t); }

void VerticalGate::OpenGate(bool isMCInRooms)
{
    // The base returns on this flag too, but without the test here an inert gate would still take
    // its trigger tiles.
    if (inert_) return;
    RoomGate::OpenGate(isMCInRooms);
    // The manager's watch skips a gate with no tiles, so without this list the gate would get no
    // area updates. No floor is joined here.
    roomGateTileIndexes = TriggerTiles();
}
