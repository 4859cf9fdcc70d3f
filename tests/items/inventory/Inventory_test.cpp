// The inventory: its objects, the handler, the bar and the item inventory branches.

#include "items/InventoryWorld.h"
#include "items/inventory/SceneItemInventoryHandler.h"
#include "platform/tween/TweenAnimation.h"

namespace {

using State = InventoryObject::State;

// Every expected slot list in these tests has three entries, one for each button of the bar, with
// an empty string for a slot that holds no object.
class Inventory : public InventoryWorld {
protected:
    // An item with an inventory handler that wants `wanted` and takes `reusable` again and again.
    SceneItemInventoryHandler* Wanting(const std::string& name, std::vector<InventoryObject*> wanted,
                                       std::vector<InventoryObject*> reusable = {})
    {
        // Item() returns the item's action handler, so the parent is the item's own object and the
        // inventory handler becomes a sibling of that action handler.
        GameObject* item = Item(name)->gameObject()->parent();
        auto* branches = GameObject::Create("InventoryHandler", item)->AddComponent<SceneItemInventoryHandler>();
        for (InventoryObject* o : wanted) branches->desiredObjects.push_back(o);
        for (InventoryObject* o : reusable) branches->reusableObjects.push_back(o);
        // Pairing waits until both lists are filled, so that no object is missed. An object wanted
        // by two items then reports two entries in UsedOnItems, as the key does in the next test.
        branches->PairWithInventory();
        return branches;
    }
};

// Three kinds of object go through the same two items: the key is wanted by both, the card is also
// wanted by both but goes at its first use, and the coin is reusable at the door only.
TEST_F(Inventory, UsesOnWantingItemsUseTheObjectUpAtTheLastOrAtOnce)
{
    InventoryObject* key = Object("Key");
    InventoryObject* card = Object("Card");
    InventoryObject* coin = Object("Coin");
    card->removeAfterFirstUse = true;
    SceneItemInventoryHandler* door = Wanting("Door", {key, card}, {coin});
    SceneItemInventoryHandler* safe = Wanting("Safe", {key, card});
    EXPECT_EQ(key->UsedOnItems().size(), 2u);
    for (InventoryObject* o : {key, card, coin}) inventory->ShowInInventory(o);
    ASSERT_EQ(Slots(), (std::vector<std::string>{"Key", "Card", "Coin"}));

    // The key's list of items shrinks from two to one here, and the state stays InInventory as
    // long as one entry is left.
    door->EvaluateInventory(key);
    EXPECT_EQ(key->state, State::InInventory) << "the safe still wants it";
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Key", "Card", "Coin"}));
    door->EvaluateInventory(key);
    EXPECT_EQ(key->UsedOnItems().size(), 1u) << "a second use on the same item does nothing";
    // The safe was the last entry, so this use empties the key's list, marks it Used, switches it
    // off and frees its slot. The other objects keep their places instead of moving up.
    safe->EvaluateInventory(key);
    EXPECT_EQ(key->state, State::Used);
    EXPECT_FALSE(key->gameObject()->activeSelf());
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "Card", "Coin"}));

    door->EvaluateInventory(card);
    EXPECT_EQ(card->state, State::Used) << "single use, although the safe still wants it";
    // The safe took the key itself but never the card. It still counts as finished, because the
    // card's state is Used no matter which item used it.
    EXPECT_TRUE(safe->IsAllInventoryObjectsUsed()) << "the safe's wishes are all used up elsewhere";

    // A reusable object goes back to NotFound instead of Used and stays switched on, so only its
    // slot is cleared.
    door->EvaluateInventory(coin);
    EXPECT_EQ(coin->state, State::NotFound);
    EXPECT_TRUE(coin->gameObject()->activeSelf()) << "it can be picked up again";
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(barParts.background->activeSelf()) << "the last shown object takes the background with it";
    // The door has taken both the key and the card itself, which leaves nothing on its list,
    // unlike the safe, whose list still held the used card.
    EXPECT_FALSE(door->IsAllInventoryObjectsUsed()) << "an empty list is not all used";
}

