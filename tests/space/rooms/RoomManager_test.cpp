/*
 * Checks how the heroine's current room is found from her position and what happens when there is
 * none. Each test builds rooms from border boxes, and most then place her, call EnterRoom and read
 * the result from the room manager or the log. Without a room, queries answer no and camera
 * requests log a warning.
 */
#include "../../characters/HeroineFixture.h"
#include "platform/graphics/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

using Rooms = HeroineTest;

TEST_F(Rooms, HerRoomIsTheLastRoomHoldingHerCameraPoint)
{
    RoomScript* left = Room("Left", {-3, 0}, {6, 8});
    RoomScript* overlap = Room("Overlap", {0, 0}, {2, 8});
    RoomScript* right = Room("Right", {3, 0}, {6, 8});
    struct Case {
        float x;
        RoomScript* room;
    };
    // Left spans x -6..0, Overlap -1..1 and Right 0..6. At -0.5 both Left and Overlap hold her,
    // and the later one wins; FindRoom below gives Left for the same x.
    for (const Case& c : {Case{-4.0f, left}, Case{4.0f, right}, Case{-0.5f, overlap}}) {
        SCOPED_TRACE(c.x);
        mc->SetPosition({c.x, -1.1f, 0});
        rooms->EnterRoom(0, 0, 0);
        EXPECT_EQ(rooms->GetCurrentRoom(), c.room);
        EXPECT_EQ(rooms->HeroineRoom(), c.room->gameObject());
    }
    // FindRoom takes the first room in child order.
    EXPECT_EQ(rooms->FindRoom({-0.5f, 0, 0}), left);
    EXPECT_EQ(rooms->FindRoom({9.0f, 0, 0}), nullptr);
}

TEST_F(Rooms, OutsideEveryRoomSheHasNoneAndAWarning)
{
    Room("Left", {-3, 0}, {6, 8});
    mc->SetPosition({5, -1.1f, 0});
    rooms->EnterRoom(0, 0, 0);
    EXPECT_EQ(rooms->GetCurrentRoom(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not enter a room"));
    // Asking for the room's camera while she has no room must end in a warning and not use the
    // missing room.
    rooms->StartUsingRoomCamera();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RoomManagerStartUsingRoomCamera: Room not available"));
}

TEST_F(Rooms, JoinedRoomsCountOnlyWhenAskedFor)
{
    RoomScript* hall = Room("Hall", {-3, 0}, {6, 8});
    RoomScript* side = Room("Side", {3, 0}, {6, 8});
    mc->SetPosition({-3, -1.1f, 0});
    // Without a room of hers, no room (and no missing room) holds her.
    EXPECT_FALSE(rooms->IsMCInRoom(nullptr, false));
    rooms->EnterRoom(0, 0, 0);
    EXPECT_TRUE(rooms->IsMCInRoom(hall, false));
    // Asking for joined rooms changes nothing until the access is added.
    EXPECT_FALSE(rooms->IsMCInRoom(side, true));
    hall->AddRoomAccess(side);
    // The repeated call must not list the room twice.
    hall->AddRoomAccess(side);
    EXPECT_EQ(hall->accesToRooms.size(), 1u);
    EXPECT_FALSE(rooms->IsMCInRoom(side, false));
    EXPECT_TRUE(rooms->IsMCInRoom(side, true));
    // Leaving the layer clears her room, so even the room she stood in no longer holds her.
    rooms->ExitLayer();
    EXPECT_FALSE(rooms->IsMCInRoom(hall, true));
}

TEST_F(Rooms, ARoomWithoutBordersSaysSo)
{
    GameObject* o = GameObject::Create("Bare", rooms->gameObject());
    auto* bare = o->AddComponent<RoomScript>();
    // The error is logged as soon as the component is added, before any point is asked for.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Room doesn't have borders Bare"));
    EXPECT_FALSE(bare->IsInRoom({5, 5}));
}

} // namespace

namespace {

TEST_F(Rooms, ARoomsOwnSpriteWidensItsBoundsButOnlyBordersHoldPoints)
{
    GameObject* o = GameObject::Create("Drawn", rooms->gameObject());
    GameObject* box = GameObject::Create("Box", GameObject::Create("Borders", o));
    box->transform().SetLocalScale({2, 2, 1});
    o->AddComponent<SpriteRenderer>()->size = {4, 2};
    o->transform().SetLocalScale({2, 1, 1});
    // Added last, because the room looks for its borders when it is added; the border, the sprite
    // and the scale have to exist by then.
    auto* room = o->AddComponent<RoomScript>();
    // Width 4 at scale 2 is 8, so half of it is 4. The point at x = 3 below falls within that but
    // beyond the border, which reaches 2 at most.
    EXPECT_FLOAT_EQ(room->OuterBounds().extents.x, 4.0f) << "the sprite's 4 wide at scale 2";
    EXPECT_TRUE(room->IsInRoom({0.5f, 0.5f}));
    EXPECT_FALSE(room->IsInRoom({3.0f, 0.0f})) << "inside the sprite's box, outside every border";
}

} // namespace
