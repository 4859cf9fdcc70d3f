#pragma once

// The tile triggers of one game layer, on the layer's child "Rooms". It keeps, per tile of the
// layer's grid, the triggers that cover that tile, and is told the tile the heroine stands on
// (by her states, the climb action, the layer controller and the level manager): it starts the
// triggers of a newly entered tile that were not running already and tells those she left behind
// to get ready again. World taps and the end of timeline control go to the triggers of her tile.
// Tile 0 never fires, as in the item manager. Lives with its layer.

#include "core/layer/GameLayerObject.h"
#include "core/layer/GameLayerSeams.h"

#include <memory>
#include <string>
#include <vector>

class SaveDataTriggerManager;
class TriggerScript;

class TriggerManager : public GameLayerObject, public ILayerTriggers {
public:
    // The editor's kinds of new trigger.
    enum class TriggerType { Text = 0, Music = 1, SoundArea = 2 };

    // Registers every trigger below the manager.
    void Start() override;

    // Walks the direct children of parent in sibling order, skipping switched-off ones: a child
    // carrying a trigger is registered (its own children are not searched), any other child is
    // searched in the same way. Registering twice changes nothing.
    void FindAndInsertAllTriggers(Transform* parent) override;
    // The trigger works out its tiles and is added to the list of each of them it is not on yet.
    void InsertTrigger(TriggerScript* trigger);
    // Her tile changed or is confirmed; nothing for tiles below 1 or beyond the grid, or while a
    // timeline or a dialogue sequence holds control (see the .cpp).
    void ActivateTriggersAtTileIndex(int index) override;
    // Every current trigger gets ready again; then there is no current list.
    void UnactivateAllTriggers() override;
    // The current timeline triggers, last first, hear that control is back (whatever their state).
    void EndTimelineControl() override;
    void TapOnLayer() override;
    bool MC_ShouldStopOnActiveTrigger() override { return false; }

    // Every trigger below the manager, switched-off ones included, in hierarchy order.
    std::vector<TriggerScript*> Triggers();
    // The level save: each trigger's own active flag, paired with Triggers() by position; a count
    // that differs restores none (logged). A removed trigger stays removed.
    void Save(SaveDataTriggerManager& record);
    void Restore(const SaveDataTriggerManager& record);
    // The marker pass: every trigger below the manager marks what it switches.
    void MakeGameObjectsSavable() override;
    // Debug: "Print triggerindexes", then "<trigger> i <tile>" per registration.
    void PrintIndexes();

    // The triggers registered on tile index; none outside the grid.
    std::vector<TriggerScript*> TriggersOnTile(int index) const;
    // The list of the tile she entered last; none when that tile has no triggers.
    std::vector<TriggerScript*> CurrentTriggers() const;
    bool IsCurrent(const TriggerScript* trigger) const;

    // Editor tools.
    // The name index after the first "_" ("07" reads 7); -1 without "_" or, logged, when it is
    // no number.
    int IndexFromName(const std::string& name);
    // The prefix before the first "_" ("Trigger" for none), then "_0<i>" for i up to 9, "_<i>"
    // above, "_00" while the manager has no children.
    void NameTrigger(GameObject* object, int index);
    // Names the trigger (every trigger below, switched-off ones included) by its first tile.
    void AddIndexToName(TriggerScript* trigger);
    void AddIndexesToNames();
    // Empties every tile's list (and the current one).
    void RemoveIndexes();
    // RemoveIndexes, then AddIndexesToNames.
    void CreateIndexesFromButton();

private:
    using TriggerList = std::vector<Handle<TriggerScript>>;
    // Creates the registry with one empty slot per tile of the layer's tile map.
    void EnsureRegistry();
    int RegistrySize() const { return static_cast<int>(allTriggers.size()); }

    std::vector<std::unique_ptr<TriggerList>> allTriggers;
    bool registryMade_ = false;
    // The registry's own list of the tile she entered last (not a copy); none.
    TriggerList* currentTriggers = nullptr;
};
