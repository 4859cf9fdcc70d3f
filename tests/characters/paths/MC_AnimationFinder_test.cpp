/*
 * Asks MC_AnimationFinder which request each user command would get at a given cell, and compares
 * the answer as one line of text. Two tests hand the cell and facing straight to the analysis. The
 * third puts a heroine on the plan, calls UpdateDirectionsAndOutlines and checks when the stored
 * requests are replaced and when they are kept. Cells are given as column, then row, with row 0 at
 * the bottom of the plan; on a floor the heroine's cell is the one above the tile that carries
 * her.
 */
#include "characters/paths/PathMapFixture.h"

#include "characters/MC_StateParameters.h"
#include "characters/paths/MC_AnimationFinder.h"
#include "core/level/LevelContext.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The request of one slot as text: "-" for an empty slot, the state name, and for a flight request
// "Stairs @<step> bottom|top <direction>", for one she is on "on @<step> <direction>".
std::string Describe(const MC_StateParametersPtr& request)
{
    if (!request) return "-";
    // The dynamic type decides the text, not the state alone: a request with the state Stairs that
    // is no MC_ParametersStairs falls through to the plain name "Stairs", without step or
    // direction.
    if (auto* stairs = dynamic_cast<const MC_ParametersStairs*>(request.get())) {
        const std::string step = " @" + (stairs->mcSteps ? stairs->mcSteps->name() : std::string("none"));
        if (stairs->isOnStairs) return "on" + step + " " + MoveDirectionName(stairs->mcDirection);
        return MC_StateTypeName(stairs->state) + step + (stairs->mcIsAtBottom ? " bottom " : " top ") +
               MoveDirectionName(stairs->mcDirection);
    }
    // Prints "walk" to keep this type apart from a request that only carries the state StandMove
    // and prints that name; the expected strings use both.
    if (dynamic_cast<const MC_ParametersStandMove*>(request.get())) return "walk";
    return MC_StateTypeName(request->state);
}

// The five slots, Up Left Right Down None.
std::string Describe(const std::optional<StateParameterArray>& requests)
{
    // An absent array must read differently from an array of five empty slots: falling through air
    // gives the second, the Timeline state the first.
    if (!requests) return "none";
    std::string text;
    for (const MC_StateParametersPtr& r : *requests) text += (text.empty() ? "" : " | ") + Describe(r);
    return text;
}

// A floor (row 1, columns 0..3) at the foot of a flight rising right (4,2) (5,3); a floor (row 3,
// columns 8..10) at the top of a flight rising left (11,3) (12,2) that goes down to a floor (row 1,
// columns 13..15) whose last tile has an edge on its right.
const std::vector<std::string> kAnimationPlan = {
    "................", // 5
    "................", // 4
    "...../..===\\....", // 3
    "..../.......\\...", // 2
    "====.........==]", // 1
    "................", // 0
};

// The finder sits on a bare object with only its tile guide set, which is enough for calls that
// pass state, cell and facing as arguments.
class AnimationFinderTest : public ::testing::Test {
protected:
    AnimationFinderTest() : map(kAnimationPlan)
    {
        GameObject* heroine = GameObject::Create("MainCharacter");
        finder = heroine->AddComponent<MC_AnimationFinder>();
        finder->tileMapGuide = map.guide;
    }

    std::string Analyse(MC_StateType state, int column, int row, int facing)
    {
        return Describe(finder->GetNextParametersForState(state, 0, map.Index(column, row), facing));
    }

    // Members are built in this order, so the engine exists before the map and before the
    // constructor body creates a GameObject.
    Engine engine;
    LogCapture log;
    PathMap map;
    MC_AnimationFinder* finder = nullptr;
};

// The number in a step's name is its row times the plan's width of 16, plus its column: (4,2)
// gives 2 * 16 + 4 = 36 and (11,3) gives 3 * 16 + 11 = 59.
TEST_F(AnimationFinderTest, OneRequestPerCommandUpLeftRightDownNone)
{
    struct Case {
        const char* what;
        MC_StateType state;
        int column;
        int row;
        int facing;
        const char* expected;
    };
    // At (3,2) the next cell to the right is the first step, so Up and Right both get the flight
    // and Left walks. At (10,4) the flight descends, so Down gets it. The edge on tile (15,1)
    // turns the Right slot from StandMove at (14,2) into StandIdle at (15,2).
    const Case cases[] = {
        {"standing at the foot of a flight rising right", MC_StateType::StandIdle, 3, 2, 1,
         "Stairs @Stairs_36 bottom SlopeUpRight | walk | Stairs @Stairs_36 bottom SlopeUpRight | - | -"},
        {"the same facing left: the back side looks forward too", MC_StateType::StandIdle, 3, 2, -1,
         "Stairs @Stairs_36 bottom SlopeUpRight | walk | Stairs @Stairs_36 bottom SlopeUpRight | - | -"},
        {"standing at the top of a flight going down to the right", MC_StateType::StandIdle, 10, 4, 1,
         "- | walk | Stairs | Stairs @Stairs_59 top SlopeDownRight | -"},
        {"moving onto the edge of a floor", MC_StateType::StandMove, 15, 2, 1, "- | StandMove | StandIdle | - | -"},
        {"moving along a floor without an edge", MC_StateType::StandMove, 14, 2, 1, "- | StandMove | StandMove | - | -"},
        {"moving towards the top of a flight going down", MC_StateType::StandMove, 10, 4, 1,
         "- | StandMove | Stairs @Stairs_59 top SlopeDownRight | Stairs @Stairs_59 top SlopeDownRight | -"},
        {"falling over a floor", MC_StateType::Falling, 1, 2, 1, "- | - | - | - | StandIdle"},
        {"falling through air", MC_StateType::Falling, 1, 4, 1, "- | - | - | - | -"},
        {"a state the analysis does not serve", MC_StateType::Timeline, 3, 2, 1, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Analyse(c.state, c.column, c.row, c.facing), c.expected);
    }
}

