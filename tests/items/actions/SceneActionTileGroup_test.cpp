// The tile-group action: the goal off her row, the stairs that exist only for her walk, and the
// begin that leads nowhere.

#include "items/ActionWorld.h"
#include "items/WalkingHeroine.h"

#include "items/actions/SceneActionTileGroup.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

#include <optional>

namespace {

// An 8 x 6 map of 1.2 cells on the layer ("Tilemap"), rows of 8 indexes with row 3 starting at
// y 0; she stands on tile 20 (row 2). A hidden flight of two steps rising right lies under "Tiles".
class TileGroupAction : public ActionWorld {
protected:
    // Sets up the map, the flight and the action, then runs one frame. The group is switched off
    // before that frame, so the flight is hidden when the first begin comes.
    TileGroupAction()
    {
        walker = heroine->gameObject()->AddComponent<FakeWalker>();
        walker->tile = 20;
        GameObject* tilemap = GameObject::Create("Tilemap", layerObject);
        auto* map = tilemap->AddComponent<TileMap>();
        map->mapSize = {8.0f, 6.0f};
        map->tiles.assign(48, Handle<GameObject>());
        tilemap->AddComponent<TileMapGuide>();
        GameObject* group = GameObject::Create("StairGroup_21", GameObject::Create("Tiles", tilemap));
        // The steps lie on tiles 21 and 30, one column and one row apart, so the flight starts
        // right beside her tile 20 and leads up to row 3.
        Step(group, {1.8f, -0.6f})->bottomStep = true;
        Step(group, {3.0f, 0.6f})->topStep = true;
        stairs = group->AddComponent<StairGroupScript>();
        group->SetActive(false);

        action = Action<SceneActionTileGroup>(Item("Bookcase"), "TileGroupState");
        action->tileGroup = stairs;
        engine.Frame();
    }

    static TileStairs* Step(GameObject* group, Vector2 at)
    {
        GameObject* o = GameObject::Create("Stairs", group);
        o->transform().SetPosition({at.x, at.y, 0.0f});
        return o->AddComponent<TileStairs>();
    }
    // Makes a goal under the action at a tile's centre. Column 4 starts at x 0, so x 1.8 lies in
    // column 5 and y 0.6 in row 3, which gives tile 3 * 8 + 5 = 29.
    GameObject* Goal(const char* name, Vector2 at)
    {
        GameObject* o = GameObject::Create(name, action->gameObject());
        o->transform().SetPosition({at.x, at.y, 0.0f});
        return o;
    }
    bool StairsOn() const { return stairs->gameObject()->activeSelf(); }

    FakeWalker* walker = nullptr;
    StairGroupScript* stairs = nullptr;
    SceneActionTileGroup* action = nullptr;
};

TEST_F(TileGroupAction, SheWalksToTheLastGoalOffHerRowOnStairsThatExistOnlyForTheWalk)
{
    // A tile's row is its index divided by 8: 20 gives row 2, 29 gives row 3 and 10 gives row 1.
    // Only the last two are off her row and can be walked to.
    GameObject* ownRow = Goal("OwnRow", {0.6f, -0.6f}); // tile 20
    GameObject* above = Goal("Above", {1.8f, 0.6f});    // tile 29
    GameObject* below = Goal("Below", {-1.8f, -1.8f});  // tile 10
    struct Case {
        const char* name;
        std::vector<Handle<GameObject>> goals;
        std::optional<Vector2> goal;
    };
    // The first two cases end on goals in opposite directions, so neither "highest" nor "first in
    // the list" would satisfy both.
    const Case cases[] = {
        {"the later of two wins", {below, ownRow, above}, Vector2(1.8f, 0.6f)},
        {"the later of two wins, the other way", {above, below}, Vector2(-1.8f, -1.8f)},
        {"her own row only: nothing begins", {ownRow}, std::nullopt},
        {"no goals: nothing begins", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        action->goals = c.goals;
        // The cases share one action and one walker, so the records of the case before are wiped;
        // otherwise an old walk could pass for a new one.
        events.clear();
        walker->goals = 0;
        walker->walking = false;
        log.Clear();
        action->ActionBegin();
        if (!c.goal) {
            EXPECT_FALSE(StairsOn());
            EXPECT_EQ(action->state, SceneActionTileGroup::State::NotStarted);
            EXPECT_TRUE(events.empty()) << "no control is taken";
            EXPECT_EQ(walker->goals, 0) << "she is not sent to the origin";
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "SceneActionTileGroup has no goal on another row TileGroupState Bookcase"));
            continue;
        }
        EXPECT_TRUE(StairsOn());
        // The bottom step is at x 1.8 and the top step at 3.0, so going up means going right,
        // which is 1.
        EXPECT_EQ(stairs->xDirDownUp, 1) << "the flight is initialised";
        EXPECT_GE(walker->refreshes, 1) << "her neighbourhood is read again with the stairs";
        EXPECT_EQ(walker->goal, *c.goal);
        // She is sent to the goal's exact point, not to the middle of its tile.
        EXPECT_FALSE(walker->goalToTileCenter);
        EXPECT_TRUE(walker->walking);
        EXPECT_EQ(action->state, SceneActionTileGroup::State::MoveToGoal);
        EXPECT_FALSE(action->CanLeaveAction());
        EXPECT_EQ(Count("control taken"), 1);

        // The walker's event stands for her arrival. It hides the stairs, gives control back and
        // resets the state; raising it a second time shows that the action no longer listens.
        walker->reached.Raise();
        EXPECT_FALSE(StairsOn());
        EXPECT_EQ(action->state, SceneActionTileGroup::State::NotStarted);
        EXPECT_TRUE(action->CanLeaveAction());
        EXPECT_EQ(Count("control back"), 1);
        walker->reached.Raise();
        EXPECT_EQ(Count("control back"), 1) << "the action stops listening on arrival";
    }
    EXPECT_TRUE(action->gameObject()->activeSelf()) << "it never deactivates itself";
}

TEST_F(TileGroupAction, LosingFocusHidesTheStairsAndAGroupThatIsNoFlightBeginsNothing)
{
    action->goals = {Goal("Above", {1.8f, 0.6f})};
    action->ActionBegin();
    ASSERT_TRUE(StairsOn());
    // Losing focus ends the walk without an arrival, so the event raised afterwards must find no
    // listener.
    action->FinishItemFocus();
    EXPECT_FALSE(StairsOn());
    EXPECT_EQ(action->state, SceneActionTileGroup::State::NotStarted);
    walker->reached.Raise();
    EXPECT_EQ(Count("control back"), 0) << "a walk cut short does not hand control back later";

    action->dialogText = "Behind the books, a stair.";
    action->MC_AnimationDone(MC_StateType::StandIdle);
    EXPECT_TRUE(box->IsVisible());

    // A ground group fits the field but is no flight. The goal above is still set, so the refusal
    // comes from the kind of group and not from a missing goal.
    GameObject* floor = GameObject::Create("GroundGroup_0", layerObject);
    action->tileGroup = floor->AddComponent<GroundGroupScript>();
    events.clear();
    action->ActionBegin();
    EXPECT_EQ(action->state, SceneActionTileGroup::State::NotStarted);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SceneActionTileGroup needs a stair group TileGroupState Bookcase"));
}

} // namespace
