// The timeline's pick-up tool (the object into the bar and onto the item screen, the director held
// until the screen starts to hide) and the state handler that picks up all its active children.

#include "items/InventoryWorld.h"
#include "items/inventory/InventoryObjectPickupTool.h"
#include "items/inventory/InventoryObjectStateHandler.h"
#include "platform/timeline/TimelinePlayer.h"

namespace {

class PickupTool : public InventoryWorld {
protected:
    PickupTool()
    {
        key = Object("Key");
        key->gameObject()->SetActive(false);
        tool = GameObject::Create("PickupTool")->AddComponent<InventoryObjectPickupTool>();
        director = GameObject::Create("Director")->AddComponent<TimelinePlayer>();
        tool->inventoryObject = key;
        tool->director = director;
        engine.RunFrames(1);
    }

    InventoryObject* key = nullptr;
    InventoryObjectPickupTool* tool = nullptr;
    TimelinePlayer* director = nullptr;
};

TEST_F(PickupTool, PickUpShowsTheObjectAndHoldsTheDirectorUntilTheScreenStartsToHide)
{
    tool->PickUp();
    EXPECT_EQ(key->state, InventoryObject::State::InInventory);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Key", "", ""}));
    EXPECT_FALSE(key->gameObject()->activeSelf()) << "the tool does not switch the object on";
    EXPECT_TRUE(screen->ScreenVisible());
    EXPECT_EQ(director->rootSpeed(), 0.0f);

    screen->StartHideAnimation();
    EXPECT_EQ(director->rootSpeed(), 1.0f);
    // The listener went with the first hide: a later hold is not released by the screen.
    director->SetRootSpeed(0.0f);
    screen->StartHideAnimation();
    EXPECT_EQ(director->rootSpeed(), 0.0f);
}

TEST_F(PickupTool, WithoutAnObjectNothingHappensAndWithoutADirectorTheScreenStillShows)
{
    tool->inventoryObject.Reset();
    tool->PickUp();
    EXPECT_FALSE(screen->ScreenVisible());
    EXPECT_EQ(director->rootSpeed(), 1.0f);

    tool->inventoryObject = key;
    tool->director.Reset();
    tool->PickUp();
    EXPECT_TRUE(screen->ScreenVisible());
    EXPECT_EQ(key->state, InventoryObject::State::InInventory);
    screen->StartHideAnimation(); // no director to release: nothing to fail
}

TEST_F(PickupTool, PickUpAllStatesPicksUpTheActiveChildrenInSiblingOrder)
{
    GameObject* holder = GameObject::Create("States", objects);
    auto* handler = holder->AddComponent<InventoryObjectStateHandler>();
    auto child = [&](const std::string& name, bool active) {
        GameObject* o = GameObject::Create(name, holder);
        auto* obj = o->AddComponent<InventoryObject>();
        o->SetActive(active);
        return obj;
    };
    InventoryObject* second = child("Second", true);
    InventoryObject* off = child("Off", false);
    GameObject::Create("Plain", holder);
    InventoryObject* third = child("Third", true);
    engine.RunFrames(1);
    handler->PickUpAllStates();
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Second", "Third", ""}));
    EXPECT_EQ(second->state, InventoryObject::State::InInventory);
    EXPECT_EQ(third->state, InventoryObject::State::InInventory);
    EXPECT_EQ(off->state, InventoryObject::State::NotFound);
}

} // namespace
