// The action tools: the tile-group separator and connector, the achievement unlocker (at once or
// after its delay), the NPC tint (at once or evenly over its fade) and the room revealer (once).

#include "space/tiles/TileFixture.h"

#include "core/game/GameWorld.h"
#include "core/layer/GameLayer.h"
#include "core/services/AchievementManager.h"
#include "items/actions/ActionTool.h"
#include "items/ActionWorld.h"
#include "items/actions/SceneActionMulti.h"
#include "space/rooms/RoomCoverController.h"
#include "space/rooms/RoomScript.h"
#include "space/tiles/TileGroupScript.h"

#include <filesystem>

namespace {

// Sets up action tools through their public fields, runs their changes and checks what became of
// tiles, achievements, tints and rooms. The separator and connector tests lay floor tiles, scan
// them into groups and only then hand tiles to a tool. The unlocker runs in a booted game with its
// own achievement list, the tint and room tools in an action world. Changes that take time are
// followed by counting frames, 60 to a second, and some must go on after the tool's object has
// been switched off.
class Separator : public TileMapTest {
protected:
    // Makes a new layer for the tool and hands it over by InitWithGameLayer before the tiles are
    // set; a test then only has to call MakeChanges.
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
    // Both tiles must start in one group, or finding them in two afterwards would prove nothing.
    ASSERT_EQ(before, right->GetTileGroup());
    // The ground values are set on the scanned group before the split, so both halves can have
    // them only by taking them over.
    before->GroundType = 3;
    before->groundAudioMixer = "Wood";

    Tool(left, right)->MakeChanges();
    TileGroupScript* leftGroup = left->GetTileGroup();
    TileGroupScript* rightGroup = right->GetTileGroup();
    ASSERT_NE(leftGroup, nullptr);
    ASSERT_NE(rightGroup, nullptr);
    EXPECT_NE(leftGroup, rightGroup);
    // The cut falls between the two given tiles: 100 to 105 becomes 100 to 102 and 103 to 105,
    // with each given tile at the end of its half.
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
    // The tool is marked done although nothing was split, and the floor stays one group.
    EXPECT_TRUE(tool->changesIsDone);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "You need to add two tiles on a TileGroupSeparaptor Separator"));
    EXPECT_EQ(GroupNames().size(), 1u);
}

} // namespace

namespace {

class Unlocker : public GameWorld {};

TEST_F(Unlocker, ItUnlocksInTheSameCallWithoutADelayAndAfterItsDelayOtherwise)
{
    // The list and the services setup are in place before Boot, and the frames after it give the
    // sign-in time to finish.
    std::filesystem::create_directories(content.File("resources"));
    content.Write("resources/AchievementList.json",
                  R"({"achievements": [{"achievementID": "ACH_A", "title": "A", "description": "", "iconName": "a", "points": 5, "googlePlayID": "a"},
                      {"achievementID": "ACH_B", "title": "B", "description": "", "iconName": "b", "points": 5, "googlePlayID": "b"}]})");
    AchievementManager::SetServicesSetup(ServicesSetup{});
    Boot();
    engine.RunFrames(3);
    ASSERT_TRUE(Manager()->AchievementManager()->IsSignedIn());
    struct Case {
        const char* id;
        float newDelay;
        int oldDelay;
        // At 60 frames a second the delay of 0.5 s makes 30; the case with newDelay -1 and
        // oldDelay 0 has no wait at all.
        int framesToUnlock; // 0: in the same call
    };
    for (const Case c : {Case{"ACH_A", -1.0f, 0, 0}, Case{"ACH_B", 0.5f, 0, 30}}) {
        SCOPED_TRACE(c.id);
        auto* tool = GameObject::Create(std::string("Unlocker") + c.id)->AddComponent<ActionToolAchievementUnlocker>();
        tool->achievementID = c.id;
        tool->newDelay = c.newDelay;
        tool->oldDelay = c.oldDelay;
        // Two log lines are told apart: the tool's own appears at once in both cases, while this
        // one, with the title, marks the unlocking itself.
        const std::string unlocked = std::string("Unlocking achievement: ") + c.id + " with title";
        tool->MakeChanges();
        EXPECT_TRUE(log.Contains("ActionToolAchievementUnlocker MakeChanges Unlocking achievement: " + std::string(c.id)));
        EXPECT_EQ(log.Contains(unlocked), c.framesToUnlock == 0);
        if (c.framesToUnlock == 0) continue;
        // The wait has to outlive its object being inactive, so it is switched off before any
        // frame of the delay has run.
        tool->gameObject()->SetActive(false); // its action finishes meanwhile
        // 28 frames are still too few for the delay of 30; the three that follow make 31, just
        // past it.
        engine.RunFrames(c.framesToUnlock - 2);
        EXPECT_FALSE(log.Contains(unlocked));
        engine.RunFrames(3);
        EXPECT_TRUE(log.Contains(unlocked)) << "half a second later";
    }
}

