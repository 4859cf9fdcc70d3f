/*
 * Moves one guard between two real rooms and checks that updating its room also switches the
 * discovered areas to match. The room manager finds the room from border boxes in the layer, while
 * each area carries a direct pointer to its room. The single test runs as a sequence, each step
 * relying on the state left by the one before.
 */
#include "core/layer/GameLayer.h"
#include "items/security/GuardBase.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A layer whose "Rooms" hold two rooms side by side (West around x = -5, East around x = 5, each
// 8 x 8), and a guard below "Guards" with one discovered area per room.
class GuardRooms : public ::testing::Test {
protected:
    GuardRooms()
    {
        GameObject* root = GameObject::Create("Layer0");
        layer = static_cast<GameLayer*>(root->AttachComponent(std::make_unique<GameLayer>(), false));
        GameObject* roomsObject = GameObject::Create("Rooms", root);
        roomsObject->AddComponent<RoomManager>();
        west = Room(roomsObject, "West", -5.0f);
        east = Room(roomsObject, "East", 5.0f);
        GameObject* guards = GameObject::Create("Guards", root);
        westArea = Area(guards, west);
        eastArea = Area(guards, east);
        guard = GameObject::Create("Guard", guards)->AddComponent<GuardBase>();
    }
    // The box's scale is its size: centred at x -5 and 8 wide, West spans x -9 to -1 and y -4 to
    // 4, and East spans x 1 to 9. The border box is in place before the room script is added.
    static GameObject* Room(GameObject* rooms, const char* name, float x)
    {
        GameObject* o = GameObject::Create(name, rooms);
        GameObject* box = GameObject::Create("Box", GameObject::Create("Borders", o));
        box->transform().SetPosition({x, 0.0f, 0.0f});
        box->transform().SetLocalScale({8.0f, 8.0f, 1.0f});
        o->AddComponent<RoomScript>();
        return o;
    }
    static GameObject* Area(GameObject* guards, GameObject* room)
    {
        GameObject* o = GameObject::Create(std::string("Area") + room->name(), guards);
        o->AddComponent<DiscoveredArea>()->room = room;
        return o;
    }

    Engine engine;
    LogCapture log;
    GameLayer* layer = nullptr;
    GameObject* west = nullptr;
    GameObject* east = nullptr;
    GameObject* westArea = nullptr;
    GameObject* eastArea = nullptr;
    GuardBase* guard = nullptr;
};

TEST_F(GuardRooms, TheGuardsRoomComesFromItsLayersRoomsAndOnlyItsAreasAreOn)
{
    // The room is looked for one unit above the guard's feet.
    guard->transform().SetPosition({-5.0f, -4.5f, 0.0f});
    // The feet at y -4.5 are below the room's bottom edge at -4, but the point one unit up, -3.5,
    // is inside.
    guard->UpdateRoom();
    EXPECT_EQ(guard->room.Get(), west);
    EXPECT_TRUE(westArea->activeSelf());
    EXPECT_FALSE(eastArea->activeSelf());

    guard->transform().SetPosition({5.0f, 0.0f, 0.0f});
    guard->UpdateRoom();
    EXPECT_EQ(guard->room.Get(), east);
    EXPECT_FALSE(westArea->activeSelf());
    EXPECT_TRUE(eastArea->activeSelf());

    // Outside both rooms no area is on; without a room manager nothing changes.
    guard->transform().SetPosition({0.0f, 20.0f, 0.0f});
    guard->UpdateRoom();
    EXPECT_EQ(guard->room.Get(), nullptr);
    EXPECT_FALSE(eastArea->activeSelf());
    // With the rooms gone, the guard moves to where East was. Its room stays null and East's area
    // stays off, which a successful lookup would have changed. The fixture's room pointers now
    // refer to destroyed objects, so nothing after this may use them.
    Engine::Current()->DestroyImmediate(layer->RoomsObject());
    guard->transform().SetPosition({5.0f, 0.0f, 0.0f});
    guard->UpdateRoom();
    EXPECT_EQ(guard->room.Get(), nullptr);
    EXPECT_FALSE(eastArea->activeSelf());
}

} // namespace
