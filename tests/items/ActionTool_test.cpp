/*
 * Splits one tile group in two with ActionToolTileGroupSeparator and checks which tiles and
 * footstep settings the halves hold. A floor is laid and scanned before tiles are picked from the
 * map, and MakeChanges then does the split.
 */
#include "space/tiles/TileFixture.h"

#include "core/layer/GameLayer.h"
#include "items/ActionTool.h"
#include "space/tiles/TileGroupScript.h"

namespace {

class Separator : public TileMapTest {
protected:
    // Either tile may be null, which the missing-tile test relies on. The object's name,
    // Separator, is what ends the expected warning.
    ActionToolTileGroupSeparator* Tool(TileScript* left, TileScript* right)
    {
        GameObject* layerObject = GameObject::Create("Layer0");
        GameLayer* layer = layerObject->AddComponent<GameLayer>();
        auto* tool = GameObject::Create("Separator", layerObject)->AddComponent<ActionToolTileGroupSeparator>();
        tool->InitWithGameLayer(layer);
        tool->tileLeft = left;
        tool->tileRight = right;
        return tool;
    }
};

TEST_F(Separator, SplittingOneFloorLeavesTwoGroupsWithItsFootsteps)
{
    Floor(100, 105);
    Scan();
    TileScript* left = map->tiles[102]->GetComponent<TileScript>();
    TileScript* right = map->tiles[103]->GetComponent<TileScript>();
    TileGroupScript* before = left->GetTileGroup();
    ASSERT_NE(before, nullptr);
    // Both tiles must share a group beforehand, or finding two groups later would prove nothing
    // about the tool.
    ASSERT_EQ(before, right->GetTileGroup());
    before->GroundType = 3;
    before->groundAudioMixer = "Wood";

    Tool(left, right)->MakeChanges();
    TileGroupScript* leftGroup = left->GetTileGroup();
    TileGroupScript* rightGroup = right->GetTileGroup();
    ASSERT_NE(leftGroup, nullptr);
    ASSERT_NE(rightGroup, nullptr);
    EXPECT_NE(leftGroup, rightGroup);
    // The cut falls between 102 and 103, so the six tiles 100 to 105 become three and three.
    EXPECT_EQ(TileIndexes(leftGroup->gameObject()), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(TileIndexes(rightGroup->gameObject()), (std::vector<int>{103, 104, 105}));
    for (TileGroupScript* g : {leftGroup, rightGroup}) {
        EXPECT_EQ(g->GroundType, 3);
        EXPECT_EQ(g->groundAudioMixer, "Wood");
    }
}

TEST_F(Separator, AMissingTileOnlyWarnsButCountsAsDone)
{
    Floor(100, 102);
    Scan();
    ActionToolTileGroupSeparator* tool = Tool(map->tiles[100]->GetComponent<TileScript>(), nullptr);
    tool->MakeChanges();
    // The flag is set although nothing was split: the floor is still one group.
    EXPECT_TRUE(tool->changesIsDone);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "You need to add two tiles on a TileGroupSeparaptor Separator"));
    EXPECT_EQ(GroupNames().size(), 1u);
}

} // namespace
