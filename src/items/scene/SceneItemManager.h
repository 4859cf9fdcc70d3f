#pragma once

// The hub between the heroine, the player and the scene items of one game layer, on the layer's
// child "Rooms". It keeps, per tile of the layer's grid, the items whose trigger area covers it;
// shows the icons of the items on the heroine's tile; selects an item when its icon is pressed and
// begins its action at once or when she arrives; with an inventory object selected it shows the
// icons of the items of her room that accept it. It listens to the layer change, the scene
// actions' and the inventory's shared events while enabled. Lives with its layer.

#include "core/layer/GameLayerObject.h"
#include "core/layer/GameLayerSeams.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/scene/LookupStamp.h"
#include "ui/level/IItemDialogBox.h"

#include <functional>
#include <string>
#include <vector>

class ILayerHeroine;
class ILayerRoomManager;
class InventoryHandler;
class InventoryObject;
class SaveDataSceneItemManager;
class SceneItem;

class SceneItemManager : public GameLayerObject, public ILayerItems {
public:
    Handle<GameObject> itemPrefab;
    Handle<GameObject> doorPrefab;
    Handle<GameObject> roomGatePrefab;
    Handle<GameObject> invActionPrefab;
    int currentIndex = -1;

    // Stores the layer and creates one empty item list per tile of its tile map.
    void InitWithGameLayer(::GameLayer* newGameLayer) override;
    // While enabled it hears the level context's layer-change start and scene-action notices and
    // the inventory's unselect.
    void OnEnable() override;
    void OnDisable() override;

    // Registration.
    // Empties the tile lists, then registers every item whose own object is active (except those
    // below an inner room) on each of its trigger tiles; its first tile becomes its tileIndex.
    void InsertActiveItemsOnIndexes();
    // Registers item on its tiles it is not on yet; ignored below an inner room.
    void AddSceneItemToActiveList(SceneItem* item);
    // The same without the inner-room rule.
    void InsertItem(SceneItem* item);
    // Takes item off its tiles; on an active layer a selected item loses focus and the selection;
    // switches the item's object off.
    // In all four, a tile outside the lists (0..n-1) is skipped with a warning naming the item's area.
    void RemoveItem(SceneItem* item);
    void ClearActiveIndexes();
    // Removes, last first, the items of tile i whose current action is a remove action; a selected
    // one is deselected first (so it keeps its focus) and the heroine's room takes its camera back.
    void CleanUpRemoveablesOnIndex(int i);
    // The same over every tile, without the camera step.
    void CleanUpRemovables();

    // The heroine's tile.
    // When mcIndex differs from currentIndex (or forced): refreshes that tile's icons and stores
    // it, then begins or drops the selected item.
    void UpdateCurrentIndexBeginSelected(int mcIndex, bool forceUpdate) override;
    void UpdateItemsAndCurrentIndex(int mcIndex);
    void BeginSelected();
    // The dialogue box cannot hide yet, or the selected item has focus and cannot be left. No side effects.
    bool MustStayOnItem() override;

    // The player.
    void SceneItemIconPressed(SceneItem* item);
    // A world tap beside the icons: a selected item that can be left is dropped.
    void TapOnLayer() override;
    SceneItem* GetSelectedItem() const { return _selectedItem.Get(); }
    SceneItem* SelectedItem() const { return _selectedItem.Get(); }
    std::string SelectedItemName() const override;
    int CurrentIndex() const { return currentIndex; }
    void SetCurrentIndex(int index) { currentIndex = index; }

    // The inventory.
    void InventoryObjectSelected(InventoryObject* selectedObj);
    // The items that take the selected object show their icons: the items of her room, the
    // elevators with a stop in her room that takes it, then the doors and room gates the layer's
    // gate manager finds (an item may be listed twice).
    void UpdateItemsForInventory();
    void InventoryObjectDeselected(InventoryObject* obj);
    void UpdateItemsChecksInventory(::GameLayer* layer);

    // Shared notifications.
    void GameLayerChangeStart(float duration, bool moveIn);
    void ActionControlComplete(::GameLayer* layer);
    void DialogShown();
    void HideUI(bool hideInventory);

