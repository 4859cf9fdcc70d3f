/*
 * Maps each tile of a layer's grid to the triggers covering it and drives those triggers as the
 * heroine changes tiles. Start registers the switched-on triggers found below the manager;
 * ActivateTriggersAtTileIndex then compares the new tile's list with the current one to decide
 * which triggers start and which get ready again. Taps and the end of timeline control go to the
 * current list only. That list is a plain pointer into the registry, so whatever destroys a tile's
 * list must clear the pointer as well. Saving works from the hierarchy instead, independent of the
 * registry.
 */
#include "items/scene/TriggerManager.h"

#include "core/layer/GameLayer.h"
#include "core/level/LevelManager.h"
#include "items/scene/TimelineTrigger.h"
#include "items/scene/TriggerScript.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "save/SaveDataTriggerManager.h"
#include "save/SaveRecordValues.h"
#include "space/tiles/TileMap.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

HUSH_REGISTER_COMPONENT(TriggerManager);

namespace {

bool Holds(const std::vector<Handle<TriggerScript>>& list, const TriggerScript* trigger)
{
    return std::any_of(list.begin(), list.end(), [&](const Handle<TriggerScript>& h) { return h.Get() == trigger; });
}

} // namespace

void TriggerManager::Start() { FindAndInsertAllTriggers(&transform()); }

void TriggerManager::EnsureRegistry()
{
    // The registry is sized once. If the tile map is not there yet, the flag stays false and the
    // next call tries again; until then the size is 0 and every index counts as outside the grid.
    if (registryMade_) return;
    ::GameLayer* layer = GameLayer();
    GameObject* tilemap = layer ? layer->gameObject()->FindChild("Tilemap") : nullptr;
    TileMap* map = tilemap ? tilemap->GetComponent<TileMap>() : nullptr;
    if (!map) return;
    allTriggers.clear();
    allTriggers.resize(static_cast<size_t>(std::max<std::int64_t>(0, map->CellCount())));
    registryMade_ = true;
}

void TriggerManager::FindAndInsertAllTriggers(Transform* parent)
{
    if (!parent) return;
    GameObject* object = parent->gameObject();
    for (int i = 0; i < object->childCount(); ++i) {
        GameObject* child = object->GetChild(i);
        // A switched-off child is left out together with everything below it. A trigger that the
        // game switches on later registers through TriggerScript::EnabledByGame.
        if (!child || !child->activeSelf()) continue;
        if (TriggerScript* trigger = child->GetComponent<TriggerScript>()) InsertTrigger(trigger);
        else FindAndInsertAllTriggers(&child->transform());
    }
}

void TriggerManager::InsertTrigger(TriggerScript* trigger)
{
    if (!trigger) return;
    EnsureRegistry();
    // Tiles are worked out anew before they are read, so an area that moved since its last
    // computation registers where it is now.
    trigger->CreateIndexes();
    for (int index : trigger->GetIndexes()) {
        if (index < 0 || index >= RegistrySize()) {
            Debug::LogWarning("Trigger " + trigger->name() + " covers tile " + std::to_string(index) + " outside the grid of " +
                              std::to_string(RegistrySize()) + " tiles");
            continue;
        }
        std::unique_ptr<TriggerList>& slot = allTriggers[static_cast<size_t>(index)];
        // Slots stay null until a trigger covers their tile, so stepping between two tiles without
        // triggers compares null with null and counts as no change.
        if (!slot) slot = std::make_unique<TriggerList>();
        if (!Holds(*slot, trigger)) slot->emplace_back(trigger);
    }
}