class FakeNPC : public Behaviour, public IActionNPCTint {
public:
    Color TintColor() override { return tint; }
    void SetShaderColor(Color c) override { tint = c; }
    Color tint = Color::white();
};

class Tools : public ActionWorld {
protected:
    template <class T>
    T* Tool(const char* name)
    {
        return GameObject::Create(name, layerObject)->AddComponent<T>();
    }
};

TEST_F(Tools, AColourChangeMovesEvenlyToItsColourAndEndsExactlyOnIt)
{
    auto* npc = GameObject::Create("Guard")->AddComponent<FakeNPC>();
    auto* tool = Tool<ActionToolNPCColorChanger>("Tint");
    tool->npcSkeleton = npc;
    tool->newColor = Color(0.0f, 0.0f, 1.0f, 1.0f);

    tool->fadeTime = 0.0f;
    tool->MakeChanges();
    EXPECT_EQ(npc->tint, tool->newColor) << "no fade: at once";

    // Starts from white again, so red falls from 1 to 0 over 120 frames and stands at 0.5 after
    // 60. The tolerance of 0.02 allows for about two frames.
    npc->tint = Color::white();
    tool->fadeTime = 2.0f;
    tool->MakeChanges();
    engine.RunFrames(60);
    EXPECT_NEAR(npc->tint.r, 0.5f, 0.02f) << "half way after a second";
    // The colour changes in mid-fade. The second call starts no new fade, yet the running one ends
    // on the new colour, so it reads newColor as it goes and not just at the start.
    tool->newColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    tool->MakeChanges();
    EXPECT_TRUE(tool->IsFading()) << "a second call while it fades is ignored";
    engine.RunFrames(62);
    EXPECT_FALSE(tool->IsFading());
    EXPECT_EQ(npc->tint, tool->newColor);

    // Unlike a fade time of zero, which sets the colour within the call, a negative one needs a
    // frame before the colour is there.
    tool->fadeTime = -1.0f;
    tool->newColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    tool->MakeChanges();
    engine.Frame();
    EXPECT_EQ(npc->tint, tool->newColor) << "a negative fade ends on its first step";
}

// The tool sits on the action's own object, which goes inactive when the action finishes. The fade
// of 60 frames must therefore not depend on that object being active.
TEST_F(Tools, AColourFadeGoesOnAfterTheActionCarryingItHasFinished)
{
    auto* npc = GameObject::Create("Worker")->AddComponent<FakeNPC>();
    SceneItemActionHandler* handler = Item("Lamp");
    auto* switchOn = GameObject::Create("SwitchOn", handler->gameObject())->AddComponent<SceneActionMulti>();
    switchOn->actionAnim = ActionAnim::None;
    auto* tool = switchOn->gameObject()->AddComponent<ActionToolNPCColorChanger>();
    tool->npcSkeleton = npc;
    tool->newColor = Color(1.0f, 0.8f, 0.6f, 1.0f);
    tool->fadeTime = 1.0f;
    engine.Frame();

    handler->AddFocus();
    handler->ActionBegin();
    heroine->Arrive(); // no animation, no line: the changes come at once and the action finishes
    engine.Frame();
    ASSERT_FALSE(switchOn->gameObject()->activeSelf());
    EXPECT_TRUE(tool->IsFading());
    engine.RunFrames(65);
    EXPECT_EQ(npc->tint, tool->newColor);
    EXPECT_FALSE(tool->IsFading());
}

