/*
 * Publishes the scene items of the current layer and which of them is selected. Each provider
 * looks up level, layer controller, current layer and item manager anew when it runs, so nothing
 * is cached across a level or layer change, and a gap in that chain gives null. ItemState builds
 * one item's entry and leaves the progress of its pending action to ActionState.
 */
#include "flow/dumps/ItemsStateDump.h"

#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "flow/layer/GameLayerController.h"
#include "items/actions/SceneAction.h"
#include "items/actions/SceneActionClimb.h"
#include "items/actions/SceneActionHide.h"
#include "items/actions/SceneActionMulti.h"
#include "items/actions/SceneActionRoomGate.h"
#include "items/actions/SceneActionStop.h"
#include "items/actions/SceneActionTileGroup.h"
#include "items/actions/SceneActionTimelineWait.h"
#include "items/actions/SceneActionTweenTimer.h"
#include "items/scene/SceneItem.h"
#include "items/actions/SceneItemActionHandler.h"
#include "items/scene/SceneItemIcon.h"
#include "items/scene/SceneItemManager.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

// The progress of the kinds that keep one; "" for the others.
std::string ActionState(SceneAction* action)
{
    // The first matching cast decides, and a cast also matches derived classes, so a kind deriving
    // from another listed one has to be tested before it. A null action fails each cast and ends
    // at the empty string.
    if (auto* multi = dynamic_cast<SceneActionMulti*>(action)) return SceneActionMultiStateName(multi->state);
    if (auto* hide = dynamic_cast<SceneActionHide*>(action)) return SceneActionHideStateName(hide->state);
    if (auto* climb = dynamic_cast<SceneActionClimb*>(action)) return SceneActionClimbStateName(climb->state);
    if (auto* stop = dynamic_cast<SceneActionStop*>(action)) return SceneActionStopStateName(stop->state);
    if (auto* gate = dynamic_cast<SceneActionRoomGate*>(action)) return SceneActionRoomGateStateName(gate->state);
    if (auto* stairs = dynamic_cast<SceneActionTileGroup*>(action)) return SceneActionTileGroupStateName(stairs->state);
    if (auto* wait = dynamic_cast<SceneActionTimelineWait*>(action)) return SceneActionTimelineWaitStateName(wait->state);
    // readyToFinish goes first, so a timer with the flag set reads Done even if it still runs.
    if (auto* timer = dynamic_cast<SceneActionTweenTimer*>(action))
        return timer->readyToFinish ? "Done" : timer->IsTimerRunning() ? "Running" : "Idle";
    return std::string();
}

GameLayer* CurrentLayer()
{
    LevelContext* context = LevelContext::Current();
    GameLayerController* layers = context ? context->Layers<GameLayerController>() : nullptr;
    return layers ? layers->CurrentGameLayer() : nullptr;
}

SceneItemManager* CurrentItemManager()
{
    GameLayer* layer = CurrentLayer();
    return layer ? layer->ItemManager<SceneItemManager>() : nullptr;
}

nlohmann::ordered_json ItemState(SceneItem& item, const SceneItem* selected)
{
    nlohmann::ordered_json out;
    out["focused"] = item.HasFocus();
    out["selected"] = &item == selected;
    // Handler and entry may both be absent; the three keys written from them are then empty
    // strings, so each item has the same set of keys.
    SceneItemActionHandler* handler = item.currentActionHandler.Get();
    SceneAction* entry = handler ? handler->GetCurrentAction() : nullptr;
    out["entry"] = entry ? entry->name() : std::string();
    out["actionKind"] = entry ? entry->TypeName() : std::string();
    out["actionState"] = ActionState(entry);
    SceneItemIcon* icon = item.Icon();
    const Image* picture = icon ? icon->Picture() : nullptr;
    // An inactive picture counts as alpha 0 whatever its colour says, whereas the sprite name is
    // written even then.
    out["iconAlpha"] = picture && picture->gameObject()->activeInHierarchy() ? picture->color.a : 0.0f;
    out["icon"] = picture ? picture->sprite.name() : std::string();
    const Button* button = icon ? icon->IconButton() : nullptr;
    out["interactable"] = button && button->interactable;
    return out;
}

} // namespace

void RegisterItemsStateDump()
{
    StateDump::SetProvider("items", [] {
        SceneItemManager* items = CurrentItemManager();
        if (!items) return nlohmann::ordered_json();
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        // Dead handles are skipped. Items are keyed by name, so of two with the same name the
        // later one overwrites the earlier.
        for (const Handle<SceneItem>& item : items->AllItems())
            if (item) out[item->name()] = ItemState(*item, items->GetSelectedItem());
        return out;
    });
    // The inventory's dump registers this key as well and, coming later, replaces this provider.
    StateDump::SetProvider("selectedItem", [] {
        SceneItemManager* items = CurrentItemManager();
        SceneItem* selected = items ? items->GetSelectedItem() : nullptr;
        return selected ? nlohmann::ordered_json(selected->name()) : nlohmann::ordered_json();
    });
}
