// The item manager with an inventory object selected: which icons show, and how an item runs the
// branch for the object.

#include "core/layer/LayerWorld.h"
#include "items/CameraPointHeroine.h"
#include "items/ItemIconParts.h"
#include "items/actions/SceneAction.h"
#include "items/scene/ElevatorGroup.h"
#include "items/scene/SceneItem.h"
#include "items/scene/SceneItemElevator.h"
#include "items/actions/SceneItemActionHandler.h"
#include "items/inventory/SceneItemInventoryHandler.h"
#include "items/scene/TriggerArea.h"
#include "space/gates/LayerGateManager.h"
#include "space/gates/RoomGate.h"
#include "space/rooms/RoomScript.h"

namespace {

// The tile she stands on. Items are placed by their offset from it, so T + 3 is off her tile.
constexpr int T = 744;

// An action that counts its beginnings.
class BranchAction : public SceneAction {
public:
    void ActionBegin() override { ++begun; }
    int begun = 0;
};

// Pointers to what MakeItem built. Those for the branches stay null when the item has none, and
// defaultAction stays null unless a default branch was asked for.
struct Parts {
    SceneItem* item = nullptr;
    BranchAction* normal = nullptr;
    BranchAction* keyAction = nullptr;
    BranchAction* defaultAction = nullptr;
    SceneItemActionHandler* keyBranch = nullptr;
};

class InventoryMode : public LayerWorld {
protected:
    // An item below parent on the tile at, one counting action; with branches, an inventory
    // handler with a branch for the key (and a "Default" one when asked).
    Parts MakeItem(GameObject& parent, const std::string& name, int tile, bool branches, bool acceptsInventory,
                   bool withDefault = false)
    {
        Parts p;
        GameObject* object = GameObject::Create(name, &parent);
        GameObject* trigger = GameObject::Create("Trigger", object);
        trigger->transform().SetPosition(TileCentre(tile));
        Add<TriggerArea>(trigger)->tileSize = {1, 1};
        GameObject* handler = GameObject::Create("ActionHandler", object);
        Add<SceneItemActionHandler>(handler);
        p.normal = Add<BranchAction>(GameObject::Create("LookAtState", handler));
        // This flag on the current action decides whether the item takes an inventory object. A
        // key branch alone is not enough: Lamp has one, but its flag is false and its icon hides.
        p.normal->canUseInventory = acceptsInventory;
        if (branches) {
            GameObject* inv = GameObject::Create("InventoryHandler", object);
            Add<SceneItemInventoryHandler>(inv);
            GameObject* keyBranch = GameObject::Create("Key", inv);
            p.keyBranch = Add<SceneItemActionHandler>(keyBranch);
            // The holder ties the branch to the object, so the lookup goes by this reference and
            // not by the name Key.
            Add<InventoryObjectHolder>(keyBranch)->obj = key;
            p.keyAction = Add<BranchAction>(GameObject::Create("UseKeyState", keyBranch));
            if (withDefault) {
                // The fallback carries no holder. It is the branch used when no holder matches the
                // selected object, as for the coin on Chest.
                GameObject* fallback = GameObject::Create("Default", inv);
                Add<SceneItemActionHandler>(fallback);
                p.defaultAction = Add<BranchAction>(GameObject::Create("DefaultState", fallback));
            }
        }
        MakeIconParts(GameObject::Create("Icon", object), false, true);
        // Added after the trigger, handlers and icon, so they are all below the object when the
        // item component arrives.
        p.item = Add<SceneItem>(object);
        return p;
    }

    void SetUp() override
    {
        // Door, Lamp and Box share her tile, Chest is in her room but off the tile, and Far hangs
        // below rooms, outside her room. Furnish runs inside the same load, after the room exists;
        // since this is SetUp and not a constructor, the call reaches the override of a derived
        // fixture.
        Load({0}, {}, [this](int, GameObject& rooms) {
            room = GameObject::Create("Room", &rooms);
            door = MakeItem(*room, "Door", T, true, true);
            chest = MakeItem(*room, "Chest", T + 3, true, true, true);
            lamp = MakeItem(*room, "Lamp", T, true, false);
            box = MakeItem(*room, "Box", T, false, true);
            far = MakeItem(rooms, "Far", T + 6, true, true);
            Furnish(rooms);
        });
        // Her room is set before the level starts on the layer, and her tile before the manager is
        // told about it. The 20 frames let the icons settle before a test looks at them.
        roomManagers[0]->heroineRoom = room;
        controller->StartLevelOnLayer(layers[0]);
        manager = items[0];
        heroine->tile = T;
        manager->UpdateCurrentIndexBeginSelected(T, true);
        engine.RunFrames(20);
        inventory->ShowInInventory(key);
    }
    // More of the layer, made with the rest of it.
    virtual void Furnish(GameObject& /*rooms*/) {}
    // Runs 20 frames before it looks, so that an icon told to show or hide has time to do so.
    // Every call therefore moves the game on.
    bool Shows(const Parts& p)
    {
        engine.RunFrames(20);
        return p.item->IsIconVisible();
    }
    // Selecting takes two calls: the inventory holds the selection, and the manager is told of it
    // so that it picks the targets.
    void Select()
    {
        inventory->SelectObject(key);
        manager->InventoryObjectSelected(key);
    }

