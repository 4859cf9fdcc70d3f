/*
 * Tests how a layer's item manager ties items to tiles, icons, the heroine and the inventory. At
 * level start the manager lists active items under the tiles of their trigger areas; later reports
 * of her tile show and hide icons, begin the selected item once she reaches it and drop it once
 * she leaves. A press selects an item and either begins it at once or sends her walking. The
 * heroine, dialog and rooms note what they are asked in a shared list of calls, so the tests set
 * her tile themselves, send the report and read that list. Other tests cover inner rooms, areas
 * off the grid, item names and the inventory bar.
 */
#include "core/layer/LayerWorld.h"
#include "items/actions/SceneAction.h"
#include "items/scene/SceneItem.h"
#include "items/actions/SceneItemActionHandler.h"
#include "items/scene/SceneItemIcon.h"
#include "items/scene/TriggerArea.h"
#include "items/ItemIconParts.h"
#include "items/scene/Obstacle.h"
#include "space/rooms/InnerRoom.h"

#include <gmock/gmock.h>

namespace {

// An action that counts its beginnings and may refuse to be left.
class CountingAction : public SceneAction {
public:
    void ActionBegin() override { ++begun; }
    bool CanLeaveAction() override { return canLeave; }
    int begun = 0;
    // Cleared by a test to hold her at the item; while it is false a world tap does not end a
    // focused action.
    bool canLeave = true;
};

// What a test needs of one built item; both pointers are null until MakeItem has filled them.
struct ItemParts {
    SceneItem* item = nullptr;
    CountingAction* action = nullptr;
};

// An item below parent: its "Trigger" at the point, width tiles wide; one counting action; an icon that starts hidden.
ItemParts MakeItem(GameObject& parent, const std::string& name, float width, Vector3 at)
{
    GameObject* object = GameObject::Create(name, &parent);
    GameObject* trigger = GameObject::Create("Trigger", object);
    trigger->transform().SetPosition(at);
    Add<TriggerArea>(trigger)->tileSize = {width, 1};
    GameObject* handler = GameObject::Create("ActionHandler", object);
    Add<SceneItemActionHandler>(handler);
    ItemParts parts;
    parts.action = Add<CountingAction>(GameObject::Create("LookAtState", handler));
    MakeIconParts(GameObject::Create("Icon", object), false, true);
    // Added last, so that the trigger, the action and the icon already stand below the object when
    // the item component arrives.
    parts.item = Add<SceneItem>(object);
    return parts;
}

// A layer with two active items: Box_01 on kItemTile and the tile after it, Door_02 on kItemTile +
// 5. Hidden_03 shares the door's tile but is switched off before the level starts, so it would
// turn up in that tile's list if inactive items were registered.
class ItemManager : public LayerWorld {
protected:
    void SetUp() override
    {
        Load({0}, {}, [this](int, GameObject& rooms) {
            a = MakeItem(rooms, "Box_01", 2, TileCentre(kItemTile));
            b = MakeItem(rooms, "Door_02", 1, TileCentre(kItemTile + 5));
            off = MakeItem(rooms, "Hidden_03", 1, TileCentre(kItemTile + 5));
            off.item->gameObject()->SetActive(false);
        });
        controller->StartLevelOnLayer(layers[0]);
        manager = items[0];
        // A tile without items, so a press only selects and sends her walking until a test moves
        // her.
        heroine->tile = kItemTile + 20;
    }
    // Icons fade over 0.3 s: the answer once a fade begun now has ended.
    bool Shows(const ItemParts& p)
    {
        engine.RunFrames(20);
        return p.item->IsIconVisible();
    }

