/*
 * Keeps, for the tiles of one game layer's grid, lists of the items whose trigger area covers
 * them, and uses the heroine's tile to decide which icons show and which item has focus. The lists
 * are sized by InitWithGameLayer, filled from the items' trigger indexes and read by
 * UpdateItemsAndCurrentIndex when her tile changes; BeginSelected then starts or ends the selected
 * item's action. A pressed icon selects its item, acting at once if she is there and otherwise
 * sending her walking. While an inventory object is selected, itemsTriggeredByInventory takes the
 * place of the tile lists for showing icons. Level notices such as a layer change or a finished
 * action re-enter the same methods, and Save and Restore pair items with records by their order.
 */
#include "items/scene/SceneItemManager.h"

#include "core/input/UserInput.h"
#include "core/input/UserInputSeams.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "items/actions/SceneAction.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "items/scene/Obstacle.h"
#include "items/scene/SceneItem.h"
#include "items/scene/SceneItemClimbable.h"
#include "items/scene/SceneItemElevator.h"
#include "items/scene/SceneItemIcon.h"
#include "items/scene/TriggerArea.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "save/SaveDataSceneItem.h"
#include "save/SaveRecordValues.h"
#include "space/gates/LayerGateManager.h"
#include "space/rooms/InnerRoom.h"
#include "space/rooms/RoomScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "ui/level/LevelUIManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

HUSH_REGISTER_COMPONENT(SceneItemManager);

namespace {

std::string NameOr(SceneItem* item, const char* none) { return item ? item->name() : std::string(none); }

bool Holds(const std::vector<Handle<SceneItem>>& list, const SceneItem* item)
{
    // Compares what the handles point to. A null item would match a handle whose item is gone, so
    // callers pass one that exists.
    return std::any_of(list.begin(), list.end(), [&](const Handle<SceneItem>& h) { return h.Get() == item; });
}

// An item below an inner room is registered only when its room is entered.
bool InInnerRoom(SceneItem* item)
{
    // The walk starts at the parent, so a room component on the item's own object doesn't count.
    for (GameObject* o = item->gameObject()->parent(); o; o = o->parent())
        for (const auto& c : o->components())
            if (c->TypeName() == "InnerRoom") return true;
    return false;
}

// The inner room an item lies below, or none.
InnerRoom* InnerRoomOf(SceneItem* item)
{
    GameObject* parent = item->gameObject()->parent();
    return parent ? parent->GetComponentInParent<InnerRoom>(true) : nullptr;
}

// Copies, so that the walk survives items being added to or taken off the list meanwhile.
std::vector<SceneItem*> Live(const std::vector<Handle<SceneItem>>& list)
{
    // Handles whose item is gone are dropped. The result holds plain pointers and is meant for one
    // walk, not for keeping.
    std::vector<SceneItem*> out;
    for (const Handle<SceneItem>& h : list)
        if (SceneItem* item = h.Get()) out.push_back(item);
    return out;
}

// Runs one step of a notice or callback; a failure below is logged with its cause instead of
// reaching the code that raised the notice.
template <class F>
void Guarded(const std::string& what, F&& step)
{
    // Only exceptions derived from std::exception are caught; anything else passes through to the
    // caller.
    try {
        step();
    } catch (const std::exception& e) {
        Debug::LogError("SceneItemManager " + what + ": " + e.what());
    }
}

} // namespace

void SceneItemManager::Describe(FieldTable<SceneItemManager>& t)
{
    t.Field("itemPrefab", &SceneItemManager::itemPrefab);
    t.Field("doorPrefab", &SceneItemManager::doorPrefab);
    t.Field("roomGatePrefab", &SceneItemManager::roomGatePrefab);
    t.Field("invActionPrefab", &SceneItemManager::invActionPrefab);
    t.Method("SceneItemIconPressed", &SceneItemManager::SceneItemIconPressed);
    t.Method("TapOnLayer", &SceneItemManager::TapOnLayer);
    t.Method("HideSelectableIcons", &SceneItemManager::HideSelectableIcons);
}

void SceneItemManager::InitWithGameLayer(::GameLayer* newGameLayer)
{
    GameLayerObject::InitWithGameLayer(newGameLayer);
    // The grid size comes from a child found by the name "Tilemap". Without it, or without a
    // TileMap on it, there are no lists and no item can be registered.
    GameObject* tilemap = newGameLayer ? newGameLayer->gameObject()->FindChild("Tilemap") : nullptr;
    TileMap* map = tilemap ? tilemap->GetComponent<TileMap>() : nullptr;
    const std::int64_t cells = map ? std::max<std::int64_t>(0, map->CellCount()) : 0;
    // Assigning empties whatever the lists held, so the items have to be inserted again after this
    // call.
    _activeItemsOnTiles.assign(static_cast<size_t>(cells), {});
    // The remembered tile referred to the old lists. With -1, later code falls back to ownMcList_
    // until her tile is reported again.
    mcListIndex_ = -1;
}

