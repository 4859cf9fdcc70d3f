/*
 * Checks when rooms are hidden behind their covers and when they are shown, and which camera and
 * depth go with a room. The tests place covered rooms side by side, fill their uncover lists by
 * hand or by opening gates, then move the heroine and call EnterRoom. Whether a listed room shows
 * also depends on whether it has been revealed, which happens when she enters it or through
 * SetRoomToRevealed. Zooming out takes two calls, first the camera's and then the covers'. The
 * remaining tests cover starting a level in a room, camera areas and railings.
 */
#include "RoomFixture.h"

#include "platform/physics/Collider2D.h"
#include "space/camera/CameraArea.h"
#include "space/gates/RoomGate.h"
#include "space/rooms/Railing.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using RoomCovers = RoomTest;

// Compares without regard to order. With equal sizes, each expected room has to occur exactly
// once, so {b, b} fails against {b, c} because b is counted twice. Two empty lists match.
bool Lists(const std::vector<Handle<RoomScript>>& list, std::initializer_list<RoomScript*> rooms)
{
    if (list.size() != rooms.size()) return false;
    for (RoomScript* r : rooms)
        if (std::count_if(list.begin(), list.end(), [&](const Handle<RoomScript>& h) { return h.Get() == r; }) != 1) return false;
    return true;
}

TEST_F(RoomCovers, LeavingWhileZoomedInCoversTheRoomLeftAndTheRoomsOnlyItListed)
{
    RoomScript* a = CoveredRoom("A", {-3, 0}, {4, 8});
    RoomScript* b = CoveredRoom("B", {1, 0}, {4, 8});
    RoomScript* c = CoveredRoom("C", {5, 0}, {4, 8});
    // A spans x -5..-1, B -1..3 and C 3..7. C does not touch A, so A's list is its one link to it.
    Covers(a)->zoomInUncoverList.emplace_back(c);

    mc->SetPosition({-3, -1.1f, 0});
    rooms->EnterRoom(0, 0, 0);
    EXPECT_FALSE(a->IsCovered());
    EXPECT_TRUE(a->IsRevealed());
    EXPECT_TRUE(c->IsCovered()) << "a listed room she has never been in stays covered";

    // Marks C as if she had been there. Leaving the layer then makes the next EnterRoom a fresh
    // entry into A, which applies A's list again with C now revealed.
    c->SetRoomToRevealed();
    rooms->ExitLayer();
    rooms->EnterRoom(0, 0, 0);
    EXPECT_FALSE(c->IsCovered()) << "once revealed, A's list uncovers it";

    // B lists neither room, so both A, which she leaves, and C, which was open through A's list
    // alone, have to be covered again.
    mc->SetPosition({1, -1.1f, 0});
    rooms->EnterRoom(0, 0, 0);
    EXPECT_EQ(rooms->GetCurrentRoom(), b);
    EXPECT_TRUE(a->IsCovered());
    EXPECT_TRUE(c->IsCovered());
    EXPECT_FALSE(b->IsCovered());
    EXPECT_TRUE(Logged("Cover", "CoverOnExit A new B isZoomedIn True"));
    EXPECT_TRUE(Logged("Layer", "SetMCRoom B oldMCRoom A"));
}

TEST_F(RoomCovers, ARoomTheNewRoomListsStaysUncoveredAndZoomingWithEqualListsCoversNothing)
{
    RoomScript* a = CoveredRoom("A", {-3, 0}, {4, 8});
    RoomScript* b = CoveredRoom("B", {1, 0}, {4, 8});
    Covers(b)->zoomInUncoverList.emplace_back(a);
    // Both of B's lists hold the same room, so zooming out leaves nothing to cover or uncover.
    Covers(b)->zoomOutUncoverList.emplace_back(a);
    mc->SetPosition({-3, -1.1f, 0});
    rooms->EnterRoom(0, 0, 0);
    mc->SetPosition({1, -1.1f, 0});
    rooms->EnterRoom(0, 0, 0);
    EXPECT_FALSE(a->IsCovered()) << "B's zoom-in list holds A";

    // Drops the lines written by the room changes. The missing "CoverRoom" line then shows that no
    // room was covered and reopened during the zoom, which the final state alone could not tell.
    log.Clear();
    cameras->ZoomOut();
    rooms->ZoomOutCovers();
    EXPECT_FALSE(a->IsCovered());
    EXPECT_FALSE(b->IsCovered());
    EXPECT_FALSE(Logged("Cover", "CoverRoom"));
}