    SceneItemManager* manager = nullptr;
    ItemParts a, b, off;
};

TEST_F(ItemManager, ActiveItemsAreRegisteredOnEveryTriggerTileOnce)
{
    EXPECT_EQ(a.item->tileIndex, kItemTile);
    EXPECT_EQ(manager->ItemsOnTile(kItemTile), std::vector<SceneItem*>{a.item});
    EXPECT_EQ(manager->ItemsOnTile(kItemTile + 1), std::vector<SceneItem*>{a.item});
    EXPECT_EQ(manager->ItemsOnTile(kItemTile + 5), std::vector<SceneItem*>{b.item}) << "an inactive item is not registered";

    // The level start has registered the items once already; adding to the old lists would leave
    // the box on its tile twice.
    manager->InsertActiveItemsOnIndexes();
    EXPECT_EQ(manager->ItemsOnTile(kItemTile).size(), 1u) << "registering again starts from empty lists";
    EXPECT_TRUE(manager->ItemsOnTile(-3).empty());
    EXPECT_TRUE(manager->ItemsOnTile(100000).empty());
}

TEST_F(ItemManager, TileReportsShowAndHideTheIconsOfTheTilesItems)
{
    // Neither index shows an icon, but they are treated differently: -1 passes without a word,
    // while 0 is logged as an error.
    manager->UpdateCurrentIndexBeginSelected(-1, false);
    manager->UpdateCurrentIndexBeginSelected(0, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SceneItemManager index 0 GameLayer Layer0"));
    EXPECT_EQ(log.Count("SceneItemManager index -1"), 0);
    EXPECT_FALSE(Shows(a));

    manager->UpdateCurrentIndexBeginSelected(kItemTile + 1, false);
    EXPECT_TRUE(Shows(a));
    EXPECT_FALSE(Shows(b));

    // The same tile again changes nothing unless forced.
    a.item->HideIconNoFade();
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 1, false);
    EXPECT_FALSE(Shows(a));
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 1, true);
    EXPECT_TRUE(Shows(a));

    manager->UpdateCurrentIndexBeginSelected(kItemTile + 5, false);
    EXPECT_FALSE(Shows(a)) << "she left its tiles";
    EXPECT_TRUE(Shows(b));
    EXPECT_EQ(manager->currentIndex, kItemTile + 5);
}

TEST_F(ItemManager, APressedItemBeginsWhenSheArrivesAndIsDroppedWhenSheWalksOff)
{
    // She stands at kItemTile + 20, off the box's tiles. The press therefore makes the box the
    // selected item and starts a walk, but focus and the action wait for her arrival.
    manager->SceneItemIconPressed(a.item);
    EXPECT_EQ(manager->GetSelectedItem(), a.item);
    EXPECT_TRUE(Has(calls, "heroine walk"));
    EXPECT_FALSE(a.item->HasFocus());
    EXPECT_EQ(a.action->begun, 0);

    heroine->tile = kItemTile + 1;
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 1, false);
    EXPECT_TRUE(a.item->HasFocus());
    EXPECT_EQ(a.action->begun, 1);

    // Only the report changes here; heroine->tile still says kItemTile + 1. The item is dropped
    // because of the reported index, and the rooms are then asked for the room camera again.
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 20, false);
    EXPECT_FALSE(a.item->HasFocus());
    EXPECT_EQ(manager->GetSelectedItem(), nullptr);
    EXPECT_TRUE(Has(calls, "Layer0 rooms room camera"));

    // On its tiles, ready and with no line showing, a press begins at once and sends her nowhere.
    calls.clear();
    heroine->tile = kItemTile;
    manager->SceneItemIconPressed(a.item);
    EXPECT_TRUE(a.item->HasFocus());
    EXPECT_EQ(a.action->begun, 2);
    EXPECT_FALSE(Has(calls, "heroine walk"));
}

// A booth (an inner room) among the rooms, with a shelf over three tiles and a jar on one inside.
class InnerRoomItems : public LayerWorld {
protected:
    void SetUp() override
    {
        Load({0}, {}, [this](int, GameObject& rooms) {
            GameObject* booth = GameObject::Create("Booth", &rooms);
            room = Add<InnerRoom>(booth);
            shelf = MakeItem(*booth, "Shelf_04", 3, TileCentre(kItemTile + 11));
            // The jar's only tile is also one of the shelf's, so a single report can concern both
            // items.
            jar = MakeItem(*booth, "Jar_05", 1, TileCentre(kItemTile + 12));
        });
        controller->StartLevelOnLayer(layers[0]);
        manager = items[0];
    }
    bool Shows(const ItemParts& p)
    {
        engine.RunFrames(20);
        return p.item->IsIconVisible();
    }

