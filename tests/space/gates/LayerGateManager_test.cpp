/*
 * Checks how a tap becomes the entry point of an open side door, and how the editor tool
 * rearranges the icons of exit doors. The manager works on the children of its own object, so each
 * test builds that small tree by hand, after making the Engine. A stub gate answers the touch
 * questions from plain fields, which keeps rooms, triggers and a player out of the tap tests.
 */
#include "core/shared/Shared.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/gates/LayerGateManager.h"

#include <gtest/gtest.h>

namespace {

// A side door or vertical gate whose touch area is a square around its object's x, y.
class TouchGate : public Behaviour, public IRoomGateTouch {
public:
    bool IsOpen() const override { return open; }
    bool IsSideDoor() const override { return sideDoor; }
    // The comparisons are strict, so a point on the border is outside. For a gate at the origin
    // (0.5, 0.5) is inside and (3, 0) is not.
    bool IsPointInsideTouchArea(Vector2 p) const override
    {
        const Vector3 c = transform().position();
        return p.x > c.x - 1 && p.x < c.x + 1 && p.y > c.y - 1 && p.y < c.y + 1;
    }
    Vector2 GetEnterPointToNextRoom() const override { return entry; }
    bool open = false;
    bool sideDoor = true;
    Vector2 entry;
};

TEST(LayerGateManagerTest, ATapOnAnOpenSideDoorGivesItsEntryPoint)
{
    Engine engine;
    GameObject* rooms = GameObject::Create("Rooms");
    auto* manager = rooms->AddComponent<LayerGateManager>();
    GameObject* gates = GameObject::Create("RoomGates", rooms);
    auto* vertical = GameObject::Create("Hatch", gates)->AddComponent<TouchGate>();
    // The hatch is open and covers the same spot as the door. If the manager did not pass over
    // gates that are no side doors, the tap on the closed door would find it.
    vertical->sideDoor = false;
    vertical->open = true;
    auto* door = GameObject::Create("Door", gates)->AddComponent<TouchGate>();
    door->entry = Vector2(5.0f, 1.0f);
    door->transform().SetPosition(Vector3(0.0f, 0.0f, 0.0f));

    const Vector2 tap(0.5f, 0.5f);
    EXPECT_EQ(manager->RoomGateGoalFromTouch(tap), Shared::Vector2UnDefined()); // closed
    door->open = true;
    EXPECT_EQ(manager->RoomGateGoalFromTouch(tap), Vector2(5.0f, 1.0f));
    EXPECT_EQ(manager->RoomGateGoalFromTouch(Vector2(3.0f, 0.0f)), Shared::Vector2UnDefined());
}

TEST(LayerGateManagerTest, WithoutRoomGatesNoTapFindsAGate)
{
    Engine engine;
    auto* manager = GameObject::Create("Rooms")->AddComponent<LayerGateManager>();
    // A missing "RoomGates" child gives a null parent, and the tap must still end in the undefined
    // point.
    EXPECT_EQ(manager->RoomGatesParent(), nullptr);
    EXPECT_EQ(manager->RoomGateGoalFromTouch(Vector2(0, 0)), Shared::Vector2UnDefined());
}

// The editor tool puts each exit door's icon under its parallax child where it stood, and takes the
// touch collider and the outline out of it; a second run changes nothing; no "ExitDoors" is said.
TEST(LayerGateManagerTest, ExitIconsMoveUnderTheirDoorsParallax)
{
    Engine engine;
    LogCapture log;
    GameObject* rooms = GameObject::Create("Rooms");
    auto* manager = rooms->AddComponent<LayerGateManager>();
    manager->MakeExitIconsParallax();
    EXPECT_TRUE(log.Contains("No Exitdoors"));

    GameObject* door = GameObject::Create("BackDoor", GameObject::Create("ExitDoors", rooms));
    GameObject* parallax = GameObject::Create("Parallax", door);
    // The offset makes the two parents differ: an icon moved with its local position kept would
    // land at (1, 2) instead of (0, 2).
    parallax->transform().SetLocalPosition({1, 0, 0});
    GameObject::Create("TouchCollider", parallax);
    GameObject::Create("Outline", parallax);
    GameObject* icon = GameObject::Create("Icon", door);
    icon->transform().SetLocalPosition({0, 2, 0});
    manager->MakeExitIconsParallax();
    manager->MakeExitIconsParallax();
    EXPECT_EQ(icon->parent(), parallax);
    EXPECT_EQ(Vector2(icon->transform().position().x, icon->transform().position().y), Vector2(0, 2)) << "kept its place";
    // No engine frame runs before this count, so the tool has to remove the collider and the
    // outline at once.
    EXPECT_EQ(parallax->childCount(), 1);
    EXPECT_EQ(log.Count("icon done"), 1);
    EXPECT_EQ(log.Count("Destroy TouchCollider"), 1);
}

} // namespace
