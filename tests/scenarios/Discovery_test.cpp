// A discovery on the sample level: the level's discovered handler is driven from the frame hook
// (no guard or camera is placed there yet) while she walks away from the Hall's respawn area; the
// dump shows the count and the point she is put back at.

#include "scenarios/LevelRun.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/DiscoverySeams.h"
#include "core/level/LevelContext.h"
#include "items/security/RespawnHandler.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

class DiscoveryScenario : public LevelRun {};

RespawnHandler* CurrentRespawn(LevelContext& context)
{
    ILayerController* layers = context.Layers<ILayerController>();
    GameLayer* layer = layers ? layers->CurrentGameLayer() : nullptr;
    return layer ? layer->gameObject()->GetComponentInChildren<RespawnHandler>() : nullptr;
}

TEST_F(DiscoveryScenario, CaughtAcrossTheRoomSheIsBackAtTheRespawnPointAndTheDumpCountsIt)
{
    const float caught = kSettled + 4.0f;
    const float restarted = caught + 1.0f;
    int step = 0;
    hooks.onFrame = [&](float time) {
        LevelContext* context = LevelContext::Current();
        ILevelDiscovery* discovery = context ? context->Level<ILevelDiscovery>() : nullptr;
        if (!discovery) return;
        if (step == 0 && time >= caught) {
            discovery->StartDiscoveredState();
            ++step;
        } else if (step == 1 && time >= restarted) {
            if (RespawnHandler* respawn = CurrentRespawn(*context)) discovery->Restart(respawn->respawnPoint);
            ++step;
        }
    };
    const auto dumps = Play(At(kSettled, WalkTo(11)), {kSettled, caught - 0.1f, restarted + 2.0f});
    ASSERT_EQ(step, 2);
    EXPECT_EQ(dumps[0]["discovered"], 0);
    const float pointX = dumps[0]["respawnPoint"][0].get<float>();
    EXPECT_FLOAT_EQ(pointX, ColumnX(2));

    EXPECT_GT(HeroineX(dumps[1]), ColumnX(8));
    EXPECT_EQ(dumps[1]["heroine"]["room"], "Workshop");
    EXPECT_EQ(dumps[2]["discovered"], 1);
    EXPECT_NEAR(HeroineX(dumps[2]), pointX, 1e-3f);
    EXPECT_NEAR(HeroineY(dumps[2]), kBottomFeetY, 1e-3f);
    EXPECT_EQ(dumps[2]["heroine"]["room"], "Hall");
    EXPECT_EQ(dumps[2]["respawnPoint"], dumps[0]["respawnPoint"]);
}

} // namespace
