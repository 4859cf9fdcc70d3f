/*
 * Lists the NPCs of all game layers, not just the current one, so characters elsewhere in the
 * level can be followed too. The provider walks the layers and collects the controllers below each
 * layer's NPC parent, and NpcState turns each into one object. Values are read when the dump runs.
 */
#include "flow/dumps/NpcsStateDump.h"

#include "characters/npc/NPC_SkeletonController.h"
#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "flow/layer/GameLayerController.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationState.h"

namespace {

nlohmann::ordered_json NpcState(NPC_SkeletonController& npc)
{
    nlohmann::ordered_json out;
    out["name"] = npc.name();
    const Vector3 p = npc.transform().position();
    out["position"] = {p.x, p.y, p.z};
    AnimatedSkeleton* s = npc.SkeletonAnimation();
    // The animation is read only from a valid skeleton; a missing or empty track entry gives an
    // empty name.
    const TrackEntry* e = s && s->valid() ? s->animationState()->GetCurrent(0) : nullptr;
    out["animation"] = e && !e->isEmpty() ? e->animation().name : std::string();
    // Only the sign of the local x scale counts: -0.5 gives -1, and 0 counts as facing right.
    out["facing"] = npc.transform().localScale().x >= 0.0f ? 1 : -1;
    GameLayer* home = npc.HomeGameLayer();
    out["layer"] = home ? nlohmann::ordered_json(home->layerNum) : nlohmann::ordered_json();
    out["state"] = EnumToString(npc.state);
    const Color tint = npc.TintColor();
    out["tint"] = {tint.r, tint.g, tint.b, tint.a};
    out["active"] = npc.gameObject()->activeInHierarchy();
    return out;
}

} // namespace

void RegisterNpcsStateDump()
{
    StateDump::SetProvider("npcs", [] {
        LevelContext* context = LevelContext::Current();
        GameLayerController* layers = context ? context->Layers<GameLayerController>() : nullptr;
        if (!layers) return nlohmann::ordered_json();
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const Handle<GameLayer>& layer : layers->layers) {
            Transform* npcs = layer ? layer->NPCs() : nullptr;
            if (!npcs) continue;
            // Passing true takes in switched-off NPCs as well, which is why each entry carries its
            // active flag.
            for (NPC_SkeletonController* npc : npcs->gameObject()->GetComponentsInChildren<NPC_SkeletonController>(true))
                out.push_back(NpcState(*npc));
        }
        return out;
    });
}