void SceneItemManager::OnEnable()
{
    // Old subscriptions go first, so that enabling again doesn't make a notice arrive twice.
    subscriptions_.clear();
    // The context is read at this moment: if there is none yet, the four level notices stay
    // unconnected until the next enabling. The same holds for the inventory below.
    if (LevelContext* context = LevelContext::Current()) {
        subscriptions_.push_back(context->onChangeGameLayerStart.Subscribe([this](float duration, bool moveIn) {
            Guarded("GameLayerChangeStart", [&] { GameLayerChangeStart(duration, moveIn); });
        }));
        subscriptions_.push_back(context->onActionControlComplete.Subscribe(
            [this](::GameLayer* l) { Guarded("ActionControlComplete", [&] { ActionControlComplete(l); }); }));
        subscriptions_.push_back(context->onActionsNeedUpdate.Subscribe(
            [this](::GameLayer* l) { Guarded("UpdateItemsChecksInventory", [&] { UpdateItemsChecksInventory(l); }); }));
        subscriptions_.push_back(context->onHideUI.Subscribe([this](bool hide) { Guarded("HideUI", [&] { HideUI(hide); }); }));
    }
    if (::InventoryHandler* inventory = Inventory())
        subscriptions_.push_back(inventory->onInventoryUnselected.Subscribe(
            [this](InventoryObject* o) { Guarded("InventoryObjectDeselected", [&] { InventoryObjectDeselected(o); }); }));
}

void SceneItemManager::OnDisable()
{
    subscriptions_.clear();
    // Held apart from the list because it waits for a single event, the closing of a dialog, and
    // is taken and dropped while the manager is enabled.
    dialogShown_.Reset();
}

ILayerHeroine* SceneItemManager::Heroine()
{
    ::GameLayer* layer = GameLayer();
    GameObject* heroine = layer ? layer->MainCharacter() : nullptr;
    return heroine ? heroine->GetComponent<ILayerHeroine>() : nullptr;
}

ILayerRoomManager* SceneItemManager::RoomManager() { return gameObject()->GetComponent<ILayerRoomManager>(); }

IItemDialogBox* SceneItemManager::DialogBox()
{
    ::GameLayer* layer = GameLayer();
    // A layer with another kind of interface manager gives null here and so has no dialog box.
    auto* ui = dynamic_cast<LevelUIManager*>(layer ? layer->UIManager() : nullptr);
    // Asked every frame: the search below the interface holds while the structure does.
    if (dialogBoxStamp_.Holds() && dialogBoxUi_ == ui) return dialogBox_;
    // A plain pointer, usable only while the stamp holds and the interface is the same one; either
    // change forces a new search. A null result is remembered too, so a layer without a dialog
    // isn't searched every frame.
    dialogBox_ = ui ? ui->gameObject()->GetComponentInChildren<IItemDialogBox>(true) : nullptr;
    dialogBoxUi_ = ui;
    dialogBoxStamp_.Take();
    return dialogBox_;
}

::InventoryHandler* SceneItemManager::Inventory()
{
    // A miss isn't remembered, so an inventory that appears later is found by the next call.
    if (!_inventory) _inventory = ::InventoryHandler::Find();
    return _inventory.Get();
}

const std::vector<Handle<SceneItem>>& SceneItemManager::AllItems()
{
    // The flag, not an empty list, marks the search as done, so a layer without items isn't
    // searched each time. Items created afterwards don't join the list while the flag stands.
    if (!allItemsFound_) {
        _allItems.clear();
        for (SceneItem* item : gameObject()->GetComponentsInChildren<SceneItem>(true)) _allItems.push_back(item);
        allItemsFound_ = true;
    }
    return _allItems;
}

std::vector<Handle<SceneItem>>* SceneItemManager::TileList(int i)
{
    // Sizes the lists on first use, for callers that come before InitWithGameLayer. The returned
    // pointer leads into the vector and dies when the lists are sized again; null means the tile
    // is outside the grid.
    if (_activeItemsOnTiles.empty() && GameLayer()) InitWithGameLayer(GameLayer());
    return ValidIndex(i) ? &_activeItemsOnTiles[static_cast<size_t>(i)] : nullptr;
}

bool SceneItemManager::TileHolds(int i, SceneItem* item) const
{
    return ValidIndex(i) && Holds(_activeItemsOnTiles[static_cast<size_t>(i)], item);
}

std::vector<SceneItem*> SceneItemManager::ItemsOnTile(int i) const
{
    // Returns a copy, so callers can remove items from the tile while walking over it.
    return ValidIndex(i) ? Live(_activeItemsOnTiles[static_cast<size_t>(i)]) : std::vector<SceneItem*>{};
}

void SceneItemManager::ClearActiveIndexes()
{
    for (auto& list : _activeItemsOnTiles) list.clear();
}