// Calls the stairs analyser on its own. Facing picks the single slot that is filled: up the slope
// fills Up, down the slope fills Down, and the direction's name follows the way she looks.
TEST_F(AnimationFinderTest, OnAFlightOnlyTheWayAlongTheSlopeSheFaces)
{
    struct Case {
        const char* what;
        int column;
        int row;
        int facing;
        const char* expected;
    };
    const Case cases[] = {
        {"over a step, facing up the slope", 4, 3, 1, "on @Stairs_36 SlopeUpRight | - | - | - | -"},
        {"over a step, facing down the slope", 4, 3, -1, "- | - | - | on @Stairs_36 SlopeDownLeft | -"},
        {"on a step of a flight rising left, facing left", 11, 3, -1, "on @Stairs_59 SlopeUpLeft | - | - | - | -"},
        {"no step near her", 1, 2, 1, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int index = map.Index(c.column, c.row);
        // The first index is the column offset plus 2, the second the row offset plus 2, so [2][2]
        // is her own cell and [3][2] the one to its right. From (1,2) the first step (4,2) is
        // three columns away, outside the matrix, hence "none".
        TileMatrix matrix;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                matrix[static_cast<std::size_t>(dx + 2)][static_cast<std::size_t>(dy + 2)] =
                    map.guide->GetTileGameObjecAtIndex(index, Vector2(static_cast<float>(dx), static_cast<float>(dy)));
        EXPECT_EQ(Describe(finder->stairsAnalyser.FindStateParameters(map.guide, 0, index, matrix, c.facing, true)),
                  c.expected);
    }
}

TEST_F(AnimationFinderTest, AnalysesOnlyWhenHerTileFacingOrStateChanges)
{
    HeroineOnPlan world(map);
    auto* analysis = world.heroineObject->AddComponent<MC_AnimationFinder>();
    world.PutHerOn(3, 2);
    analysis->UpdateDirectionsAndOutlines(MC_StateType::StandIdle);
    const MC_StateParametersPtr right = analysis->ParametersForComand(UserCommand::Right);
    EXPECT_EQ(Describe(right), "Stairs @Stairs_36 bottom SlopeUpRight");
    // Compares pointers: the gaze direction must yield the very request stored for Right, not an
    // equal copy.
    EXPECT_EQ(analysis->parametersForGazeDir(), right);
    // NumberOfDirections is no command with a slot, so the lookup has to answer null.
    EXPECT_EQ(analysis->ParametersForComand(UserCommand::NumberOfDirections), nullptr);

    world.PutHerOn(1, 2);
    analysis->UpdateDirectionsAndOutlines(MC_StateType::Timeline);
    EXPECT_EQ(analysis->ParametersForComand(UserCommand::Right), right) << "a state it does not serve keeps the array";
    analysis->UpdateDirectionsAndOutlines(MC_StateType::Timeline);
    EXPECT_EQ(analysis->lastTileIndex, map.Index(1, 2));

    // The tile has not changed since the last call, so the new state alone must trigger this
    // analysis; from (1,2) the flight is out of reach and Right becomes a walk.
    analysis->UpdateDirectionsAndOutlines(MC_StateType::StandIdle);
    EXPECT_EQ(Describe(analysis->ParametersForComand(UserCommand::Right)), "walk") << "a new state analyses again";

    LevelContext::Current()->onChangeGameLayerDone.Raise();
    EXPECT_EQ(analysis->lastTileIndex, -1) << "a finished layer change forces the next analysis";
    // The test never assigned a guide to this component, unlike the fixture's finder, so it must
    // have obtained the guide itself.
    EXPECT_EQ(analysis->tileMapGuide.Get(), map.guide);
}

} // namespace
