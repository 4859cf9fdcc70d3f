#include "flow/dumps/GuardsStateDump.h"

#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "flow/layer/GameLayerController.h"
#include "items/security/GuardBase.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"

void RegisterGuardsStateDump()
{
    StateDump::SetProvider("guards", [] {
        LevelContext* context = LevelContext::Current();
        GameLayerController* layers = context ? context->Layers<GameLayerController>() : nullptr;
        if (!layers) return nlohmann::ordered_json();
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const Handle<GameLayer>& layer : layers->layers) {
            if (!layer) continue;
            for (GuardBase* guard : layer->gameObject()->GetComponentsInChildren<GuardBase>(true)) {
                const Vector3 p = guard->transform().position();
                const bool on = guard->gameObject()->activeInHierarchy() && guard->enabled();
                auto* walking = dynamic_cast<GuardWalking*>(guard);
                out.push_back({{"name", guard->name()},
                               {"position", {p.x, p.y}},
                               {"facing", guard->transform().localScale().x < 0.0f ? -1 : 1},
                               {"state", EnumToString(guard->guardState)},
                               {"move", walking ? nlohmann::ordered_json(EnumToString(walking->moveState)) : nlohmann::ordered_json()},
                               {"sees", on && (guard->IsMCSeen() || guard->IsMCInSenseBox())}});
            }
        }
        return out;
    });
}