void SceneItemManager::InsertActiveItemsOnIndexes()
{
    if (_activeItemsOnTiles.empty() && GameLayer()) InitWithGameLayer(GameLayer());
    // Rebuilds from nothing. The loop below appends without looking for duplicates and relies on
    // the lists being empty.
    ClearActiveIndexes();
    for (SceneItem* item : Live(AllItems())) {
        // Looks at the item's own switch, not its parents', so an item in a room that is off at
        // the moment is still registered.
        if (!item->gameObject()->activeSelf()) continue;
        const std::vector<int> indexes = item->GetTriggerIndexes();
        if (indexes.empty()) continue;
        // The first trigger tile stands for the item in its name and in the sorting: indexes 41,
        // 42 and 57 give 41. It is set before the inner room test, so items in there get it as
        // well.
        item->tileIndex = indexes.front();
        if (InInnerRoom(item)) continue;
        std::vector<int> outside;
        for (int index : indexes) {
            std::vector<Handle<SceneItem>>* list = TileList(index);
            if (!list) outside.push_back(index);
            else list->push_back(item);
        }
        WarnOutside(item, outside, "InsertActiveItemsOnIndexes");
    }
}

void SceneItemManager::WarnOutside(SceneItem* item, const std::vector<int>& outside, const char* what) const
{
    if (outside.empty()) return;
    // The area is looked up for the text only; an item without one is reported under the word
    // "Trigger".
    TriggerArea* area = item->ItemTrigger();
    const std::string areaName = area ? area->gameObject()->name() : std::string("Trigger");
    // One line for the whole area: a large area past the grid would otherwise write a line a tile.
    Debug::LogWarning("SceneItemManager " + name() + " " + what + ": area " + item->name() + "/" + areaName + " " +
                      TriggerArea::TilesText(outside) + (outside.size() == 1 ? " is" : " are") +
                      " outside the tile lists 0.." + std::to_string(_activeItemsOnTiles.size()) + ", skipped");
}

void SceneItemManager::AddSceneItemToActiveList(SceneItem* item)
{
    // Items below an inner room are turned away here. InsertItem is the way in for them, as it
    // doesn't make this test.
    if (!item || InInnerRoom(item)) return;
    std::vector<int> outside;
    for (int index : item->GetTriggerIndexes()) {
        std::vector<Handle<SceneItem>>* list = TileList(index);
        if (!list) outside.push_back(index);
        else if (!Holds(*list, item)) list->push_back(item);
    }
    WarnOutside(item, outside, "AddSceneItemToActiveList");
}

// Safe to repeat: a tile that already holds the item doesn't get it twice.
void SceneItemManager::InsertItem(SceneItem* item)
{
    if (!item) return;
    std::vector<int> outside;
    for (int index : item->GetTriggerIndexes()) {
        std::vector<Handle<SceneItem>>* list = TileList(index);
        // A trigger tile outside the layer's grid cannot hold the heroine; it is left out.
        if (!list) outside.push_back(index);
        else if (!Holds(*list, item)) list->push_back(item);
    }
    WarnOutside(item, outside, "InsertItem");
}

void SceneItemManager::RemoveItem(SceneItem* item)
{
    if (!item) return;
    std::vector<int> outside;
    for (int index : item->GetTriggerIndexes()) {
        std::vector<Handle<SceneItem>>* list = TileList(index);
        if (!list) {
            outside.push_back(index);
            continue;
        }
        // Removes all handles to the item in one pass. Handles that have lost their item stay, and
        // are skipped when the tile is read through ItemsOnTile.
        list->erase(std::remove_if(list->begin(), list->end(), [&](const Handle<SceneItem>& h) { return h.Get() == item; }),
                    list->end());
    }
    WarnOutside(item, outside, "RemoveItem");
    // On a layer that is switched off the selection and focus are left as they are. Elsewhere
    // focus is taken away while the item is still active, hence the order with the last line.
    if (gameObject()->activeInHierarchy() && _selectedItem == item) {
        item->RemoveFocus();
        _selectedItem.Reset();
    }
    // The item is switched off, not destroyed, so it stays in AllItems and still gets a record in
    // Save.
    item->gameObject()->SetActive(false);
}

void SceneItemManager::CleanUpRemoveablesOnIndex(int i)
{
    if (!ValidIndex(i)) return;
    // RemoveItem changes the tile's own list, so the walk runs over a copy, last item first.
    const std::vector<SceneItem*> items = ItemsOnTile(i);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        SceneItem* item = *it;
        if (!item->ShouldRemove()) continue;
        // The selection is cleared first, so RemoveItem no longer sees the item as selected and
        // skips its RemoveFocus. The camera is handed back to the heroine's room here instead.
        if (_selectedItem == item) {
            _selectedItem.Reset();
            if (ILayerRoomManager* rooms = RoomManager()) rooms->UseHeroineRoomCamera();
        }
        RemoveItem(item);
    }
}

// The same sweep over the whole grid, without touching the camera. Each tile is copied when its
// turn comes, so an item on tiles 5 and 6 is taken off both at 5 and doesn't turn up again at 6.
void SceneItemManager::CleanUpRemovables()
{
    for (int i = 0; i < static_cast<int>(_activeItemsOnTiles.size()); ++i) {
        const std::vector<SceneItem*> items = ItemsOnTile(i);
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            SceneItem* item = *it;
            if (!item->ShouldRemove()) continue;
            if (_selectedItem == item) _selectedItem.Reset();
            RemoveItem(item);
        }
    }
}

