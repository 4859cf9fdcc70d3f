/*
 * Runs real side doors and a layer door in a room layer with floor, player character and cameras.
 * Door builds a gate with its trigger and touch area and leaves Start and OpenGate to the tests.
 * Those follow a door from its entry points, through opening, which joins floors and gives the
 * rooms access to each other, to the walk across, where the gate manager's Update changes the
 * current room. Floor has to be laid before Scan, and Scan has to run before tiles are read.
 */
#include "../rooms/RoomFixture.h"

#include "core/shared/Shared.h"
#include "items/scene/TriggerArea.h"
#include "space/gates/LayerGate.h"
#include "space/gates/RoomGate.h"
#include "space/tiles/WalkableGroup.h"

#include <gtest/gtest.h>

namespace {

// Two rooms left and right of x 3.6 and a side door between them under "Rooms/RoomGates". Cell
// centres: x = 1.2 column - 5.4, y = 1.2 row - 3.0; she walks in row 1.
class Gates : public RoomTest {
protected:
    // A reaches from x -6 to 3.6 and B from 3.6 to 6, so the rooms meet exactly at the door's
    // line.
    Gates()
    {
        left = CoveredRoom("A", {-1.2f, 0}, {9.6f, 7.2f});
        right = CoveredRoom("B", {4.8f, 0}, {2.4f, 7.2f});
        parent = GameObject::Create("RoomGates", rooms->gameObject());
    }

    // A side door whose trigger covers cells 7 and 8 of row 1 (centres x 3.0 and 4.2).
    HorizontalGate* Door(bool open)
    {
        GameObject* o = GameObject::Create("Door", parent);
        GameObject* t = GameObject::Create("Trigger", o);
        // The trigger is placed at its first cell, not its middle: column 7 gives 1.2 * 7 - 5.4 =
        // 3.0 and row 1 gives 1.2 - 3.0 = -1.8.
        t->transform().SetPosition({3.0f, -1.8f, 0});
        auto* area = t->AddComponent<TriggerArea>();
        area->tileSize = {2, 1};
        area->SetGuideForTests(guide);
        GameObject* touch = GameObject::Create("TouchArea", o);
        touch->transform().SetPosition({3.6f, -1.2f, 0});
        touch->transform().SetLocalScale({1.2f, 2.5f, 1});
        auto* door = o->AddComponent<HorizontalGate>();
        door->InitWithGameLayer(layer);
        door->roomLeft = left;
        door->roomRight = right;
        // Set as a plain field, so a door made open has not been through OpenGate.
        door->isOpen = open;
        return door;
    }