    SceneItemManager* manager = nullptr;
    InnerRoom* room = nullptr;
    ItemParts shelf, jar;
};

TEST_F(InnerRoomItems, FollowHerTileOnlyWhileSheIsInside)
{
    EXPECT_TRUE(manager->ItemsOnTile(kItemTile + 11).empty()) << "on no tile list";

    heroine->tile = kItemTile + 11;
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 11, false);
    EXPECT_FALSE(Shows(shelf)) << "outside, her tile's report leaves them alone";

    // Inside, pressed on its tiles it begins; walking on to its next tile keeps it and refreshes
    // its icon (which its action hid), and the jar's icon comes and goes with the jar's tile.
    room->isInInnerRoom = true;
    manager->SceneItemIconPressed(shelf.item);
    ASSERT_TRUE(shelf.item->HasFocus());
    // Hides the icon as an action would, so that the next report has something to refresh.
    shelf.item->HideIconNoFade();
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 12, false);
    EXPECT_TRUE(shelf.item->HasFocus());
    EXPECT_EQ(manager->GetSelectedItem(), shelf.item);
    // Still 1: moving between tiles of a focused item must not begin its action a second time.
    EXPECT_EQ(shelf.action->begun, 1);
    EXPECT_TRUE(Shows(shelf));
    EXPECT_TRUE(Shows(jar));
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 10, false);
    EXPECT_FALSE(Shows(jar));
    // Off the shelf's tiles, so focus, selection and icon all go together, although she still
    // counts as inside the room.
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 20, false);
    EXPECT_FALSE(shelf.item->HasFocus());
    EXPECT_EQ(manager->GetSelectedItem(), nullptr);
    EXPECT_FALSE(Shows(shelf));

    // Pressed from off its tiles, it begins when she reaches one.
    heroine->tile = kItemTile + 20;
    manager->SceneItemIconPressed(shelf.item);
    EXPECT_FALSE(shelf.item->HasFocus());
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 12, false);
    EXPECT_TRUE(shelf.item->HasFocus());
    EXPECT_EQ(shelf.action->begun, 2);
}

// Both the filter and the whole text must be equal, so a line that merely contains the text, or
// stands under another filter, does not count.
bool LoggedUnder(const LogCapture& log, const std::string& filter, const std::string& text)
{
    return std::any_of(log.lines().begin(), log.lines().end(),
                       [&](const LogLine& l) { return l.filter == filter && l.text == text; });
}

TEST_F(ItemManager, APressOnItsTilesBeginsAtOnceWhileSheStandsOrWalks)
{
    // The fake's ready flag stands for her standing or walking states; both begin in the same frame.
    for (bool walking : {false, true}) {
        SCOPED_TRACE(walking ? "walking" : "standing");
        // Both rounds use the same box. Removing the focus and tapping the world clears the first
        // round's selection, so the second press starts from nothing.
        a.item->RemoveFocus();
        manager->TapOnLayer();
        calls.clear();
        // The action's counter runs on through both rounds, so each compares with the value just
        // before its own press.
        const int begun = a.action->begun;
        heroine->tile = walking ? kItemTile + 1 : kItemTile;
        heroine->ready = true;
        manager->SceneItemIconPressed(a.item);
        EXPECT_TRUE(a.item->HasFocus());
        EXPECT_EQ(a.action->begun, begun + 1);
        EXPECT_FALSE(Has(calls, "heroine walk")) << "no move goal";
        EXPECT_TRUE(LoggedUnder(log, "Items", "SceneItemIconPressed Box_01"));
    }
}