void SceneItemManager::UpdateCurrentIndexBeginSelected(int mcIndex, bool forceUpdate)
{
    // Standing still costs nothing; forceUpdate is for callers that need the icons refreshed on
    // the same tile.
    if (mcIndex == currentIndex && !forceUpdate) return;
    // Must come before BeginSelected, which tests the selected item against the tile stored here.
    UpdateItemsAndCurrentIndex(mcIndex);
    BeginSelected();
}

void SceneItemManager::UpdateItemsAndCurrentIndex(int mcIndex)
{
    // Stored before the checks, so currentIndex can hold a value the lists don't know.
    // mcListIndex_ changes only after the checks and keeps the last tile that was accepted.
    currentIndex = mcIndex;
    // -1 means that she is on no tile, as set when a layer change starts. Icons and lists are left
    // as they are.
    if (mcIndex == -1) return;
    if (_activeItemsOnTiles.empty() && GameLayer()) InitWithGameLayer(GameLayer());
    // The accepted range starts at 1: with 200 lists, indexes 1 to 199 pass, and 0 is reported as
    // an error.
    if (mcIndex < 1 || mcIndex >= static_cast<int>(_activeItemsOnTiles.size())) {
        ::GameLayer* layer = GameLayer();
        Debug::LogError("SceneItemManager index " + std::to_string(mcIndex) + " GameLayer " + (layer ? layer->name() : std::string("null")));
        return;
    }
    // The items of the tile she leaves are copied before mcListIndex_ moves on; afterwards the old
    // tile could no longer be found.
    const std::vector<SceneItem*> previous = ValidIndex(mcListIndex_) ? ItemsOnTile(mcListIndex_) : Live(ownMcList_);
    mcListIndex_ = mcIndex;
    ::InventoryHandler* inventory = Inventory();
    // With an object selected, UpdateItemsForInventory decides which icons show, so just the
    // clean-up is done here.
    if (inventory && inventory->ObjectIsSelected()) {
        CleanUpRemoveablesOnIndex(mcIndex);
        return;
    }
    // Listed items are expected to be active. One that was switched off without RemoveItem is
    // still on the list and gets reported instead of shown.
    for (SceneItem* item : ItemsOnTile(mcIndex)) {
        if (item->gameObject()->activeInHierarchy()) item->UpdateAndShowIcon();
        else Debug::LogError("Item is not deactivated correctly. Please change it! " + item->name());
    }
    // The items inside an inner room are on no tile list: while she is inside, they follow her tile
    // as the listed items do.
    for (SceneItem* item : Live(AllItems())) {
        InnerRoom* room = InnerRoomOf(item);
        if (!room || !room->IsInside() || !item->gameObject()->activeInHierarchy()) continue;
        if (item->ContainsTrigger(mcIndex)) item->UpdateAndShowIcon();
        else item->HideIcon();
    }
    // Sorts out the tile she left. For a step from 12 to 13, an item with trigger 12 alone hides
    // its icon, and one with 12 and 13 was already refreshed above and is left alone. One whose
    // trigger covers 13 but is missing from that list is added to it.
    for (SceneItem* item : previous) {
        if (!item->ContainsTrigger(mcIndex)) {
            item->HideIcon();
        } else if (!TileHolds(mcIndex, item)) {
            Debug::Log("oldHighLightedItem Keep " + item->name());
            // mcIndex passed the range check above, so the list can be reached directly.
            _activeItemsOnTiles[static_cast<size_t>(mcIndex)].push_back(item);
        }
    }
    CleanUpRemoveablesOnIndex(mcIndex);
}

void SceneItemManager::BeginSelected()
{
    SceneItem* selected = _selectedItem.Get();
    if (!selected) return;
    // An item inside an inner room is on no tile list: its own trigger tells whether she is on it.
    const bool onTile = ValidIndex(mcListIndex_) && (TileHolds(mcListIndex_, selected) ||
                                                     (InInnerRoom(selected) && selected->ContainsTrigger(mcListIndex_)));
    // Arriving at the selected item gives it focus and starts its action; leaving a focused one
    // ends it and forgets the selection. A selected item she hasn't reached has no focus and stays
    // selected, which is how a walk started by SceneItemIconPressed ends in an action.
    if (onTile && !selected->HasFocus()) {
        selected->AddFocusAndBeginAction();
    } else if (!onTile && selected->HasFocus()) {
        selected->RemoveFocus();
        if (ILayerRoomManager* rooms = RoomManager()) rooms->StartUsingRoomCamera();
        _selectedItem.Reset();
    }
}

bool SceneItemManager::MustStayOnItem()
{
    IItemDialogBox* dialog = DialogBox();
    // The dialog is asked first and can hold her by itself, even with nothing selected. A selected
    // item holds her only once it has focus.
    if (dialog && dialog->CannotHideYet()) return true;
    SceneItem* selected = _selectedItem.Get();
    return selected && selected->HasFocus() && !selected->CanLeaveItem();
}

bool SceneItemManager::HideDialogIfShowing()
{
    IItemDialogBox* dialog = DialogBox();
    // Returns true only if this call closed a dialog. A missing dialog and one already hiding both
    // give false, and callers use that to skip their follow-up.
    if (!dialog || dialog->IsHiding()) return false;
    dialog->HideDialog();
    return true;
}

