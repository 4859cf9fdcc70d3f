// The sample level's passages that an item's icon opens: the side door between Hall and Workshop,
// whose icon walks her through to the far side from either side, and the cellar's folding stair,
// which can be climbed only while its cord (at the foot) or its hook (at the top) lets it down.

#include "scenarios/LevelRun.h"

class PassagesScenario : public LevelRun {};

TEST_F(PassagesScenario, TheSideDoorsIconWalksHerThroughFromEitherSide)
{
    const float t = kSettled;
    // Onto the door's tiles in the Hall, through; back onto them from the Workshop, through again.
    const auto dumps = Play(At(t, WalkTo(6)) + At(t + 2.5f, "icon WorkshopDoor") + At(t + 6.5f, WalkTo(7)) +
                                At(t + 8.5f, "icon WorkshopDoor"),
                            {t + 2.4f, t + 2.6f, t + 6.4f, t + 8.4f, t + 12.5f});
    const auto& door = [&](int i) -> const nlohmann::json& { return dumps[static_cast<size_t>(i)]["items"]["WorkshopDoor"]; };
    struct Step {
        int column;
        const char* room;
        bool iconShown;
    };
    // On the door's tiles its icon shows; at each entry point she stands clear of them.
    const Step steps[] = {{6, "Hall", true}, {8, "Workshop", false}, {7, "Workshop", true}, {4, "Hall", false}};
    const int at[] = {0, 2, 3, 4};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json& d = dumps[static_cast<size_t>(at[i])];
        ASSERT_FALSE(d.is_null());
        EXPECT_EQ(d["heroine"]["tile"], TileIndex(1, steps[i].column));
        EXPECT_EQ(d["heroine"]["room"], steps[i].room);
        EXPECT_EQ(door(at[i])["iconAlpha"] == 1.0, steps[i].iconShown);
        EXPECT_EQ(door(at[i])["focused"], false);
        EXPECT_EQ(door(at[i])["actionState"], "NotStarted") << "ready to be used again";
    }
    EXPECT_EQ(door(0)["actionKind"], "SceneActionRoomGate");
    EXPECT_EQ(door(1)["focused"], true);
    EXPECT_EQ(door(1)["actionState"], "AnimToStop") << "on her way to the far side";
    EXPECT_EQ(dumps[2]["rooms"]["Workshop"]["covered"], false);
    EXPECT_EQ(dumps[4]["rooms"]["Workshop"]["covered"], true);
}

TEST_F(PassagesScenario, TheFoldingStairCarriesHerOnlyWhileItsActionRuns)
{
    const float t = kSettled;
    const float gallery = kUpperTapY, floor = kBottomTapY;
    // Down to the cellar; a tap on the gallery; to the stair's foot, up by its icon; a tap on the
    // floor below; down by its icon again.
    const auto dumps = Play(At(t, WalkTo(1)) + At(t + 5.0f, "icon CellarDoor") + At(t + 10.0f, TapWorld(ColumnX(7), gallery)) +
                                At(t + 14.1f, WalkTo(13)) + At(t + 24.0f, "icon FoldingStair") +
                                At(t + 34.0f, TapWorld(ColumnX(12), floor)) + At(t + 38.5f, "icon FoldingStair"),
                            {t + 14.0f, t + 23.9f, t + 26.0f, t + 32.0f, t + 38.0f, t + 48.0f});
    ASSERT_EQ(dumps.size(), 6u);
    const auto& stair = [&](int i) -> const nlohmann::json& { return dumps[static_cast<size_t>(i)]["items"]["FoldingStair"]; };
    struct Step {
        int row;
        const char* state;
        const char* action;
    };
    const Step steps[] = {{1, "StandMove", "NotStarted"}, {1, "StandIdle", "NotStarted"}, {-1, "Stairs", "MoveToGoal"},
                          {4, "StandIdle", "NotStarted"}, {4, "StandIdle", "NotStarted"}, {1, "StandIdle", "NotStarted"}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json& d = dumps[i];
        ASSERT_FALSE(d.is_null());
        EXPECT_EQ(d["layer"]["current"], "Layer1");
        if (steps[i].row >= 0) {
            EXPECT_EQ(d["heroine"]["tile"].get<int>() / 14, steps[i].row);
        }
        EXPECT_EQ(d["heroine"]["state"], steps[i].state);
        EXPECT_EQ(stair(static_cast<int>(i))["actionState"], steps[i].action);
    }
    EXPECT_EQ(stair(0)["actionKind"], "SceneActionTileGroup");
    EXPECT_EQ(dumps[1]["heroine"]["tile"], TileIndex(1, 13)) << "at the stair's foot, where its icon shows";
    EXPECT_EQ(stair(1)["iconAlpha"], 1.0);
    EXPECT_EQ(dumps[3]["heroine"]["tile"], TileIndex(4, 9)) << "up on the gallery at the walk's goal";
    EXPECT_EQ(stair(3)["focused"], true) << "the walk kept the item's focus to its end";
    EXPECT_EQ(dumps[5]["heroine"]["tile"], TileIndex(1, 13)) << "back at the foot";
}
