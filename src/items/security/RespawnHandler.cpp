/*
 * Turns the respawn area the heroine stands on into her restart position. Awake gathers the areas
 * and sets the starting point; Update then looks for her tile in their tile lists and leaves the
 * point alone when none matches.
 */
#include "items/security/RespawnHandler.h"

#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/scene/TriggerArea.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(RespawnHandler);

void RespawnHandler::Describe(FieldTable<RespawnHandler>& t) { t.Field("respawnPoint", &RespawnHandler::respawnPoint); }

void RespawnHandler::Awake()
{
    std::vector<TriggerArea*> areas = gameObject()->GetComponentsInChildren<TriggerArea>();
    if (areas.empty())
        if (Transform* parent = transform().parent()) areas = parent->gameObject()->GetComponentsInChildren<TriggerArea>();
    allRespawnPoints.assign(areas.begin(), areas.end());
    if (!areas.empty()) respawnPoint = areas.front()->transform().position();
}

ILayerHeroine* RespawnHandler::Heroine()
{
    if (!heroine_)
        if (LevelContext* context = LevelContext::Current()) heroine_ = context->Heroine<ILayerHeroine>();
    return heroine_.Get();
}

void RespawnHandler::Update()
{
    // A single area already gave its position in Awake, and without areas the authored point
    // stands.
    if (allRespawnPoints.size() <= 1) return;
    ILayerHeroine* heroine = Heroine();
    if (!heroine) return;
    const int tile = heroine->GetCurrentTileIndex();
    for (const Handle<TriggerArea>& handle : allRespawnPoints) {
        TriggerArea* area = handle.Get();
        if (!area) continue;
        const std::vector<int>& indexes = area->TriggerIndexes();
        // The loop goes on after a match, so where areas overlap a later one overrides an earlier
        // one.
        if (std::find(indexes.begin(), indexes.end(), tile) != indexes.end()) respawnPoint = area->transform().position();
    }
}
