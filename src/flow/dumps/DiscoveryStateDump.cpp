/*
 * Installs two separate providers. Each starts from the current level context at dump time and
 * gives null as soon as a link in its chain is missing, so one key can hold a value while the
 * other is null.
 */
#include "flow/dumps/DiscoveryStateDump.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/security/DiscoveredHandler.h"
#include "items/security/RespawnHandler.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"

void RegisterDiscoveryStateDump()
{
    StateDump::SetProvider("discovered", [] {
        LevelContext* context = LevelContext::Current();
        DiscoveredHandler* handler = context ? context->Level<DiscoveredHandler>() : nullptr;
        // A count of 0 stays a number, distinct from the null that means no handler.
        return handler ? nlohmann::ordered_json(handler->discoveredCount) : nlohmann::ordered_json(nullptr);
    });
    StateDump::SetProvider("respawnPoint", [] {
        LevelContext* context = LevelContext::Current();
        ILayerController* layers = context ? context->Layers<ILayerController>() : nullptr;
        GameLayer* layer = layers ? layers->CurrentGameLayer() : nullptr;
        GameObject* root = layer ? layer->gameObject() : nullptr;
        // Searches the current layer's object and what lies below it, so the reported point
        // changes with the current layer.
        RespawnHandler* handler = root ? root->GetComponentInChildren<RespawnHandler>() : nullptr;
        if (!handler) return nlohmann::ordered_json(nullptr);
        const Vector3 p = handler->respawnPoint;
        return nlohmann::ordered_json::array({p.x, p.y, p.z});
    });
}
