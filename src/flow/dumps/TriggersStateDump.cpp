/*
 * Reports the tile triggers of the current layer and whether each could start now.
 */
#include "flow/dumps/TriggersStateDump.h"

#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "flow/layer/GameLayerController.h"
#include "items/scene/TriggerManager.h"
#include "items/scene/TriggerScript.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"

void RegisterTriggersStateDump()
{
    StateDump::SetProvider("triggers", [] {
        LevelContext* context = LevelContext::Current();
        GameLayerController* layers = context ? context->Layers<GameLayerController>() : nullptr;
        if (!layers) return nlohmann::ordered_json();
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        GameLayer* layer = layers->CurrentGameLayer();
        // A missing layer, or a trigger object of another class, leaves the empty list; null is
        // kept for having no layer controller.
        auto* manager = layer ? dynamic_cast<TriggerManager*>(layer->Triggers()) : nullptr;
        if (!manager) return out;
        for (TriggerScript* trigger : manager->Triggers()) {
            // The list can hold switched-off triggers, so ready needs this check as well as
            // CanActivate, and it is false for the trigger the manager holds as current.
            const bool on = trigger->gameObject()->activeInHierarchy() && trigger->enabled();
            out.push_back({{"name", trigger->name()},
                           {"fired", trigger->TimesStarted()},
                           {"ready", on && trigger->CanActivate() && !manager->IsCurrent(trigger)}});
        }
        return out;
    });
}