void SceneItemManager::SceneItemIconPressed(SceneItem* item)
{
    if (!item) return;
    // The old selection and the flags below are read before anything acts, because starting or
    // progressing an action can change them.
    SceneItem* old = _selectedItem.Get();
    ILayerHeroine* heroine = Heroine();
    IItemDialogBox* dialog = DialogBox();
    const bool ready = heroine && heroine->ReadyForSceneAction();
    const bool onTiles = heroine && item->ContainsTrigger(heroine->GetCurrentTileIndex());
    const bool dialogHiding = !dialog || dialog->IsHiding();
    auto text = [](bool b) { return b ? std::string("True") : std::string("False"); };
    Console::Log("Items", "SceneItemIconPressed " + item->name());
    ::LevelManager* level = LevelManager();
    auto* input = level ? level->GetComponent<ILevelUserInput>() : nullptr;
    if (::UserInput* record = input ? input->UserInput() : nullptr) record->UpdateGameTouchPoint();
    Console::Log("Items", "newSelectedItem " + item->name() + " oldSelectedItem " + NameOr(old, " null "));
    Console::Log("Items", "mc.ReadyForSceneAction() " + text(ready) + " newSelectedItem.HasFocus() " + text(item->HasFocus()) +
                              " ContainsTrigger " + text(onTiles) + " Dialog is hiding " + text(dialogHiding));

    // When she is ready and on the trigger, a focused item moves on a step and an unfocused one
    // starts, unless a dialog is still up. A focused item also moves on when she isn't ready or
    // isn't on its tiles.
    if (ready && onTiles) {
        if (item->HasFocus()) item->Progress();
        else if (dialogHiding) item->AddFocusAndBeginAction();
    } else if (item->HasFocus()) {
        item->Progress();
    }
    if (SceneItemIcon* icon = item->Icon()) icon->StartSelectedState();

    if (item != old) {
        // The former item gives up its focus and its dialog closes. An item with isTrigger set
        // keeps both.
        if (old && old->HasFocus() && !old->isTrigger) {
            old->RemoveFocus();
            HideDialogIfShowing();
            // The camera goes back to her room only if the new item hasn't just taken focus;
            // otherwise this would undo a view set up by its action.
            if (!item->HasFocus())
                if (ILayerRoomManager* rooms = RoomManager()) rooms->UseHeroineRoomCamera();
        }
        if (old)
            if (SceneItemIcon* icon = old->Icon()) icon->StopSelectedState();
        ::InventoryHandler* inventory = Inventory();
        // With an object in hand several targets may show icons. After the choice only the pressed
        // one keeps its icon.
        if (inventory && inventory->ObjectIsSelected())
            for (SceneItem* target : Live(itemsTriggeredByInventory))
                if (target != item) target->HideIcon();
        _selectedItem = item;
    }
    // Asked again, since the calls above may have given focus. If not, she walks to the item's
    // goal, and BeginSelected starts the action once her tile is inside the trigger.
    if (!item->HasFocus() && heroine) heroine->TapPointFromUser(item->GetMoveGoal(), false, true);
}

void SceneItemManager::TapOnLayer()
{
    SceneItem* selected = _selectedItem.Get();
    Console::Log("Items", "TapOnLayer " + name() + " selectedItem " + NameOr(selected, "null"));
    // An item that can't be left yet ignores the tap and stays selected.
    if (!selected || !selected->CanLeaveItem()) return;
    selected->RemoveFocus();
    if (ILayerRoomManager* rooms = RoomManager()) rooms->StartUsingRoomCamera();
    _selectedItem.Reset();
}

void SceneItemManager::InventoryObjectSelected(InventoryObject* /*selectedObj*/)
{
    // The selected item is told only when a dialog was really closed by this call.
    if (HideDialogIfShowing())
        if (SceneItem* selected = _selectedItem.Get()) selected->HidesDialog();
    // Has to run before the loop below, which spares the items this call has put into
    // itemsTriggeredByInventory.
    UpdateItemsForInventory();
    if (!ValidIndex(mcListIndex_)) return;
    for (SceneItem* item : ItemsOnTile(mcListIndex_))
        if (!Holds(itemsTriggeredByInventory, item)) item->HideIcon();
}