TEST_F(ItemManager, APressOffItsTilesSendsHerToTheStopPointAndBeginsOnHerFirstReportOfItsTile)
{
    // The action's object marks where she should stop. It is moved to a place of its own, so the
    // goal checked below can only have come from it and not from the trigger area.
    a.action->transform().SetPosition({3.5f, -2.0f, 0.0f});
    heroine->tile = kItemTile + 20;
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 20, false);
    manager->SceneItemIconPressed(a.item);
    EXPECT_EQ(manager->GetSelectedItem(), a.item);
    EXPECT_TRUE(Has(calls, "heroine walk"));
    EXPECT_EQ(heroine->goal, Vector2(3.5f, -2.0f));
    EXPECT_FALSE(heroine->goalDoubleTap);
    EXPECT_TRUE(heroine->goalTileCenter);

    // On her way: a tile of no item begins nothing; her first tile of the item begins it.
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 10, false);
    EXPECT_EQ(a.action->begun, 0);
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 1, false);
    EXPECT_TRUE(a.item->HasFocus());
    EXPECT_EQ(a.action->begun, 1);
    manager->UpdateCurrentIndexBeginSelected(kItemTile, false);
    EXPECT_EQ(a.action->begun, 1) << "a further tile of the same item does not begin it again";
}

TEST_F(ItemManager, AWorldTapDropsASelectionThatCanBeLeftAndKeepsHerAtOneThatCannot)
{
    struct Case {
        const char* what;
        bool canLeave;
    };
    for (const Case& c : {Case{"can be left", true}, Case{"cannot be left", false}}) {
        SCOPED_TRACE(c.what);
        // Has to be true before the tap, or a selection held over from the round before could not
        // be dropped. The case's own value is set only after the press has given the item focus.
        a.action->canLeave = true;
        manager->TapOnLayer();
        heroine->tile = kItemTile;
        manager->SceneItemIconPressed(a.item);
        ASSERT_TRUE(a.item->HasFocus());
        a.action->canLeave = c.canLeave;
        calls.clear();

        // The layer's tap road: she walks only when the layer does not keep her at the item.
        EXPECT_EQ(layers[0]->MustStayOnItem(), !c.canLeave);
        EXPECT_EQ(manager->MustStayOnItem(), !c.canLeave);
        // Goes through the layer and not straight to the manager, so the road of a real tap is
        // covered as well.
        layers[0]->TapOnItems();
        EXPECT_TRUE(LoggedUnder(log, "Items", "TapOnLayer Rooms selectedItem Box_01"));
        EXPECT_FALSE(Has(calls, "heroine walk"));
        EXPECT_EQ(a.item->HasFocus(), !c.canLeave);
        EXPECT_EQ(manager->GetSelectedItem(), c.canLeave ? nullptr : a.item);
    }
    a.action->canLeave = true;
    manager->TapOnLayer();
    // The first tap drops the item that the last case held; only the second finds nothing selected
    // and logs null.
    manager->TapOnLayer();
    EXPECT_TRUE(LoggedUnder(log, "Items", "TapOnLayer Rooms selectedItem null"));
}

TEST_F(ItemManager, TilesOutsideTheListsAreSkippedWithAWarningNamingTheArea)
{
    ItemParts far = MakeItem(*manager->gameObject(), "Shelf_09", 1, {500.0f, 500.0f, 0.0f});
    const std::vector<int> indexes = far.item->GetTriggerIndexes();
    ASSERT_FALSE(indexes.empty());
    // The grid has 48 x 30 = 1440 tiles with indexes 0 to 1439, so a first index of 1440 or more
    // lies past the end of the lists.
    ASSERT_GE(indexes.front(), 48 * 30);
    for (const char* op : {"InsertItem", "AddSceneItemToActiveList", "RemoveItem"}) {
        SCOPED_TRACE(op);
        const std::string what = op;
        if (what == "InsertItem") manager->InsertItem(far.item);
        else if (what == "AddSceneItemToActiveList") manager->AddSceneItemToActiveList(far.item);
        else manager->RemoveItem(far.item);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, what + ": area Shelf_09/Trigger tile " + std::to_string(indexes.front())));
    }
    EXPECT_EQ(manager->ItemsOnTile(kItemTile), std::vector<SceneItem*>{a.item}) << "the others stay registered";
}