// The key and the mask are made the same way and differ only in name, so the name alone decides
// that carrying the mask already unlocks it while the key has to be used.
TEST_F(Inventory, LocksOpenOnceUsedAndTheMaskWhileCarried)
{
    struct Case {
        const char* name;
        State state;
        bool locked;
    };
    const Case cases[] = {
        {"Key", State::NotFound, true}, {"Key", State::InInventory, true}, {"Key", State::Used, false},
        {"Mask", State::NotFound, true}, {"Mask", State::InInventory, false}, {"Mask", State::Used, false},
    };
    for (const Case& c : cases) {
        InventoryObject* o = Object(c.name);
        // The state is written directly, without the inventory, so IsLocked is tested on the state
        // alone.
        o->state = c.state;
        EXPECT_EQ(o->IsLocked(), c.locked) << c.name << " " << InventoryObjectStateName(c.state);
    }
}

TEST_F(Inventory, AnObjectHoldsOneSlotAndAFullBarShowsNoMore)
{
    std::vector<InventoryObject*> all;
    for (const char* name : {"A", "B", "C", "D"}) all.push_back(Object(name));
    inventory->ShowInInventory(all[0]);
    inventory->ShowInInventory(all[0]);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"A", "", ""})) << "an object already in a slot is not added again";
    // A is offered a third time and ignored, B and C take the two free slots, and D finds none.
    for (InventoryObject* o : all) inventory->ShowInInventory(o);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(all[3]->state, State::InInventory) << "carried, though no slot shows it";
    // The count goes by state and not by slots, so it gives 4 with a bar of three.
    EXPECT_EQ(inventory->NumOfObjectsInInventory(), 4);
    EXPECT_EQ(inventory->AllObjectsString(), "A: InInventory | B: InInventory | C: InInventory | D: InInventory | ");
}