// Step by step:
// 1. Nothing below tile 1 (no tile, and the grid's first cell alike), beyond the registry, or
//    while the input is not the player's.
// 2. Nothing when the tile's list is the current one (the same tile, or two tiles without triggers).
// 3. The current list becomes the left-behind set; the tile's list becomes current.
// 4. The new list, last entry first: a trigger switched off (or disabled) leaves the list; one
//    that was current already keeps running untouched; any other starts when it can activate.
// 5. The triggers still left behind get ready again, in their old order.
void TriggerManager::ActivateTriggersAtTileIndex(int index)
{
    EnsureRegistry();
    if (index < 1 || index >= RegistrySize()) return;
    // Returning before currentTriggers changes matters: the same tile still counts as new when it
    // is reported again after the player has input back. Without a level manager the triggers run.
    if (::LevelManager* level = LevelManager(); level && level->GameState() != ::LevelManager::InputState::GameUserInput) return;
    TriggerList* list = allTriggers[static_cast<size_t>(index)].get();
    if (list == currentTriggers) return;

    // Going from a tile with A and B to one with B and C, this starts as A, B. C is started, B is
    // taken out because it is still covered, and only A gets ready again.
    std::vector<TriggerScript*> leftBehind = currentTriggers ? LiveTargets(*currentTriggers) : std::vector<TriggerScript*>{};
    // Set before any trigger starts, so that a trigger asking for the current list during its
    // start sees the new tile.
    currentTriggers = list;
    if (list) {
        // Running backwards lets an entry be erased without shifting those still to visit. The
        // upper bound is tested again each round because starting a trigger may shorten the list.
        for (int i = static_cast<int>(list->size()) - 1; i >= 0 && i < static_cast<int>(list->size()); --i) {
            TriggerScript* trigger = (*list)[static_cast<size_t>(i)].Get();
            if (!trigger || !trigger->gameObject()->activeInHierarchy() || !trigger->enabled()) {
                // Only this tile's list loses the trigger; its entries on other tiles go when
                // those are entered. If it was current before, it remains in leftBehind and still
                // gets ready again.
                list->erase(list->begin() + i);
                continue;
            }
            auto kept = std::find(leftBehind.begin(), leftBehind.end(), trigger);
            if (kept != leftBehind.end()) {
                leftBehind.erase(kept);
                continue;
            }
            // A trigger that cannot activate now is not asked again while she stays, since the
            // unchanged list ends the next call early.
            if (trigger->CanActivate()) trigger->StartTrigger();
        }
    }
    for (TriggerScript* trigger : leftBehind) trigger->PrepareForRestart();
}

void TriggerManager::UnactivateAllTriggers()
{
    if (currentTriggers)
        for (TriggerScript* trigger : LiveTargets(*currentTriggers)) trigger->PrepareForRestart();
    // With no current list, the next report of the same tile starts its triggers afresh.
    currentTriggers = nullptr;
}

void TriggerManager::EndTimelineControl()
{
    try {
        if (!currentTriggers) return;
        // Works on a copy, because a one-time timeline trigger may remove itself when control
        // ends.
        const std::vector<TriggerScript*> current = LiveTargets(*currentTriggers);
        for (auto it = current.rbegin(); it != current.rend(); ++it)
            if (auto* timeline = (*it)->gameObject()->GetComponent<TimelineTrigger>()) timeline->TimelineControlEnded();
    } catch (const std::exception&) {
        // The object and its scene are tested first, so that building the message cannot fail on
        // the missing object it describes.
        const std::string what = gameObject() && gameObject()->scene()
                                     ? "TriggerManager " + gameObject()->scene()->name() + " " + name()
                                     : std::string("gameObject null or gameObject.scene null");
        // The original exception stays nested inside, so the cause is kept along with the
        // manager's name and scene.
        std::throw_with_nested(std::runtime_error(what));
    }
}

void TriggerManager::TapOnLayer()
{
    if (!currentTriggers) return;
    for (TriggerScript* trigger : LiveTargets(*currentTriggers)) trigger->TapOnLayer();
}

// Switched-off triggers must be included: Save and Restore pair records by position, and leaving
// them out would shift the pairs after each removal.
std::vector<TriggerScript*> TriggerManager::Triggers() { return gameObject()->GetComponentsInChildren<TriggerScript>(true); }

void TriggerManager::Save(SaveDataTriggerManager& record)
{
    record.savedTriggers.clear();
    for (TriggerScript* trigger : Triggers()) record.savedTriggers.push_back(SaveDataTriggerScript{trigger->gameObject()->activeSelf()});
}