// A crate item that is also an obstacle, its area 256 x 256 tiles (the largest allowed) on a grid
// of 48 x 30: nearly all of its tiles lie off the grid.
class LargeArea : public LayerWorld {
protected:
    void SetUp() override
    {
        Load({0}, {}, [this](int, GameObject& rooms) {
            crate = MakeItem(rooms, "Crate_07", 1, TileCentre(kItemTile));
            // 256 x 256 are 65536 tiles against 1440 on the grid. At least 64096 are skipped, so a
            // line for each tile would flood the log.
            crate.item->ItemTrigger()->tileSize = {256, 256};
            Add<Obstacle>(crate.item->gameObject());
        });
    }
    ItemParts crate;
};

TEST_F(LargeArea, LoadingTheLevelWritesAFewLinesForItNotOneATile)
{
    controller->StartLevelOnLayer(layers[0]);
    engine.RunFrames(3);
    EXPECT_THAT(items[0]->ItemsOnTile(kItemTile), testing::Contains(crate.item)) << "its tiles on the grid are registered";
    // A screenful of lines at most for the crate; each names how many tiles were skipped.
    EXPECT_LE(log.Count("Crate_07"), 24);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "InsertActiveItemsOnIndexes: area Crate_07/Trigger "));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Obstacle Crate_07: the tile below lies off the tile map for "));
}

TEST_F(ItemManager, NamesCarryTheTileIndex)
{
    struct Case {
        const char* name;
        int index;
    };
    // The number is what follows the underscore, with leading zeros allowed: Box_07 gives 7.
    // Without a number the answer is -1, and for Box_x, where the ending is no number, a line is
    // logged too.
    const Case cases[] = {{"Box_07", 7}, {"Box_12", 12}, {"Box_744", 744}, {"Box", -1}, {"Box_x", -1}};
    for (const Case& c : cases) EXPECT_EQ(SceneItemManager::indexFromName(c.name), c.index) << c.name;
    EXPECT_TRUE(log.Contains("Could not parse Box_x"));

    // The old number is replaced, not added to: Box_01 becomes Box_03. Numbers are padded to two
    // digits, and longer ones such as 744 stay whole.
    manager->NameItem(a.item->gameObject(), 3);
    EXPECT_EQ(a.item->name(), "Box_03");
    manager->NameItem(a.item->gameObject(), 744);
    EXPECT_EQ(a.item->name(), "Box_744");
}

TEST_F(ItemManager, RemoveItemTakesItOffItsTilesDropsTheSelectionAndSwitchesItOff)
{
    heroine->tile = kItemTile;
    manager->UpdateCurrentIndexBeginSelected(kItemTile, false);
    // The box gets focus first, so that its removal has a selection and a running action to end.
    manager->SceneItemIconPressed(a.item);
    ASSERT_TRUE(a.item->HasFocus());

    manager->RemoveItem(a.item);
    EXPECT_TRUE(manager->ItemsOnTile(kItemTile).empty());
    EXPECT_TRUE(manager->ItemsOnTile(kItemTile + 1).empty());
    EXPECT_FALSE(a.item->HasFocus());
    EXPECT_EQ(manager->GetSelectedItem(), nullptr);
    EXPECT_FALSE(a.item->gameObject()->activeSelf());
}

