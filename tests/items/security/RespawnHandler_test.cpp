/*
 * Trigger areas with tile indexes are put below a parent, a respawn handler is added beside or
 * below them, and the heroine is then moved from tile to tile by hand. Each step calls the
 * handler's Update itself instead of running an engine frame, so respawnPoint can be read straight
 * after it. The areas have to exist before the handler is added, because its list of areas is read
 * right after AddComponent.
 */
#include "CaughtHeroine.h"

#include "items/scene/TriggerArea.h"
#include "items/security/RespawnHandler.h"
#include "platform/scene/Transform.h"

namespace {

class Respawns : public CaughtWorld {
protected:
    // A respawn area at x covering the tiles.
    GameObject* Area(GameObject* parent, const char* name, float x, const std::vector<int>& tiles)
    {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().SetPosition({x, 1.0f, 0.0f});
        o->AddComponent<TriggerArea>()->CreateTriggerWithIndexes(tiles);
        return o;
    }
    // She stands on the tile for a frame of the handler.
    void StandOn(RespawnHandler* respawn, int tile)
    {
        heroine->tile = tile;
        respawn->Update();
    }
};

TEST_F(Respawns, ThePointFollowsHerOntoAnAreaStaysWhenSheLeavesAndTheLaterOfTwoAreasWins)
{
    GameObject* handlerObject = GameObject::Create("Respawn", layerObject);
    Area(handlerObject, "West", -5.0f, {10, 11});
    Area(handlerObject, "East", 5.0f, {20, 21});
    Area(handlerObject, "EastToo", 6.0f, {21});
    // The point already lies on West, the first area, before Update has run once.
    RespawnHandler* respawn = handlerObject->AddComponent<RespawnHandler>();
    ASSERT_EQ(respawn->allRespawnPoints.size(), 3u);
    EXPECT_FLOAT_EQ(respawn->respawnPoint.x, -5.0f);

    StandOn(respawn, 20);
    EXPECT_FLOAT_EQ(respawn->respawnPoint.x, 5.0f);
    // Tiles 15 and -1 belong to no area here, so neither moves the point away from East.
    StandOn(respawn, 15);
    StandOn(respawn, -1);
    EXPECT_FLOAT_EQ(respawn->respawnPoint.x, 5.0f);
    // Tile 21 is in both East and EastToo. The area created later wins, so x goes to 6 and not
    // back to 5.
    StandOn(respawn, 21);
    EXPECT_FLOAT_EQ(respawn->respawnPoint.x, 6.0f);
    StandOn(respawn, 11);
    EXPECT_FLOAT_EQ(respawn->respawnPoint.x, -5.0f);

    // Caught somewhere else, she is back at the point.
    heroine->position = {40.0f, 3.0f, 7.0f};
    handler->StartDiscoveredState();
    handler->Restart(respawn->respawnPoint);
    EXPECT_FLOAT_EQ(heroine->position.x, -5.0f);
    // The 1 is the height Area gives its objects, so her height comes from the point too and is
    // not kept from the 3 where she was caught.
    EXPECT_FLOAT_EQ(heroine->position.y, 1.0f);
}

TEST_F(Respawns, WithoutAreasOfItsOwnTheHandlerTakesThoseBelowItsParentAndWithNoneKeepsItsPoint)
{
    GameObject* items = GameObject::Create("Items", layerObject);
    Area(items, "Door", 2.0f, {30});
    Area(items, "Shelf", 8.0f, {31});
    // The handler's object has no children. Door and Shelf are its siblings under Items, so only a
    // search from the parent finds them.
    RespawnHandler* borrowed = GameObject::Create("Respawn", items)->AddComponent<RespawnHandler>();
    EXPECT_EQ(borrowed->allRespawnPoints.size(), 2u);
    EXPECT_FLOAT_EQ(borrowed->respawnPoint.x, 2.0f);
    StandOn(borrowed, 31);
    EXPECT_FLOAT_EQ(borrowed->respawnPoint.x, 8.0f);

    // A lone area holds the point, wherever she stands.
    GameObject* lone = GameObject::Create("Lone", layerObject);
    Area(lone, "Only", -3.0f, {40});
    RespawnHandler* single = lone->AddComponent<RespawnHandler>();
    // Tile 31 belongs to Shelf under another parent and not to Only, which covers 40.
    StandOn(single, 31);
    EXPECT_FLOAT_EQ(single->respawnPoint.x, -3.0f);

    // No area anywhere: the authored point stays.
    GameObject* bare = GameObject::Create("Bare");
    // The area is switched off before the handler looks for areas, so it is not collected. Its x
    // of 9 would show if it were.
    Area(bare, "Off", 9.0f, {40})->SetActive(false);
    RespawnHandler* authored = GameObject::Create("Respawn", bare)->AddComponent<RespawnHandler>();
    EXPECT_TRUE(authored->allRespawnPoints.empty());
    authored->respawnPoint = {1.0f, 2.0f, 3.0f};
    // She stands on the very tile that the inactive area covers, and the point set by hand still
    // holds.
    StandOn(authored, 40);
    EXPECT_FLOAT_EQ(authored->respawnPoint.x, 1.0f);
}

} // namespace
