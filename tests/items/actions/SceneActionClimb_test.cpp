// The climb action with the heroine as a stand-in: she walks to the ladder's start point, on arrival
// she is handed to her climbing state, and her first later state change makes the ladder ready
// again (icon, her tile's triggers, the inventory); a refusal of the climbing state leaves it ready.

#include "items/InventoryWorld.h"

#include "core/layer/GameLayerSeams.h"
#include "items/actions/SceneActionClimb.h"
#include "items/scene/SceneItemClimbable.h"
#include "items/scene/SceneItemIcon.h"
#include "space/tiles/ClimbableGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"

namespace {

// A tile index is row times width plus column, so 14 is row 1, column 4 and 34 is row 3, column 4.
constexpr int kClimbMapWidth = 10;

// The layer's trigger manager as a stand-in: notes the tiles whose triggers are started.
class NotedTriggers : public Behaviour, public ILayerTriggers {
public:
    void FindAndInsertAllTriggers(Transform*) override {}
    void UnactivateAllTriggers() override {}
    // Keeps every call in order, duplicates included, so a test can tell one start of a tile's
    // triggers from two.
    void ActivateTriggersAtTileIndex(int tileIndex) override { started.push_back(tileIndex); }
    void EndTimelineControl() override {}
    std::vector<int> started;
};

// Her tile as the layer code reads it.
class HeroineTile : public Behaviour, public ILayerHeroine {
public:
    void InsertIntoNewLayer() override {}
    void ResetMoveGoal() override {}
    int GetCurrentTileIndex() override { return tile; }
    bool ReadyForSceneAction() override { return true; }
    void TapPointFromUser(Vector2, bool, bool) override {}
    // No tile until a test sets one; the climb's end reads it to decide whose triggers to start.
    int tile = -1;
};

class Climbing : public InventoryWorld {
protected:
    Climbing()
    {
        GameObject* tilemap = GameObject::Create("Tilemap", layerObject);
        map = tilemap->AddComponent<TileMap>();
        map->mapSize = {static_cast<float>(kClimbMapWidth), 6.0f};
        // All 60 places start empty; the two ladder ends are the ones filled, through Tile.
        map->tiles.assign(static_cast<std::size_t>(kClimbMapWidth * 6), Handle<GameObject>());
        guide = tilemap->AddComponent<TileMapGuide>();
        triggers = GameObject::Create("Rooms", layerObject)->AddComponent<NotedTriggers>();
        tile = heroine->gameObject()->AddComponent<HeroineTile>();
        // A ladder at column 4 from row 1 to row 3.
        ladder = GameObject::Create("DrainGroup_14", tilemap)->AddComponent<ClimbableGroupScript>();
        ladder->firstTileIndex = 14;
        ladder->lastTileIndex = 34;
        ladder->bottomTile = Tile(14);
        ladder->topTile = Tile(34);
        GameObject* itemObject = GameObject::Create("Ladder", layerObject);
        item = itemObject->AddComponent<SceneItemClimbable>();
        // The group is given to the item and not to the climb action, which takes it over from
        // there; this has to be set before the frame at the end of the constructor.
        item->climableGroup = ladder;
        GameObject* up = GameObject::Create("Up", itemObject);
        climb = GameObject::Create("ClimbUp", GameObject::Create("ActionHandlerUp", up)->AddComponent<SceneItemActionHandler>()->gameObject())
                    ->AddComponent<SceneActionClimb>();
        climb->direction = SceneActionClimb::ClimbDirection::Up;
        icon = AddIcon(itemObject);
        // The inventory is made interactive up front, so that its switch off during a climb and
        // its return afterwards can both be seen.
        Object("Key")->PickUp();
        inventory->EnableInteractivity();
        engine.Frame();
    }
    // Places a climbable tile where the guide puts that index and enters it in the map under the
    // same index, so looking it up by position or by index gives the same tile.
    TileScript* Tile(int index)
    {
        GameObject* o = GameObject::Create("Climbable_" + std::to_string(index), map->gameObject());
        o->transform().SetPosition(guide->getTilePositionAtIndex(index, 0.0f));
        auto* t = o->AddComponent<TileClimbable>();
        t->tileIndex = index;
        map->tiles[static_cast<std::size_t>(index)] = o;
        return t;
    }
    SceneItemIcon* AddIcon(GameObject* itemObject)
    {
        return GameObject::Create("Icon", itemObject)->AddComponent<SceneItemIcon>();
    }
    // Raises the heroine's state event by hand. The action moves on through this event, so the
    // tests choose each step and its order.
    void Change(MC_StateType from, MC_StateType to) { heroine->stateChanged.Raise(from, to); }
    bool InventoryActive() const { return inventory->inventoryState == InventoryHandler::InventoryState::Active; }