TEST_F(ItemManager, MustStayOnItemWhileTheLineOrTheActionHoldsHer)
{
    struct Case {
        const char* what;
        bool cannotHideYet;
        bool focused;
        bool canLeave;
        bool expected;
    };
    // The flags are cannotHideYet, focused, canLeave and the expected answer. An action that
    // cannot be left holds her only while its item has focus: in the last case the item is merely
    // selected from afar, and she stays free to go.
    const Case cases[] = {
        {"nothing holds her", false, false, true, false},
        {"the line cannot hide yet", true, false, true, true},
        {"a focused action that cannot be left", false, true, false, true},
        {"a focused action that can be left", false, true, true, false},
        {"an unfocused selection that cannot be left", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->TapOnLayer();
        a.item->RemoveFocus();
        a.action->canLeave = true;
        manager->TapOnLayer();
        // Her tile decides about focus: on the box's tile the press begins the action, from
        // kItemTile + 20 it only selects the item.
        heroine->tile = c.focused ? kItemTile : kItemTile + 20;
        manager->SceneItemIconPressed(a.item);
        a.action->canLeave = c.canLeave;
        dialog->cannotHideYet = c.cannotHideYet;
        EXPECT_EQ(a.item->HasFocus(), c.focused);
        EXPECT_EQ(manager->MustStayOnItem(), c.expected);
        // The dialog and the action are shared by the cases, so both holds are lifted again before
        // the next one.
        dialog->cannotHideYet = false;
        a.action->canLeave = true;
        a.item->RemoveFocus();
    }

    // A world tap keeps a selection that cannot be left.
    heroine->tile = kItemTile;
    manager->SceneItemIconPressed(a.item);
    a.action->canLeave = false;
    manager->TapOnLayer();
    EXPECT_EQ(manager->GetSelectedItem(), a.item);
}

TEST_F(ItemManager, InventoryInteractivityFollowsTheBarState)
{
    using State = InventoryHandler::InventoryState;
    struct Case {
        const char* what;
        bool carried;
        State start;
        bool hide;
        bool visible;
        State expected;
        bool interactable;
        bool visibleAfter;
    };
    // Only an active bar with something in it has its slots switched off. With an empty inventory
    // the state still turns to Inactive, but the slots stay interactable.
    const Case cases[] = {
        {"disable, hide", true, State::Active, true, true, State::Inactive, false, false},
        {"disable, keep shown", true, State::Active, false, true, State::Inactive, false, true},
        {"disable an inactive bar", true, State::Inactive, true, true, State::Inactive, true, true},
        {"disable an empty inventory", false, State::Active, true, true, State::Inactive, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inventory->EmptyInventory();
        inventory->inventoryState = State::Active;
        if (c.carried) inventory->ShowInInventory(key);
        inventory->inventoryState = c.start;
        if (c.visible) bar->FadeIn();
        engine.RunFrames(20);
        inventory->DisableInteractivity(c.hide);
        // Gives a fade of the bar time to end, since its visibility is checked right after.
        engine.RunFrames(20);
        EXPECT_EQ(inventory->inventoryState, c.expected);
        EXPECT_EQ(barParts.slots[0]->interactable, c.interactable);
        // The carried flag overrides the table: the empty inventory's row says visibleAfter, yet
        // the bar is expected to be hidden.
        EXPECT_EQ(bar->IsVisible(), c.visibleAfter && c.carried) << "an empty bar shows nothing";
    }

    inventory->EmptyInventory();
    inventory->ShowInInventory(key);
    // The state is left from the last case, and showing an object does not change it; only
    // EnableInteractivity below makes the bar active.
    ASSERT_EQ(inventory->inventoryState, State::Inactive);
    inventory->EnableInteractivity();
    engine.RunFrames(20);
    EXPECT_EQ(inventory->inventoryState, State::Active);
    EXPECT_TRUE(barParts.slots[0]->interactable);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_FALSE(inventory->IsEmpty());

    // Unselect drops the selection once and tells the listeners.
    int unselected = 0;
    // Counts only calls that pass the key, so the total of 1 checks both which object is reported
    // and that the second Unselect, with nothing selected, stays silent.
    Subscription s = inventory->onInventoryUnselected.Subscribe([&](InventoryObject* o) { unselected += o == key; });
    inventory->SelectObject(key);
    inventory->Unselect();
    inventory->Unselect();
    EXPECT_EQ(unselected, 1);
    EXPECT_FALSE(inventory->ObjectIsSelected());
}

} // namespace