void SceneItemManager::UpdateItemsForInventory()
{
    // Cleared at the start, so if a step below throws, the list holds just the targets found up to
    // then.
    itemsTriggeredByInventory.clear();
    ILayerRoomManager* rooms = RoomManager();
    GameObject* room = rooms ? rooms->HeroineRoom() : nullptr;
    try {
        if (room) {
            // Inactive items are left out. Their actions are refreshed before the question, so
            // that the answer fits the present state.
            for (SceneItem* item : room->GetComponentsInChildren<SceneItem>(false)) {
                item->UpdateActions();
                if (item->CanUseInventoryOnItem()) itemsTriggeredByInventory.push_back(item);
            }
        }
        // The lifts with a stop in her room that takes the object.
        RoomScript* mcRoom = room ? room->GetComponent<RoomScript>() : nullptr;
        // Lifts are searched in the whole layer, because one that stops in her room may belong to
        // another part of the tree. mcRoom is null when she is in no room.
        for (SceneItemElevator* elevator : gameObject()->GetComponentsInChildren<SceneItemElevator>(false))
            if (elevator->CanUseInventory(mcRoom)) itemsTriggeredByInventory.push_back(elevator);
        // Gates come as an interface type, and those that aren't scene items are passed over by
        // the cast.
        if (auto* gates = gameObject()->GetComponent<LayerGateManager>())
            for (ILayerSceneItem* door : gates->FindGatesActivatedByInventory())
                if (auto* item = dynamic_cast<SceneItem*>(door)) itemsTriggeredByInventory.push_back(item);
        // Icons are shown after the collecting is complete, so a failure while collecting shows
        // none of them.
        for (SceneItem* target : Live(itemsTriggeredByInventory)) target->UpdateAndShowIcon();
    } catch (const std::exception& e) {
        ::GameLayer* layer = GameLayer();
        const std::string where = gameObject()->scene() ? gameObject()->scene()->name() : std::string();
        const std::string layerName = layer ? layer->name() : std::string("null");
        const std::string message =
            room ? where + " " + layerName + " " + room->name() : where + " " + layerName + " Current room is null";
        Debug::LogError(message + ": " + e.what());
    }
}

void SceneItemManager::InventoryObjectDeselected(InventoryObject* /*obj*/)
{
    for (SceneItem* target : Live(itemsTriggeredByInventory))
        if (target->IsIconVisible()) target->HideIcon();
    // Emptied before the tile update, so that no later call takes these items for targets of an
    // object that is no longer selected.
    itemsTriggeredByInventory.clear();
    ::LevelManager* level = LevelManager();
    // Outside user input, for example during a scripted scene, the target icons go off but the
    // tile's icons don't come back. Without a level manager the update goes ahead.
    if (level && level->GameState() != ::LevelManager::InputState::GameUserInput) return;
    ILayerHeroine* heroine = Heroine();
    // Her tile is asked anew, since she may have moved meanwhile; without a heroine the last known
    // index serves.
    UpdateItemsAndCurrentIndex(heroine ? heroine->GetCurrentTileIndex() : currentIndex);
    BeginSelected();
}

void SceneItemManager::UpdateItemsChecksInventory(::GameLayer* layer)
{
    // The notice names a layer and reaches the managers of the others as well, which ignore it.
    if (layer != GameLayer()) return;
    ILayerController* controller = GameLayerController();
    // During a shift between layers the update would show icons on a layer that is still moving.
    if (controller && controller->LayerShiftInProgress()) return;
    ::InventoryHandler* inventory = Inventory();
    if (inventory && inventory->ObjectIsSelected()) UpdateItemsForInventory();
    else UpdateItemsAndCurrentIndex(currentIndex);
}

void SceneItemManager::GameLayerChangeStart(float, bool)
{
    // Focus goes but the selection stays, so BeginSelected can give the focus back if she stands
    // on the item again.
    if (SceneItem* selected = _selectedItem.Get(); selected && selected->HasFocus()) selected->RemoveFocus();
    // Makes the next tile report count as a change: if she comes back on tile 17, having left from
    // 17, the icons are still refreshed.
    currentIndex = -1;
}

void SceneItemManager::ActionControlComplete(::GameLayer* layer)
{
    if (layer != GameLayer()) return;
    // Dropping the object comes first, so that the update below goes by her tile and not by the
    // inventory targets.
    if (::InventoryHandler* inventory = Inventory()) inventory->Unselect();
    IItemDialogBox* dialog = DialogBox();
    if (!dialog || dialog->IsHiding()) {
        UpdateItemsChecksInventory(layer);
        if (::InventoryHandler* inventory = Inventory()) inventory->EnableInteractivity();
        return;
    }
    // A dialog is still open, so the update and the inventory wait until it starts to hide. A new
    // assignment replaces an earlier wait.
    dialogShown_ = dialog->SubscribeStartHide([this] { DialogShown(); });
}

// Despite the name this runs when the dialog starts to hide, and makes up for the steps
// ActionControlComplete put off.
void SceneItemManager::DialogShown()
{
    UpdateItemsChecksInventory(GameLayer());
    if (::InventoryHandler* inventory = Inventory()) inventory->EnableInteractivity();
    // Comes last because it drops the subscription whose callback is running at this moment.
    dialogShown_.Reset();
}

void SceneItemManager::HideUI(bool hideInventory)
{
    HideSelectableIcons();
    if (::InventoryHandler* inventory = Inventory()) inventory->DisableInteractivity(hideInventory);
}

void SceneItemManager::HideSelectableIcons()
{
    ::InventoryHandler* inventory = Inventory();
    // Which icons are up depends on the mode: the inventory targets with an object selected,
    // otherwise the items of her tile.
    if (inventory && inventory->ObjectIsSelected()) {
        for (SceneItem* target : Live(itemsTriggeredByInventory)) target->HideIcon();
        return;
    }
    const std::vector<SceneItem*> mine = ValidIndex(mcListIndex_) ? ItemsOnTile(mcListIndex_) : Live(ownMcList_);
    for (SceneItem* item : mine) item->HideIcon();
}