    TileMap* map = nullptr;
    TileMapGuide* guide = nullptr;
    NotedTriggers* triggers = nullptr;
    HeroineTile* tile = nullptr;
    ClimbableGroupScript* ladder = nullptr;
    SceneItemClimbable* item = nullptr;
    SceneActionClimb* climb = nullptr;
    SceneItemIcon* icon = nullptr;
};

TEST_F(Climbing, SheWalksToTheFootClimbsOnArrivalAndTheClimbsEndMakesTheLadderReadyAgain)
{
    EXPECT_EQ(climb->climbingGroup.Get(), ladder) << "taken from the item";
    // The direction is Up, so she starts from the ladder's bottom point.
    EXPECT_EQ(climb->StopPoint(), Vector2(ladder->BottomStartPoint().x, ladder->BottomStartPoint().y));
    item->AddFocusAndBeginAction();
    EXPECT_EQ(climb->state, SceneActionClimb::State::WalkToStart);
    EXPECT_TRUE(Called("stop ClimbUp"));
    // The first begin already left NotStarted, so this one must not send her walking again.
    climb->ActionBegin();
    EXPECT_EQ(std::count(heroine->calls.begin(), heroine->calls.end(), "stop ClimbUp"), 1) << "a second begin does nothing";

    // Entering StopAtPoint means she is still being brought to the point; the arrival is the
    // change out of that state, raised next.
    Change(MC_StateType::StandMove, MC_StateType::StopAtPoint);
    EXPECT_FALSE(Called("climb ClimbUp")) << "not there yet";
    Change(MC_StateType::StopAtPoint, MC_StateType::StandIdle);
    EXPECT_TRUE(Called("climb ClimbUp"));
    EXPECT_EQ(climb->state, SceneActionClimb::State::Climbing);
    EXPECT_FALSE(climb->CanLeaveAction());
    EXPECT_FALSE(InventoryActive());
    // Her change into climbing, which the request itself raises, comes while the action still
    // walks to the start in the game; here it comes after and is the climb's end.
    tile->tile = 44;
    // Tile 44 is row 4, column 4, one row above the ladder's top. It is set before the change
    // because the action reads her tile at that moment.
    Change(MC_StateType::Climbing, MC_StateType::StandIdle);
    EXPECT_EQ(climb->state, SceneActionClimb::State::NotStarted);
    EXPECT_TRUE(climb->CanLeaveAction());
    EXPECT_EQ(triggers->started, (std::vector<int>{44}));
    EXPECT_TRUE(InventoryActive());
    // The climb's end has to drop the subscription; if it stayed, each later step of hers would
    // start the tile's triggers again.
    Change(MC_StateType::StandIdle, MC_StateType::StandMove);
    EXPECT_EQ(triggers->started.size(), 1u) << "no longer listening";
}

// Two ways to end without a climb: the heroine refuses when asked, or the focus goes while she is
// still walking. Both must return the action to NotStarted, or no later begin would be accepted.
TEST_F(Climbing, ARefusedClimbLeavesTheLadderReadyAndLosingFocusOnTheWayCallsItOff)
{
    heroine->climbAccepted = false;
    item->AddFocusAndBeginAction();
    Change(MC_StateType::StopAtPoint, MC_StateType::StandIdle);
    EXPECT_EQ(climb->state, SceneActionClimb::State::NotStarted);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not start climbing"));
    EXPECT_TRUE(InventoryActive()) << "the inventory answers again";
    // The refusal also unsubscribes from her state changes, so the next begin adds one callback
    // and not a second.
    EXPECT_FALSE(climb->mcStateCallbackAdded);

    heroine->climbAccepted = true;
    // Drops what the refused attempt noted, so the last check speaks for the second walk alone.
    heroine->calls.clear();
    climb->ActionBegin();
    EXPECT_EQ(climb->state, SceneActionClimb::State::WalkToStart) << "it can be begun again";
    item->RemoveFocus();
    EXPECT_EQ(climb->state, SceneActionClimb::State::NotStarted);
    // The same change that counted as her arrival in the first attempt; after the lost focus it
    // must not lead to a climb.
    Change(MC_StateType::StopAtPoint, MC_StateType::StandIdle);
    EXPECT_FALSE(Called("climb ClimbUp")) << "called off";
}

} // namespace
