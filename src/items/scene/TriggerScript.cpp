/*
 * Supplies what the tile triggers share: finding their area, registering with the layer's trigger
 * manager, counting starts and switching themselves off. Tiles come from the area, which is looked
 * up on demand, so a trigger without one simply covers nothing. Registration runs from the trigger
 * to the manager, which in turn calls CreateIndexes and GetIndexes on it.
 */
#include "items/scene/TriggerScript.h"

#include "core/game/GameManager.h"
#include "core/layer/GameLayer.h"
#include "core/level/SaveFinderGameObject.h"
#include "items/actions/ActionTool.h"
#include "items/scene/SceneItem.h"
#include "items/scene/TriggerArea.h"
#include "items/scene/TriggerManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

namespace {
constexpr const char* kFilter = "Trigger";
}

// Called only to fill the triggerArea handle early.
void TriggerScript::Awake() { Area(); }

::TriggerArea* TriggerScript::Area()
{
    if (!triggerArea)
        if (GameObject* child = gameObject()->FindChild("TriggerArea")) triggerArea = child->GetComponent<::TriggerArea>();
    return triggerArea.Get();
}

void TriggerScript::StartTrigger()
{
    ++timesStarted_;
    GameManager::BetaDebug("Trigger started " + name());
    Console::Log(kFilter, "Trigger started " + name());
}

void TriggerScript::PrepareForRestart() { mcHasStoppedOnTrigger = false; }

bool TriggerScript::CanActivate() { return gameObject()->activeSelf(); }

void TriggerScript::CreateIndexes()
{
    if (::TriggerArea* area = Area()) area->CreateTriggerIndexes();
}

std::vector<int> TriggerScript::GetIndexes()
{
    ::TriggerArea* area = Area();
    // Hands out a copy, so a caller's loop is unaffected if the area computes its list again
    // meanwhile.
    return area ? area->TriggerIndexes() : std::vector<int>{};
}

void TriggerScript::EnabledByGame()
{
    ::GameLayer* layer = GameLayer();
    if (!layer) return;
    // The layer offers only its trigger interface, while InsertTrigger belongs to the concrete
    // manager. Repeated calls add no duplicate entries.
    if (auto* manager = dynamic_cast<TriggerManager*>(layer->Triggers())) manager->InsertTrigger(this);
}

void TriggerScript::AfterSwitchedOn(GameObject& switched, bool& /*heroineRoomTouched*/)
{
    if (&switched != gameObject() || switched.GetComponent<SceneItem>()) return;
    EnabledByGame();
}

void TriggerScript::RemoveTrigger()
{
    // The manager's lists are not touched here; it drops a switched-off trigger when one of its
    // tiles is next entered.
    if (!gameObject()->activeSelf()) return;
    Console::Log(kFilter, "RemoveTrigger " + name());
    gameObject()->SetActive(false);
}

void TriggerScript::UpdateTools()
{
    // A flag rather than an empty list marks the search as done, so an object without tools is
    // searched once. Tools added afterwards are not picked up.
    if (!toolsFound_) {
        for (ActionTool* tool : gameObject()->GetComponents<ActionTool>()) _actionTools.emplace_back(tool);
        toolsFound_ = true;
    }
    for (const Handle<ActionTool>& handle : _actionTools)
        if (ActionTool* tool = handle.Get()) tool->MakeChanges();
}

void TriggerScript::EnlistForSave(const std::vector<Handle<GameObject>>& activateObjects,
                                  const std::vector<Handle<GameObject>>& deactivateObjects)
{
    for (const auto* list : {&activateObjects, &deactivateObjects})
        for (const Handle<GameObject>& entry : *list) {
            // Must precede the dereferences below.
            if (!entry) {
                Debug::LogWarning("Remove null from trigger " + name());
                continue;
            }
            // The marker pass: what the trigger switches is kept by the level save.
            if (SaveFinderGameObject::SavesDataOtherWay(*entry.Get())) continue;
            Debug::Log("MakeGameObjectsSavable Trigger " + entry->name());
            SaveFinderGameObject::AddSaveFinder(*entry.Get());
        }
}