void SceneItemManager::HideIcon()
{
    if (SceneItem* selected = _selectedItem.Get()) selected->HideIcon();
}

void SceneItemManager::UnactivateItems()
{
    // The icon is hidden and the focus removed without asking CanLeaveItem, so this ends an action
    // the player couldn't leave by tapping.
    if (SceneItem* selected = _selectedItem.Get()) {
        selected->HideIcon();
        selected->RemoveFocus();
    }
    _selectedItem.Reset();
    if (IItemDialogBox* dialog = DialogBox()) dialog->HideDialog();
}

void SceneItemManager::Discovered()
{
    // A selection without focus, such as an item she is still walking to, survives this call.
    if (SceneItem* selected = _selectedItem.Get(); selected && selected->HasFocus()) {
        selected->RemoveFocus();
        _selectedItem.Reset();
    }
    HideSelectableIcons();
}

void SceneItemManager::StartTimelineControlFromTrigger() { Discovered(); }

void SceneItemManager::EndTimelineControl()
{
    if (SceneItem* selected = _selectedItem.Get()) selected->TimelineControlStopped();
}

void SceneItemManager::EndTimelineControlFromTrigger(int mcIndex)
{
    IItemDialogBox* dialog = DialogBox();
    // While a dialog is up the icons are left alone.
    if (!dialog || dialog->IsHiding()) UpdateItemsAndCurrentIndex(mcIndex);
}

void SceneItemManager::InsertObstacles()
{
    // Obstacles change the tile map one by one, each guarded by itself, so one that fails doesn't
    // keep the rest from being entered.
    for (Obstacle* obstacle : gameObject()->GetComponentsInChildren<Obstacle>(false))
        Guarded("InsertObstacles " + obstacle->name(), [&] { obstacle->AdjustTileMap(); });
}

void SceneItemManager::MakeGameObjectsSavable()
{
    Debug::Log(TypeName() + " MakeGameObjectsSavable");
    // Searches the tree afresh instead of using AllItems, so items added since that list was built
    // are included.
    for (SceneItem* item : gameObject()->GetComponentsInChildren<SceneItem>(true)) item->MakeGameObjectsSavable();
}

void SceneItemManager::PrintIndexes()
{
    if (_activeItemsOnTiles.empty()) {
        Debug::Log("itemsOnMCTileIndexes is null");
        return;
    }
    for (int i = 0; i < static_cast<int>(_activeItemsOnTiles.size()); ++i)
        for (SceneItem* item : ItemsOnTile(i)) Debug::Log(item->name() + " i " + std::to_string(i));
}

void SceneItemManager::CreateIndexesFromButton()
{
    // The order matters: this sizes and fills the lists, the next step writes tileIndex and the
    // names, and the last one sorts by comparing those names with tileIndex.
    InsertActiveItemsOnIndexes();
    AddIndexesToItemNames();
    ReorderAllItems();
}

void SceneItemManager::AddIndexesToItemNames()
{
    const std::vector<SceneItem*> all = Live(AllItems());
    Debug::Log("AddIndexesToItemNames " + std::to_string(all.size()));
    for (SceneItem* item : all) {
        if (!item->gameObject()->activeSelf()) continue;
        const std::vector<int> indexes = item->GetTriggerIndexes();
        // An item without trigger tiles keeps its name and its old tileIndex.
        if (indexes.empty()) continue;
        item->tileIndex = indexes.front();
        NameItem(item->gameObject(), item->tileIndex);
    }
}

void SceneItemManager::ReorderAllItems()
{
    const std::vector<SceneItem*> all = Live(AllItems());
    Debug::Log("ReorderAllItems " + std::to_string(all.size()));
    for (SceneItem* item : all) {
        GameObject* object = item->gameObject();
        GameObject* parent = object->parent();
        if (!parent) continue;
        for (int i = 0; i < parent->childCount(); ++i) {
            GameObject* sibling = parent->GetChild(i);
            // Looks for the first sibling with a smaller number, which yields a descending order:
            // Item_12, Item_07, Item_30 becomes Item_30, Item_12, Item_07. Names without a
            // readable number count as -1 and so end up behind the numbered ones; equal numbers
            // aren't swapped.
            if (sibling == object || indexFromName(sibling->name()) >= item->tileIndex) continue;
            // Moves an item towards the front only. One that already stands before the smaller
            // sibling is in place.
            if (i < object->GetSiblingIndex()) object->SetSiblingIndex(i);
            break;
        }
    }
}

void SceneItemManager::ShowAllIcons()
{
    for (SceneItem* item : Live(AllItems()))
        if (item->gameObject()->activeInHierarchy()) item->ShowIconNoFade();
}

void SceneItemManager::HideIconsFromButton()
{
    for (SceneItem* item : Live(AllItems())) item->HideIconNoFade();
}

void SceneItemManager::UpdateTileIndexesFromEditor()
{
    // The trigger tiles are worked out first, because the names below are made from them.
    for (TriggerArea* area : gameObject()->GetComponentsInChildren<TriggerArea>(true)) area->CreateTriggerIndexes();
    AddIndexesToItemNames();
}

