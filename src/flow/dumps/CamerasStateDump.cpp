#include "flow/dumps/CamerasStateDump.h"

#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "flow/layer/GameLayerController.h"
#include "items/security/SecurityCamera.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"

void RegisterCamerasStateDump()
{
    StateDump::SetProvider("cameras", [] {
        LevelContext* context = LevelContext::Current();
        GameLayerController* layers = context ? context->Layers<GameLayerController>() : nullptr;
        if (!layers) return nlohmann::ordered_json();
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const Handle<GameLayer>& layer : layers->layers) {
            if (!layer) continue;
            for (SecurityCamera* camera : layer->gameObject()->GetComponentsInChildren<SecurityCamera>(true)) {
                const bool on = camera->gameObject()->activeInHierarchy() && camera->enabled();
                out.push_back({{"name", camera->name()},
                               {"active", on && camera->state == SecurityCamera::State::Undiscovered},
                               {"sees", on && camera->SeesMC()}});
            }
        }
        return out;
    });
}
