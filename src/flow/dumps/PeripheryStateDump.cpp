/*
 * Publishes four lists about what goes on around the play. Three of them hand DumpOnLevelLayers a
 * component type and a function that turns one component into a json object; the helper walks the
 * layers and gives null without a level. Achievements come from the game manager instead and do
 * not depend on a level.
 */
#include "flow/dumps/PeripheryStateDump.h"

#include "core/game/GameManager.h"
#include "core/services/AchievementManager.h"
#include "flow/dumps/LayerComponentsDump.h"
#include "platform/engine/StateDump.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/ParticleSystemRenderer.h"
#include "platform/graphics/PostProcessVolume.h"
#include "platform/scene/GameObject.h"
#include "space/parallax/Parallax2DLayer.h"

namespace {

// Both conditions are needed: a component can be enabled on an object that a parent has switched
// off.
bool On(const Behaviour& b) { return b.gameObject()->activeInHierarchy() && b.enabled(); }

// Gives an empty name for a component without a game layer above it.
std::string LayerOf(const Component& c)
{
    const GameLayer* layer = c.gameObject()->GetComponentInParent<GameLayer>(true);
    return layer ? layer->name() : std::string();
}

} // namespace

void RegisterPeripheryStateDump()
{
    StateDump::SetProvider("looks", [] {
        return DumpOnLevelLayers<PostProcessVolume>([](PostProcessVolume& volume) {
            return nlohmann::ordered_json{{"layer", LayerOf(volume)}, {"weight", volume.weight}, {"on", On(volume)}};
        });
    });
    StateDump::SetProvider("particles", [] {
        return DumpOnLevelLayers<ParticleSystem>([](ParticleSystem& system) {
            // The renderer is a separate component and may be absent; alpha is then 0.
            const auto* renderer = system.gameObject()->GetComponent<ParticleSystemRenderer>();
            return nlohmann::ordered_json{{"name", system.name()},
                                          {"layer", LayerOf(system)},
                                          {"alive", system.aliveCount()},
                                          {"alpha", renderer ? renderer->DrawColor().a : 0.0f},
                                          {"on", On(system)}};
        });
    });
    StateDump::SetProvider("parallax", [] {
        return DumpOnLevelLayers<Parallax2DLayer>([](Parallax2DLayer& layer) {
            return nlohmann::ordered_json{{"name", layer.name()}, {"x", layer.transform().position().x}, {"width", layer.widthNow}};
        });
    });
    StateDump::SetProvider("achievements", [] {
        // Starts as an empty array, so a missing game manager or achievement manager gives []
        // rather than null.
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        GameManager* gm = GameManager::Instance();
        if (AchievementManager* achievements = gm ? gm->AchievementManager() : nullptr)
            for (const std::string& id : achievements->UnlockedAchievements()) out.push_back(id);
        return out;
    });
}