TEST_F(RoomCovers, OpenedGatesJoinTheZoomOutListsOfEveryRoomTheyReach)
{
    RoomScript* a = CoveredRoom("A", {-4, 0}, {3, 8});
    RoomScript* b = CoveredRoom("B", {-1, 0}, {3, 8});
    RoomScript* c = CoveredRoom("C", {2, 0}, {3, 8});
    GameObject* gateParent = GameObject::Create("RoomGates", rooms->gameObject());
    // Both neighbours are set before the gate opens, since opening it is what joins their lists.
    auto gate = [&](const char* gateName, RoomScript* left, RoomScript* right) {
        auto* g = GameObject::Create(gateName, gateParent)->AddComponent<VerticalGate>();
        g->roomLeft = left;
        g->roomRight = right;
        g->OpenGate(false);
        return g;
    };
    gate("AB", a, b);
    // This gate does not touch A, yet A has to gain C, because A already reaches B. The lists
    // follow chains of open gates and not just direct neighbours, and no room lists itself.
    gate("BC", b, c);
    EXPECT_TRUE(Lists(Covers(a)->zoomOutUncoverList, {b, c}));
    EXPECT_TRUE(Lists(Covers(b)->zoomOutUncoverList, {a, c}));
    EXPECT_TRUE(Lists(Covers(c)->zoomOutUncoverList, {a, b}));

    mc->SetPosition({-4, -1.1f, 0});
    rooms->EnterRoom(0, 0, 0);
    // She stands in A. B counts as hers when joined rooms are asked for, and does not otherwise.
    EXPECT_TRUE(rooms->IsMCInRoom(b, true));
    EXPECT_FALSE(rooms->IsMCInRoom(b, false));

    // Zoomed out, every revealed room of the group shows.
    b->SetRoomToRevealed();
    cameras->ZoomOut();
    rooms->ZoomOutCovers();
    EXPECT_FALSE(b->IsCovered());
    // C is in A's zoom-out list too, but being listed does not open a room that has not been
    // revealed.
    EXPECT_TRUE(c->IsCovered()) << "never entered";
}

TEST_F(RoomCovers, LayerWideCoversSetOnAndOffAtOnce)
{
    RoomScript* a = CoveredRoom("A", {-3, 0}, {4, 8});
    RoomScript* b = CoveredRoom("B", {1, 0}, {4, 8});
    // Neither room has been entered or revealed, so this call ignores that condition. No frame
    // runs before the checks, so the covers change without waiting for a fade.
    rooms->RemoveAllCovers();
    EXPECT_FALSE(a->IsCovered());
    EXPECT_FALSE(b->IsCovered());
    rooms->SetCoversOn();
    EXPECT_TRUE(a->IsCovered());
    EXPECT_TRUE(b->IsCovered());
}

} // namespace