void TriggerManager::Restore(const SaveDataTriggerManager& record)
{
    const std::vector<TriggerScript*> triggers = Triggers();
    // With a differing count the positions no longer match, so no trigger is touched rather than
    // the wrong ones switched.
    if (!SaveRecordValues::SameCount(record.savedTriggers.size(), triggers.size(), "savedTriggers")) return;
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i]->gameObject()->activeSelf() != record.savedTriggers[i].isActive)
            triggers[i]->gameObject()->SetActive(record.savedTriggers[i].isActive);
}

void TriggerManager::MakeGameObjectsSavable()
{
    for (TriggerScript* trigger : Triggers()) trigger->MakeGameObjectsSavable();
}

void TriggerManager::PrintIndexes()
{
    Debug::Log("Print triggerindexes");
    for (int i = 0; i < RegistrySize(); ++i)
        if (allTriggers[static_cast<size_t>(i)])
            for (TriggerScript* trigger : LiveTargets(*allTriggers[static_cast<size_t>(i)])) Debug::Log(trigger->name() + " i " + std::to_string(i));
}

std::vector<TriggerScript*> TriggerManager::TriggersOnTile(int index) const
{
    if (index < 0 || index >= RegistrySize() || !allTriggers[static_cast<size_t>(index)]) return {};
    return LiveTargets(*allTriggers[static_cast<size_t>(index)]);
}

std::vector<TriggerScript*> TriggerManager::CurrentTriggers() const { return currentTriggers ? LiveTargets(*currentTriggers) : std::vector<TriggerScript*>{}; }

bool TriggerManager::IsCurrent(const TriggerScript* trigger) const { return currentTriggers && Holds(*currentTriggers, trigger); }

int TriggerManager::IndexFromName(const std::string& name)
{
    const size_t underscore = name.find('_');
    if (underscore == std::string::npos) return -1;
    std::string part = name.substr(underscore + 1);
    if (part.size() == 2 && part[0] == '0') part = part.substr(1);
    // At most nine digits are accepted, so the largest value, 999999999, fits an int and stoi
    // cannot overflow. "Trigger_12" gives 12, while "Trigger_1_2" fails on the second underscore.
    const bool digits = !part.empty() && part.size() < 10 &&
                        std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (digits) return std::stoi(part);
    Debug::Log(" name " + name);
    Debug::LogError("Input string was not in a correct format. name " + name + " " + this->name());
    return -1;
}

void TriggerManager::NameTrigger(GameObject* object, int index)
{
    if (!object) return;
    // Without an underscore the whole name is the prefix. "Door_03" with index 12 becomes
    // "Door_12", and "_5" falls back to "Trigger_12".
    std::string prefix = object->name().substr(0, object->name().find('_'));
    if (prefix.empty()) prefix = "Trigger";
    if (gameObject()->childCount() == 0) object->SetName(prefix + "_00");
    else if (index <= 9) object->SetName(prefix + "_0" + std::to_string(index));
    else object->SetName(prefix + "_" + std::to_string(index));
}

void TriggerManager::AddIndexToName(TriggerScript* trigger)
{
    if (!trigger) return;
    const std::vector<int> indexes = trigger->GetIndexes();
    // The first tile of a computed list is the lowest row's leftmost. A trigger without tiles
    // keeps its name.
    if (!indexes.empty()) NameTrigger(trigger->gameObject(), indexes.front());
}

void TriggerManager::AddIndexesToNames()
{
    for (TriggerScript* trigger : Triggers()) AddIndexToName(trigger);
}

void TriggerManager::RemoveIndexes()
{
    // The slots are emptied but their number stays, so triggers can be inserted again without a
    // new registry. The current pointer is cleared next because its list has just been destroyed.
    for (std::unique_ptr<TriggerList>& slot : allTriggers) slot.reset();
    currentTriggers = nullptr;
}

void TriggerManager::CreateIndexesFromButton()
{
    RemoveIndexes();
    // Works on the emptied registry because names come from the triggers' areas, not from the tile
    // lists.
    AddIndexesToNames();
}
