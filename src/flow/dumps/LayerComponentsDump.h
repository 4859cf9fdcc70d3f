#pragma once

// The dump of one kind of component across the level's game layers: layers in the layer
// controller's order, components in hierarchy order, switched-off ones included. Null while no
// level with layers is loaded.

#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "flow/layer/GameLayerController.h"
#include "platform/scene/GameObject.h"

#include <nlohmann/json.hpp>

template <class T, class Entry>
nlohmann::ordered_json DumpOnLevelLayers(Entry entry)
{
    LevelContext* context = LevelContext::Current();
    GameLayerController* layers = context ? context->Layers<GameLayerController>() : nullptr;
    if (!layers) return nlohmann::ordered_json();
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Handle<GameLayer>& layer : layers->layers)
        if (layer)
            for (T* component : layer->gameObject()->GetComponentsInChildren<T>(true)) out.push_back(entry(*component));
    return out;
}