    // Other operations.
    void HideSelectableIcons();
    void HideIcon();
    // The selected item hides its icon and loses focus; the selection is cleared; the dialogue box hides.
    void UnactivateItems() override;
    // A focused selected item loses focus and the selection; then the selectable icons hide.
    void Discovered();
    void StartTimelineControlFromTrigger();
    // The selected item hears that timeline control has stopped.
    void EndTimelineControl();
    void EndTimelineControlFromTrigger(int mcIndex);
    // Every active Obstacle below applies itself to the tile map.
    void InsertObstacles() override;
    // The marker pass: logs "<class> MakeGameObjectsSavable", then every item below, inactive ones
    // included, marks what its actions switch.
    void MakeGameObjectsSavable() override;
    // Debug: every registration as "<item> i <tile>".
    void PrintIndexes();

    // Every item below the manager, inactive ones included (looked up once).
    // The level save: one record per item of AllItems, in the list of its kind (elevators,
    // climbable items, the other items). Restoring gathers the items afresh and pairs each with the
    // next record of its kind; a list whose count differs from the items of its kind ends the
    // restore with its log line; an item whose restore fails is logged and the others go on.
    void Save(SaveDataSceneItemManager& record);
    void Restore(const SaveDataSceneItemManager& record);
    const std::vector<Handle<SceneItem>>& AllItems();
    ::InventoryHandler* Inventory();
    // The items registered on tile i; empty for a tile outside the lists.
    std::vector<SceneItem*> ItemsOnTile(int i) const;
    const std::vector<Handle<SceneItem>>& ItemsTriggeredByInventory() const { return itemsTriggeredByInventory; }

    // Editor tools.
    // InsertActiveItemsOnIndexes, AddIndexesToItemNames, ReorderAllItems.
    void CreateIndexesFromButton();
    // Every active item with trigger tiles gets its first tile as tileIndex and is named after it.
    void AddIndexesToItemNames();
    // Moves each item before the first sibling whose name index is below its tileIndex.
    void ReorderAllItems();
    // Every active item shows its icon at once; every item (inactive too) hides it at once.
    void ShowAllIcons();
    void ActivateAllIcons() { ShowAllIcons(); }
    void HideIconsFromButton();
    void DeactivateAllIconsOnlayer() { HideIconsFromButton(); }
    // Recomputes every trigger area below, then AddIndexesToItemNames.
    void UpdateTileIndexesFromEditor();
    // The name prefix before the first "_" (by type for an unnamed object), then "_0<i>" for i up to
    // 9, "_<i>" above, "_00" while the manager has no children.
    void NameItem(GameObject* object, int index);
    // The number after the first "_" ("07" reads 7); -1 without "_" or, logged, when it is no number.
    static int indexFromName(const std::string& name);

    // Where the manager finds its neighbours; tests may point these elsewhere.
    ILayerHeroine* Heroine();
    ILayerRoomManager* RoomManager();
    IItemDialogBox* DialogBox();

    static void Describe(FieldTable<SceneItemManager>& t);

private:
    bool ValidIndex(int i) const { return i >= 0 && i < static_cast<int>(_activeItemsOnTiles.size()); }
    std::vector<Handle<SceneItem>>* TileList(int i);
    bool TileHolds(int i, SceneItem* item) const;
    bool HideDialogIfShowing();
    // One warning for the tiles of item's area outside the lists (none when there are none); what
    // names the operation.
    void WarnOutside(SceneItem* item, const std::vector<int>& outside, const char* what) const;

    Handle<::InventoryHandler> _inventory;
    std::vector<Handle<SceneItem>> _allItems;
    bool allItemsFound_ = false;
    std::vector<std::vector<Handle<SceneItem>>> _activeItemsOnTiles;
    Handle<SceneItem> _selectedItem;
    std::vector<Handle<SceneItem>> itemsTriggeredByInventory;
    // The heroine's tile whose list itemsTriggeredByMC stands for; -1 before the first report.
    int mcListIndex_ = -1;
    std::vector<Handle<SceneItem>> ownMcList_;
    std::vector<Subscription> subscriptions_;
    Subscription dialogShown_;
    // The last DialogBox answer and the interface it was found below, kept while the stamp holds.
    IItemDialogBox* dialogBox_ = nullptr;
    const void* dialogBoxUi_ = nullptr;
    LookupStamp dialogBoxStamp_;
};