void SceneItemManager::NameItem(GameObject* object, int index)
{
    if (!object) return;
    // Keeps what stands before the first underscore, so Door_12 gives Door and renaming twice
    // doesn't pile up numbers. A name without one is kept whole; a name that begins with one gives
    // an empty prefix, and the item's type supplies a word.
    std::string prefix = object->name().substr(0, object->name().find('_'));
    if (prefix.empty()) {
        SceneItem* item = object->GetComponent<SceneItem>();
        const SceneItem::ItemType type = item ? item->type : SceneItem::ItemType::Item;
        prefix = type == SceneItem::ItemType::RoomGate ? "RoomGate" : type == SceneItem::ItemType::EnterDoor ? "Door" : "Item";
    }
    // Single digits get a leading zero: 7 becomes _07 and 123 becomes _123. The childless case
    // asks about the manager's own object, not the one being named.
    if (gameObject()->childCount() == 0) object->SetName(prefix + "_00");
    else if (index <= 9) object->SetName(prefix + "_0" + std::to_string(index));
    else object->SetName(prefix + "_" + std::to_string(index));
}

int SceneItemManager::indexFromName(const std::string& name)
{
    const size_t bar = name.find('_');
    if (bar == std::string::npos) return -1;
    // Everything after the first underscore must be digits: Item_07 gives 7, while Item_7_b gives
    // -1.
    std::string number = name.substr(bar + 1);
    if (number.size() == 2 && number[0] == '0') number = number.substr(1);
    // At most nine digits are let through, and 999999999 still fits a 32-bit int, so stoi below
    // can't overflow or throw.
    const bool digits = !number.empty() && number.size() < 10 &&
                        std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (!digits) {
        Debug::Log("Could not parse " + name);
        return -1;
    }
    return std::stoi(number);
}

void SceneItemManager::Save(SaveDataSceneItemManager& record)
{
    record.savedSceneItems.clear();
    record.savedSceneItemElevators.clear();
    record.savedSceneItemClimbable.clear();
    for (SceneItem* item : Live(AllItems())) {
        // The special kinds are tried before the plain case, since they are scene items too and
        // would otherwise lose their own data. Records carry no link to an item here; their order
        // within each list is what Restore relies on.
        if (auto* elevator = dynamic_cast<SceneItemElevator*>(item)) {
            elevator->Save(record.savedSceneItemElevators.emplace_back());
        } else if (auto* climbable = dynamic_cast<SceneItemClimbable*>(item)) {
            climbable->Save(record.savedSceneItemClimbable.emplace_back());
        } else {
            item->Save(record.savedSceneItems.emplace_back());
        }
    }
}

void SceneItemManager::Restore(const SaveDataSceneItemManager& record)
{
    // Must yield the items in the order Save wrote them, so changing the order of the tree breaks
    // the pairing between record and item.
    const std::vector<SceneItem*> items = gameObject()->GetComponentsInChildren<SceneItem>(true);
    std::size_t elevators = 0, climbables = 0;
    for (SceneItem* item : items) {
        if (dynamic_cast<SceneItemElevator*>(item)) ++elevators;
        else if (dynamic_cast<SceneItemClimbable*>(item)) ++climbables;
    }
    // What is left after the special kinds: ten items with two lifts and one climbable give seven
    // plain ones.
    const std::size_t plain = items.size() - elevators - climbables;
    // All three counts are compared before anything is restored, so a record that doesn't fit
    // leaves the items untouched and the indexing below can't run past a list.
    if (!SaveRecordValues::SameCount(record.savedSceneItems.size(), plain, "savedSceneItems") ||
        !SaveRecordValues::SameCount(record.savedSceneItemElevators.size(), elevators, "savedSceneItemElevators") ||
        !SaveRecordValues::SameCount(record.savedSceneItemClimbable.size(), climbables, "savedSceneItemClimbable"))
        return;
    // One running position per kind: each item takes the next record of its own kind.
    std::size_t itemIndex = 0, elevatorIndex = 0, climbableIndex = 0;
    for (SceneItem* item : items) {
        // Caught per item, so one bad record doesn't stop the rest. The position has already moved
        // on when Restore throws, so later items still get their own records, and the logged index
        // of the failing kind is one past the record that failed.
        try {
            if (auto* elevator = dynamic_cast<SceneItemElevator*>(item)) {
                elevator->Restore(record.savedSceneItemElevators[elevatorIndex++]);
            } else if (auto* climbable = dynamic_cast<SceneItemClimbable*>(item)) {
                climbable->Restore(record.savedSceneItemClimbable[climbableIndex++]);
            } else {
                item->Restore(record.savedSceneItems[itemIndex++]);
            }
        } catch (const std::exception& e) {
            Console::LogError("Save", "InsertData " + SaveRecordValues::SceneName(*gameObject()) + " itemIndex " + std::to_string(itemIndex) +
                                          " elevatorIndex " + std::to_string(elevatorIndex) + " climbableIndex " +
                                          std::to_string(climbableIndex) + ": " + e.what());
        }
    }
}

std::string SceneItemManager::SelectedItemName() const
{
    const SceneItem* item = _selectedItem.Get();
    // An empty name stands for no selection.
    return item ? item->gameObject()->name() : std::string();
}