    RoomScript* left = nullptr;
    RoomScript* right = nullptr;
    GameObject* parent = nullptr;
};

TEST_F(Gates, TheEntryPointFollowsTheSelectorsSideAndHerGazeInsideTheMargin)
{
    HorizontalGate* door = Door(true);
    GameObject* selector = GameObject::Create("Selector", door->gameObject());
    selector->transform().SetPosition({10, 0, 0});
    door->directionSelector = selector;
    door->enterPositionLeft = {8, 0};
    door->enterPositionRight = {12, 0};
    struct Case {
        float x;
        bool facingLeft;
        Vector2 expected;
    };
    // The selector stands at x 10. From 9.7, only 0.3 away, her gaze picks the point ahead of her;
    // from 9.5 and 10.5 her side alone decides, here against her gaze.
    for (const Case& c : {Case{9.7f, true, {8, 0}}, Case{9.7f, false, {12, 0}}, Case{9.5f, true, {12, 0}},
                          Case{10.5f, false, {8, 0}}}) {
        SCOPED_TRACE(c.x);
        mc->SetPosition({c.x, -1.1f, 0});
        // The turn is a toggle and her gaze carries over from the case before, so she turns only
        // when she faces the wrong way.
        if ((mc->GazeXDirection() < 0) != c.facingLeft) mc->ChangeGazeXDirection();
        EXPECT_EQ(door->GetEnterPointToNextRoom(), c.expected);
    }
}

TEST_F(Gates, WithoutAuthoredPointsTheEntryPointsLieOneCellOutsideTheTrigger)
{
    Floor(0, 9);
    Scan();
    HorizontalGate* door = Door(false);
    door->ComputeEnterPoints();
    EXPECT_TRUE(door->hasEnterPositionLeft && door->hasEnterPositionRight);
    // These are the centres of the cells beside the trigger: column 6 gives 7.2 - 5.4 = 1.8 and
    // column 9 gives 10.8 - 5.4 = 5.4.
    EXPECT_EQ(door->enterPositionLeft, Vector2(1.8f, -1.8f));
    EXPECT_EQ(door->enterPositionRight, Vector2(5.4f, -1.8f));

    // A tap on the closed door finds no gate; once it is open, its far side.
    const Vector2 tap(3.6f, -1.2f);
    EXPECT_EQ(gates->RoomGateGoalFromTouch(tap), Shared::Vector2UnDefined());
    door->OpenGate(false);
    mc->SetPosition({1.0f, -2.4f, 0});
    rooms->EnterRoom(0, 0, 0);
    EXPECT_EQ(gates->RoomGateGoalFromTouch(tap), Vector2(5.4f, -1.8f)) << "from A, the entry point in B";
}

TEST_F(Gates, OpeningJoinsTheFloorsUnderTheDoorway)
{
    using E = TileScript::EdgeSide;
    Floor(0, 6);
    // The facing edges split the floor between two neighbouring cells. The assertion after the
    // scan confirms the split, without which the joining would prove nothing.
    Ground(7, E::Right);
    Ground(8, E::Left);
    Ground(9);
    Scan();
    ASSERT_NE(map->TileAt(7)->GetTileGroup(), map->TileAt(8)->GetTileGroup());
    HorizontalGate* door = Door(false);
    door->OpenGate(false);
    EXPECT_EQ(map->TileAt(7)->edgeSide, E::None);
    EXPECT_EQ(map->TileAt(8)->edgeSide, E::None);
    WalkableGroup* span = map->TileAt(7)->GetTileGroup()->walkableGroup.Get();
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(map->TileAt(8)->GetTileGroup()->walkableGroup.Get(), span) << "one span over both floors";
    // Indexes count row by row over 10 columns, so columns 7 and 8 of row 1 are 10 + 7 and 10 + 8.
    EXPECT_EQ(door->roomGateTileIndexes, (std::vector<int>{17, 18}));
    EXPECT_TRUE(left->HasAccessToRoom(right) && right->HasAccessToRoom(left));
}

TEST_F(Gates, WalkingThroughAnOpenDoorChangesHerRoomOnceHerCameraPointHasLeftIt)
{
    Floor(0, 9);
    Scan();
    HorizontalGate* door = Door(true);
    door->Start();
    PlaceInCell(6, 1);
    mc->UpdateCurrentTile();
    rooms->EnterRoom(0, 0, 0);
    // Makes A's camera the current one, so that the later switch has it as the old camera.
    cameras->SwitchCameras(left->zoomInCamera.Get(), nullptr);
    ASSERT_EQ(rooms->GetCurrentRoom(), left);
    log.Clear();

    // The centre of cell 7 is at x 3.0, short of the line, and that of cell 8 at 4.2, past it:
    // standing on the gate's tiles is not enough to change rooms.
    PlaceInCell(7, 1); // on the gate's tiles, still in A
    mc->UpdateCurrentTile();
    gates->Update();
    EXPECT_EQ(rooms->GetCurrentRoom(), left);
    PlaceInCell(8, 1); // her camera point has crossed x 3.6
    mc->UpdateCurrentTile();
    gates->Update();
    EXPECT_EQ(rooms->GetCurrentRoom(), right);
    const int room = LineOf("Layer", "SetMCRoom B oldMCRoom A");
    const int camera = LineOf("Camera", "Switch Camera new CamB old CamA");
    // Checked by itself, because a missing room line could otherwise let the order check below
    // pass.
    EXPECT_GE(room, 0);
    EXPECT_GT(camera, room);
    EXPECT_TRUE(Logged("Cover", "CoverRoom A fadeDuration 0.5"));
    EXPECT_TRUE(Logged("Cover", "UncoverRoom B fadeDuration 0.5"));
}

TEST_F(Gates, AGateWithoutItsRoomsIsReportedAndStaysClosed)
{
    // Made open on purpose, so that being closed after Start is the gate's own doing.
    HorizontalGate* door = Door(true);
    door->roomRight.Reset();
    door->Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RoomGate Door needs a left and a right room"));
    EXPECT_FALSE(door->IsOpen());
    door->OpenGate(false);
    EXPECT_FALSE(left->HasAccessToRoom(right));
}

TEST_F(Gates, AnEnterDoorOnTheLastLayerWithoutADestinationWarnsAndChangesNothing)
{
    GameObject* doors = GameObject::Create("EnterDoors", rooms->gameObject());
    auto* gate = GameObject::Create("LastDoor", doors)->AddComponent<EnterLayerGate>();
    gate->InitWithGameLayer(layer);
    gate->Start();
    EXPECT_FALSE(gate->toLayer);
    // With toLayer still empty after Start, the call has to end at the warning, before a layer
    // shift begins.
    gate->EnterLayer();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "EnterLayerGate LastDoor leads to no layer"));
    EXPECT_FALSE(layerController->LayerShiftInProgress());
}

} // namespace