TEST_F(Tools, ARoomRevealerRunTwiceRevealsOnceAndPassesOverAMissingRoom)
{
    GameObject* hall = GameObject::Create("Hall", layerObject);
    auto* covers = hall->AddComponent<RoomCoverController>();
    auto* room = hall->AddComponent<RoomScript>();
    auto* tool = Tool<ActionToolRevealRooms>("Reveal");
    // The missing room is logged and passed over, and the real one is still revealed.
    tool->setRoomsToRevealed = {room, nullptr};
    tool->MakeChanges();
    EXPECT_TRUE(room->IsRevealed());
    EXPECT_EQ(log.Count("Null added to list roomsToReveal in Reveal"), 1);
    // Hides the room again behind the tool's back, so a second reveal would show. The log count
    // staying at 1 also tells that the second run does not go through the list again.
    covers->SetIsRevealed(false);
    tool->MakeChanges();
    EXPECT_FALSE(room->IsRevealed()) << "once only";
    EXPECT_EQ(log.Count("Null added to list roomsToReveal in Reveal"), 1);
}

class Connector : public TileMapTest {
protected:
    ActionToolTileGroupConnector* Tool(TileScript* left, TileScript* right)
    {
        GameObject* layerObject = GameObject::Create("Layer0");
        GameLayer* layer = layerObject->AddComponent<GameLayer>();
        auto* tool = GameObject::Create("Connector", layerObject)->AddComponent<ActionToolTileGroupConnector>();
        tool->InitWithGameLayer(layer);
        tool->tileLeftNew = left;
        tool->tileRightNew = right;
        return tool;
    }
};

TEST_F(Connector, TwoFloorsBecomeOneWalkableGroupAndTilesOfOneGroupAreLeftAlone)
{
    Floor(100, 102);
    // The left edge here and the right edge on tile 102 keep neighbouring tiles in separate
    // groups, so there are two floors to connect. Both edges are set before the scan.
    Ground(103, TileScript::EdgeSide::Left);
    Ground(104);
    map->tiles[102]->GetComponent<TileScript>()->edgeSide = TileScript::EdgeSide::Right;
    Scan();
    map->CreateWalkableGroups();
    TileScript* left = map->tiles[102]->GetComponent<TileScript>();
    TileScript* right = map->tiles[103]->GetComponent<TileScript>();
    ASSERT_NE(left->GetTileGroup(), right->GetTileGroup());
    ASSERT_EQ(left->GetTileGroup()->walkableGroup.Get(), nullptr) << "each floor walkable on its own";

    Tool(left, right)->MakeChanges();
    EXPECT_EQ(left->edgeSide, TileScript::EdgeSide::None);
    EXPECT_EQ(right->edgeSide, TileScript::EdgeSide::None);
    ASSERT_NE(left->GetTileGroup()->walkableGroup.Get(), nullptr);
    // The walkable group is what the two floors now share; before the connection the left one had
    // none.
    EXPECT_EQ(left->GetTileGroup()->walkableGroup.Get(), right->GetTileGroup()->walkableGroup.Get());

    TileScript* inner = map->tiles[101]->GetComponent<TileScript>();
    // Tiles 101 and 102 lie in the same tile group, so there is nothing to join and the tool only
    // warns.
    Tool(inner, left)->MakeChanges();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ground_101 and Ground_102 is already connected. They belong to the same tileGoup"));
}

} // namespace