    GameObject* room = nullptr;
    SceneItemManager* manager = nullptr;
    Parts door, chest, lamp, box, far;
};

// Her room has borders around the origin; the layer's gate manager holds two enter doors and two
// room gates that take the key, one of each outside her room.
class InventoryDoors : public InventoryMode {
protected:
    void Furnish(GameObject& rooms) override
    {
        GameObject::Create("Box", GameObject::Create("Borders", room))->transform().SetLocalScale({4.0f, 4.0f, 1.0f});
        RoomScript* herRoom = Add<RoomScript>(room);
        RoomScript* other = Add<RoomScript>(GameObject::Create("Other", &rooms));
        Add<LayerGateManager>(&rooms);
        GameObject* doors = GameObject::Create("EnterDoors", &rooms);
        // The two doors are built alike and stand off her tile, so neither shows because of where
        // she stands. Only the position set below tells them apart: x = 40 is far beyond borders 4
        // units wide around the origin.
        nearDoor = MakeItem(*doors, "NearDoor", T + 9, true, true);
        farDoor = MakeItem(*doors, "FarDoor", T + 9, true, true);
        farDoor.item->transform().SetPosition({40.0f, 0.0f, 0.0f}); // she would stop outside her room
        GameObject* gates = GameObject::Create("RoomGates", &rooms);
        // The gates also differ in one thing only, the room on their right: her own for the first,
        // another for the second.
        ownGate = MakeItem(*gates, "OwnGate", T + 12, true, true);
        Add<VerticalGate>(ownGate.item->gameObject())->roomRight = herRoom;
        otherGate = MakeItem(*gates, "OtherGate", T + 12, true, true);
        Add<VerticalGate>(otherGate.item->gameObject())->roomRight = other;
    }

    Parts nearDoor, farDoor, ownGate, otherGate;
};

// Her room has borders around the origin; below the layer's "Elevators" stand a lift whose top stop
// (a key branch on it) is in her room and whose bottom stop is far below, and a lift with both
// stops far off.
class InventoryLifts : public InventoryMode {
protected:
    void Furnish(GameObject& rooms) override
    {
        GameObject::Create("Box", GameObject::Create("Borders", room))->transform().SetLocalScale({4.0f, 4.0f, 1.0f});
        Add<RoomScript>(room);
        GameObject* lifts = GameObject::Create("Elevators", &rooms);
        // The stops lie on tiles 744 and 744 - 480 = 264 for the near lift, and on 756 and 276 for
        // the far one.
        near = Lift(*lifts, "NearLift", T, T - 10 * 48);
        far = Lift(*lifts, "FarLift", T + 12, T + 12 - 10 * 48);
        Add<CameraPointHeroine>(heroine->gameObject())->point = TileCentre(T);
    }
    struct LiftParts {
        SceneItemElevator* lift = nullptr;
        SceneItemActionHandler* keyBranch = nullptr;
    };
    LiftParts Lift(GameObject& parent, const std::string& name, int topTile, int bottomTile)
    {
        LiftParts p;
        GameObject* object = GameObject::Create(name, &parent);
        // Builds one stop with its own trigger, handler and an action that accepts inventory. Both
        // stops of both lifts accept an object in this way, so acceptance alone cannot explain why
        // one lift shows and the other does not.
        auto stop = [&](const char* stopName, int tile) {
            GameObject* o = GameObject::Create(stopName, object);
            GameObject* trigger = GameObject::Create("Trigger", o);
            trigger->transform().SetPosition(TileCentre(tile));
            Add<TriggerArea>(trigger)->tileSize = {1, 1};
            GameObject* handler = GameObject::Create("ActionHandler", o);
            Add<SceneItemActionHandler>(handler);
            Add<BranchAction>(GameObject::Create("Ride", handler))->canUseInventory = true;
            return o;
        };
        GameObject* top = stop("Top", topTile);
        GameObject* bottom = stop("Bottom", bottomTile);
        // Only the top stop gets a key branch. The icon belongs to the lift as a whole, not to a
        // stop.
        GameObject* inv = GameObject::Create("InventoryHandler", top);
        Add<SceneItemInventoryHandler>(inv);
        GameObject* keyBranch = GameObject::Create("Key", inv);
        p.keyBranch = Add<SceneItemActionHandler>(keyBranch);
        Add<InventoryObjectHolder>(keyBranch)->obj = key;
        Add<BranchAction>(GameObject::Create("UseKeyState", keyBranch));
        MakeIconParts(GameObject::Create("Icon", object), false, true);
        p.lift = Add<SceneItemElevator>(object);
        p.lift->top = Add<ElevatorGroup>(top);
        p.lift->bottom = Add<ElevatorGroup>(bottom);
        return p;
    }
    // This hides the base fixture's Shows by name, so within this fixture the function takes lifts
    // only.
    bool Shows(const LiftParts& p)
    {
        engine.RunFrames(20);
        return p.lift->IsIconVisible();
    }