TEST_F(Inventory, AnInactiveInventoryShowsNewSlotsAtMinimumAlpha)
{
    InventoryObject* key = Object("Key");
    // The state has to be set before the object is shown, because it decides whether the new slot
    // appears at once or waits at alpha 0 for EnableInteractivity.
    inventory->inventoryState = InventoryHandler::InventoryState::Inactive;
    inventory->ShowInInventory(key);
    EXPECT_TRUE(barParts.background->activeSelf());
    EXPECT_FLOAT_EQ(barParts.background->GetComponent<FadeTool>()->GetCurrentAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(barParts.slots[0]->GetComponent<FadeTool>()->GetCurrentAlpha(), 0.0f);
    inventory->EnableInteractivity();
    // Twenty frames are a third of a second at 60 frames a second, which leaves the fade-in time
    // to end before visibility and the button are checked.
    engine.RunFrames(20);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_TRUE(barParts.slots[0]->interactable);
}

TEST_F(Inventory, SlotClicksSelectSwapAndClearTheSelection)
{
    InventoryObject* key = Object("Key");
    InventoryObject* card = Object("Card");
    inventory->inventoryState = InventoryHandler::InventoryState::Active;
    inventory->ShowInInventory(key);
    inventory->ShowInInventory(card);
    // The bar only reports a click and does not change the selection itself. The subscriber below
    // does that part, and a null object stands for a click on the slot that is already marked.
    std::vector<std::string> clicks;
    int unselected = 0;
    Subscription c = bar->onInventoryButtonClicked.Subscribe([&](InventoryObject* o) {
        clicks.push_back(o ? o->name() : "none");
        if (o) inventory->SelectObject(o);
        else inventory->Unselect();
    });
    Subscription u = inventory->onInventoryUnselected.Subscribe([&](InventoryObject*) { ++unselected; });
    auto click = [&](int n) { bar->ButtonClicked(barParts.slots[static_cast<std::size_t>(n)]->GetComponent<InventoryObjectHolder>()); };

    click(0);
    EXPECT_EQ(bar->MarkedObject(), key);
    // The outline is one shared object that moves under the marked slot, so its parent tells which
    // slot is marked.
    EXPECT_EQ(barParts.outline->parent(), barParts.slots[0]->gameObject());
    click(1);
    EXPECT_EQ(bar->MarkedObject(), card);
    EXPECT_EQ(inventory->SelectedObject(), card);
    EXPECT_EQ(unselected, 0) << "another slot replaces the selection without the unselected event";
    EXPECT_EQ(barParts.outline->parent(), barParts.slots[1]->gameObject());

    // These frames let the outline finish appearing, so that the alpha checks further down see
    // only its fade-out.
    engine.RunFrames(20);
    click(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Key", "Card", "none"}));
    EXPECT_EQ(unselected, 1);
    EXPECT_EQ(bar->MarkedObject(), nullptr);
    auto* outlineFade = barParts.outline->GetComponent<FadeTool>();
    EXPECT_TRUE(barParts.outline->activeSelf()) << "the outline fades out first";
    engine.RunFrames(6); // 0.1 s
    EXPECT_GT(outlineFade->GetCurrentAlpha(), 0.0f);
    // With the six frames before, this makes 14, or about 0.23 s. Once faded, the outline is
    // switched off and handed back to the bar, so it no longer hangs under a slot.
    engine.RunFrames(8); // past 0.2 s
    EXPECT_FALSE(barParts.outline->activeSelf());
    EXPECT_EQ(barParts.outline->parent(), bar->gameObject());
}

TEST_F(Inventory, AMarkedSlotPlaysItsSelectedTweensUntilUnmarkedAndAShownSlotItsOthers)
{
    // Each slot: a "Selected" tween turning its picture red, and a show tween growing it.
    struct SlotTweens {
        // Only the id separates the two tweens on a slot: the one with kSelectedTween follows the
        // marking, and the one without it runs when the slot is shown.
        TweenAnimation* selected;
        TweenAnimation* shown;
    };
    std::vector<SlotTweens> tweens;
    for (Button* slot : barParts.slots) {
        auto* selected = slot->gameObject()->AddComponent<TweenAnimation>();
        selected->id = InventoryUI::kSelectedTween;
        selected->kind = TweenAnimation::Kind::Color;
        selected->toColor = Color(1, 0, 0, 1);
        // Linear easing keeps the colour in step with time, which the half-way check below relies
        // on.
        selected->ease = TweenAnimation::Ease::Linear;
        auto* shown = slot->gameObject()->AddComponent<TweenAnimation>();
        shown->kind = TweenAnimation::Kind::Scale;
        shown->to = Vector3(2, 2, 1);
        tweens.push_back({selected, shown});
    }
    InventoryObject* key = Object("Key");
    InventoryObject* card = Object("Card");
    Image* keyPicture = barParts.slots[0]->GetComponent<Image>();

    inventory->inventoryState = InventoryHandler::InventoryState::Active;
    inventory->ShowInInventory(key);
    EXPECT_FALSE(tweens[0].shown->IsPlaying()) << "an active bar shows the slot at its end at once";
    // The scale is already at the tween's target of 2 with no frame run since the object was
    // shown.
    EXPECT_FLOAT_EQ(barParts.slots[0]->transform().localScale().x, 2.0f);
    inventory->inventoryState = InventoryHandler::InventoryState::Inactive;
    inventory->ShowInInventory(card);
    EXPECT_TRUE(tweens[1].shown->IsPlaying()) << "an inactive one lets it play";
    EXPECT_FALSE(tweens[0].selected->IsPlaying());
    inventory->inventoryState = InventoryHandler::InventoryState::Active;

    Subscription c = bar->onInventoryButtonClicked.Subscribe([&](InventoryObject* o) {
        if (o) inventory->SelectObject(o);
        else inventory->Unselect();
    });
    auto click = [&](int n) { bar->ButtonClicked(barParts.slots[static_cast<std::size_t>(n)]->GetComponent<InventoryObjectHolder>()); };
    click(0);
    EXPECT_TRUE(tweens[0].selected->IsPlaying());
    EXPECT_FALSE(tweens[1].selected->IsPlaying());
    // The picture goes from white to red, so half way green is about 0.5 while red stays 1. The
    // difference of 0.5 clears the 0.3 limit with room to spare.
    engine.RunFrames(30); // half way
    EXPECT_GT(keyPicture->color.r - keyPicture->color.g, 0.3f) << "turning red";

    // The second click on the same slot reports null, so the subscriber unselects, and the tween
    // is rewound as well as stopped.
    click(0);
    EXPECT_FALSE(tweens[0].selected->IsPlaying());
    EXPECT_TRUE(keyPicture->color == Color(1, 1, 1, 1)) << "rewound to where it started";
}

TEST_F(Inventory, TestFillShowsABarAtATimeThenAnEmptyBar)
{
    std::vector<InventoryObject*> all;
    // Seven objects do not fill whole bars of three: they give two full bars, one with a single
    // object, then an empty one, after which the fill starts again from the first object.
    for (int i = 0; i < 7; ++i) all.push_back(Object(std::to_string(i)));
    const std::vector<std::vector<std::string>> expected = {
        {"0", "1", "2"}, {"3", "4", "5"}, {"6", "", ""}, {"", "", ""}, {"0", "1", "2"}};
    for (const std::vector<std::string>& shown : expected) {
        inventory->FillInventoryForTest();
        EXPECT_EQ(Slots(), shown);
    }
    // Object 3 was on the second bar. Each fill puts back what the previous one showed, so it is
    // no longer carried.
    EXPECT_EQ(all[3]->state, State::NotFound);
    EXPECT_EQ(inventory->inventoryState, InventoryHandler::InventoryState::Active);
}

TEST_F(Inventory, BranchesChooseTheObjectsOwnElseDefaultElseNone)
{
    InventoryObject* key = Object("Key");
    InventoryObject* coin = Object("Coin");
    SceneItemInventoryHandler* door = Wanting("Door", {key});
    GameObject* keyBranch = GameObject::Create("Key", door->gameObject());
    auto* keyHandler = keyBranch->AddComponent<SceneItemActionHandler>();
    // The holder ties this branch to the key, and it is what the logged message below tells the
    // maintainer to check.
    keyBranch->AddComponent<InventoryObjectHolder>()->obj = key;

    EXPECT_EQ(door->FindActionHandler(key), keyHandler);
    // The coin has no branch and the door no "Default", so the result is null and the message
    // names the item, Door, rather than the handler's own object.
    EXPECT_EQ(door->FindActionHandler(coin), nullptr);
    EXPECT_TRUE(log.Contains("Could not find an actionhandler check that InventoryObjectHolder hasn't lost references Door"));

    // A "Default" made later is not looked for again.
    auto* fallback = GameObject::Create("Default", door->gameObject())->AddComponent<SceneItemActionHandler>();
    // The lookup for the coin above already found no "Default", and that result is kept. A default
    // branch therefore has to exist before the first lookup, as it does for the safe.
    EXPECT_EQ(door->FindActionHandler(coin), nullptr);
    SceneItemInventoryHandler* safe = Wanting("Safe", {});
    GameObject::Create("Default", safe->gameObject())->AddComponent<SceneItemActionHandler>();
    EXPECT_NE(safe->FindActionHandler(coin), nullptr);
    EXPECT_NE(fallback, nullptr);
    // The key is still unused, so the door counts as locked, but only while its inventory
    // handler's object is active.
    EXPECT_TRUE(door->IsLocked());
    door->gameObject()->SetActive(false);
    EXPECT_FALSE(door->IsLocked());
}

TEST_F(Inventory, SavedStatesPickUpOrHideTheObject)
{
    InventoryObject* key = Object("Key");
    InventoryObject* card = Object("Card");
    key->gameObject()->SetActive(false);
    // A saved 1 means InInventory: the object is switched on and takes a slot, even though it was
    // off before.
    key->UpdateStateFromSave(1);
    EXPECT_TRUE(key->gameObject()->activeSelf());
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Key", "", ""}));
    // A saved 2 means Used: the object is hidden and never passes through the bar.
    card->UpdateStateFromSave(2);
    EXPECT_FALSE(card->gameObject()->activeSelf());
    EXPECT_EQ(card->state, State::Used);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Key", "", ""}));
    // 7 matches no state, so the call leaves the earlier Used in place.
    card->UpdateStateFromSave(7);
    EXPECT_EQ(card->state, State::Used) << "an unknown saved state is refused";
}

} // namespace