namespace {

TEST_F(RoomCovers, TheIntroRoomStartsItsLayerAndBecomesHerRoomUncovered)
{
    RoomScript* a = CoveredRoom("A", {-3, 0}, {4, 8});
    // The layer has to be in the controller's list before the start, which is given just an object
    // inside the room and has to find the layer from it.
    layerController->layers.emplace_back(layer);
    layerController->StartLevelOnLayerOf(a->gameObject());
    EXPECT_EQ(layerController->CurrentGameLayer(), layer);
    EXPECT_TRUE(a->IsCovered()) << "the start layer's covers are on";
    // The room is passed in directly and the test does not place her, so her room here does not
    // come from a search by position.
    layerController->SetRoomAfterIntro(a->gameObject(), 0.0f);
    EXPECT_EQ(rooms->GetCurrentRoom(), a);
    EXPECT_TRUE(a->IsRevealed());
    EXPECT_TRUE(Logged("Layer", "SetRoomAfterIntro A"));
}

TEST_F(RoomCovers, HerRoomTakesTheCameraOfItsOwnAreaThatHoldsHerCameraPoint)
{
    RoomScript* a = CoveredRoom("A", {-3, 0}, {4, 8});
    RoomScript* b = CoveredRoom("B", {3, 0}, {4, 8});
    VirtualCamera* wide = GameObject::Create("Wide")->AddComponent<VirtualCamera>();
    a->ChangeZoomOutCamera(wide);
    // A tall area below each room: A's at x -4.5 .. -3.5, B's (wrongly placed) over A's right half.
    auto area = [](RoomScript* room, const std::string& name, float x) {
        GameObject* o = GameObject::Create(name, GameObject::Create("CameraAreas", room->gameObject()));
        o->transform().SetPosition({x, 0.0f, 0.0f});
        o->AddComponent<BoxCollider2D>()->size = Vector2(1.0f, 8.0f);
        auto* camera = GameObject::Create(name + "Cam")->AddComponent<VirtualCamera>();
        o->AddComponent<CameraArea>()->cameraForArea = camera;
        return o;
    };
    GameObject* corner = area(a, "Corner", -4.0f);
    VirtualCamera* cornerCam = corner->GetComponent<CameraArea>()->cameraForArea.Get();
    area(b, "Stray", -2.0f);
    // The camera expected whenever no area of the room applies.
    VirtualCamera* roomCam = a->zoomInCamera.Get();
    struct Case {
        float x;
        bool cornerOn;
        VirtualCamera* camera;
    };
    // At -4 she is in A's own area; at -2 she is in the area that belongs to B, which must not
    // count; at -4 with the area off, the room's camera is back. Each round sets both the switch
    // and her position, so no case leans on the one before.
    for (const Case& c : {Case{-4.0f, true, cornerCam}, Case{-2.0f, true, roomCam}, Case{-4.0f, false, roomCam}}) {
        SCOPED_TRACE(c.x);
        corner->SetActive(c.cornerOn);
        mc->SetPosition({c.x, -1.1f, 0});
        a->UseRoomCamera();
        EXPECT_EQ(cameras->ZoomedInVCamera(), c.camera) << "only the room's own areas count, and only when on";
        // Areas replace the zoomed-in camera alone; the zoomed-out one stays the room's in all
        // three cases.
        EXPECT_EQ(cameras->zoomedOutVCam.Get(), wide);
    }
}

} // namespace

namespace {

TEST_F(RoomCovers, ARailingTakesTheRailingDepthOfItsTilesHighestTileLayer)
{
    TileGround* tile = Ground(3);
    tile->maxTileLayer = 1;
    auto* railing = GameObject::Create("Railing", rooms->gameObject())->AddComponent<Railing>();
    railing->mountedOutside = tile;
    // The depth is worked out by the layer, so the railing needs its layer as well as its tile
    // before it is adjusted.
    railing->InitWithGameLayer(layer);
    railing->AdjustHierarchyFromEditor();
    EXPECT_FLOAT_EQ(railing->transform().position().z, layer->CalcZInTileLayer(1, ZKeyinZLayer::Railings));
    auto* free = GameObject::Create("Free", rooms->gameObject())->AddComponent<Railing>();
    free->transform().SetPosition({0, 0, 0.5f});
    // This railing has neither a tile nor a layer, and adjusting it must cope with both missing.
    free->AdjustHierarchyFromEditor();
    EXPECT_FLOAT_EQ(free->transform().position().z, 0.5f) << "a free railing keeps its depth";
}

} // namespace