    // This far hides the item of the same name in the base fixture; in the lift test it means the
    // lift.
    LiftParts near, far;
};

TEST_F(InventoryLifts, ALiftWithAStopInHerRoomThatTakesTheObjectShowsItsIconAndRunsItsBranch)
{
    Select();
    EXPECT_TRUE(Shows(near));
    EXPECT_EQ(near.lift->currentActionHandler.Get(), near.keyBranch);
    EXPECT_FALSE(Shows(far)) << "no stop in her room";
    const auto& listed = manager->ItemsTriggeredByInventory();
    // Counts instead of just searching, because a lift with two stops must still be listed once.
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [&](const Handle<SceneItem>& h) { return h.Get() == near.lift; }), 1);
}

TEST_F(InventoryMode, SelectingShowsOnlyTheRoomsAcceptingItemsAndUnselectingRefreshesHerTile)
{
    ASSERT_TRUE(Shows(door));
    ASSERT_TRUE(Shows(box));
    Select();
    EXPECT_TRUE(Shows(door));
    EXPECT_TRUE(Shows(chest)) << "in her room though off her tile";
    EXPECT_FALSE(Shows(lamp)) << "its current action takes no inventory";
    EXPECT_FALSE(Shows(box)) << "no inventory handler: its icon on her tile hides";
    EXPECT_FALSE(Shows(far)) << "outside her room";
    EXPECT_EQ(door.item->currentActionHandler.Get(), door.keyBranch);

    // Unlike selecting, this needs no separate call to the manager: the checks below show it
    // reacting to the inventory alone.
    inventory->Unselect();
    EXPECT_FALSE(Shows(chest)) << "the targets hide";
    EXPECT_TRUE(Shows(box)) << "her tile is refreshed";
    EXPECT_TRUE(Shows(door));
    EXPECT_NE(door.item->currentActionHandler.Get(), door.keyBranch);
}

TEST_F(InventoryMode, APressRunsTheObjectsBranchElseDefaultElseNothing)
{
    // No item has a branch for the coin. Chest falls back to its default branch, while Door has
    // none and is left without a current handler.
    InventoryObject* coin = Add<InventoryObject>(GameObject::Create("Coin", key->gameObject()->parent()));
    Select();
    manager->SceneItemIconPressed(door.item);
    EXPECT_EQ(door.keyAction->begun, 1);
    EXPECT_EQ(door.normal->begun, 0);

    inventory->Unselect();
    inventory->SelectObject(coin);
    manager->InventoryObjectSelected(coin);
    EXPECT_EQ(chest.item->currentActionHandler.Get()->name(), "Default");
    EXPECT_EQ(door.item->currentActionHandler.Get(), nullptr);
    EXPECT_TRUE(log.Contains("Could not find an actionhandler check that InventoryObjectHolder hasn't lost references Door"));
    // Pressing with no current handler must do nothing: the key action keeps its count of 1 from
    // the earlier press, and the normal action is not used as a substitute.
    manager->SceneItemIconPressed(door.item);
    EXPECT_EQ(door.keyAction->begun, 1);
    EXPECT_EQ(door.normal->begun, 0) << "nothing runs for an object without a branch";

    // The branch's last action drops the selection.
    door.keyBranch->UpdateActionsAndFindCurrent();
    // The coin is still selected and is dropped before the key is chosen. The manager is not told
    // this time, as the branch is driven directly.
    inventory->Unselect();
    inventory->SelectObject(key);
    door.keyBranch->GoToNextAction(false);
    EXPECT_FALSE(inventory->ObjectIsSelected());
}

TEST_F(InventoryDoors, TheDoorsAndGatesOfHerRoomThatTakeTheObjectShowTheirIcons)
{
    Select();
    EXPECT_TRUE(Shows(nearDoor));
    EXPECT_FALSE(Shows(farDoor)) << "its stop point lies outside her room";
    EXPECT_TRUE(Shows(ownGate));
    EXPECT_FALSE(Shows(otherGate)) << "it joins other rooms";
    // Comparing the whole list checks the order and also what is absent: Lamp, Box, Far, FarDoor
    // and OtherGate, with nothing listed twice.
    std::vector<std::string> targets;
    for (const Handle<SceneItem>& item : manager->ItemsTriggeredByInventory()) targets.push_back(item->name());
    EXPECT_EQ(targets, (std::vector<std::string>{"Door", "Chest", "NearDoor", "OwnGate"})) << "her room's items, doors, then gates";
    EXPECT_EQ(nearDoor.item->currentActionHandler.Get(), nearDoor.keyBranch);
}

} // namespace
