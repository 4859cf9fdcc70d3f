/*
 * Exercises single levels through scene index, play state, scene list and play time changes, and
 * checks the values returned, the warnings logged and the error thrown. Each test builds its
 * levels with MakeLevel and then often writes the public fields directly, which reaches states
 * such as an index past the scene list. The fixture keeps an engine for the length of a test, and
 * running its frames moves the time that the play time test measures.
 */
#include "core/game/LevelData.h"

#include "platform/base/GameError.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

using PS = LevelData::PlayState;
using SceneRow = LevelData::SceneData;

class LevelDataTest : public ::testing::Test {
protected:
    // The state is assigned directly and not through ChangePlayState, so none of that method's
    // side effects (index reset, start time) happen here. The scene index keeps its default of 0.
    LevelData* MakeLevel(int num, std::vector<SceneRow> scenes, PS state = PS::Unplayed)
    {
        auto* level = GameObject::Create("Level" + std::to_string(num))->AddComponent<LevelData>();
        level->levelNum = num;
        level->scenes = std::move(scenes);
        level->playState = state;
        return level;
    }

    // Declared before the engine, so it is constructed first and destroyed last and also spans the
    // engine's own start and end.
    LogCapture log;
    Engine engine;
};

TEST_F(LevelDataTest, SaveableIndexCountsOutTheTemporaryScenesUpToTheCurrentOne)
{
    LevelData* level = MakeLevel(1, {{"A", false, false}, {"B", false, false}, {"T", true, true}, {"C", false, false}});
    // Pairs of current index and saveable index. Temporary scenes up to and including the current
    // one are subtracted: T sits at 2, so 2 gives 2 - 1 = 1 and C gives 3 - 1 = 2. A negative
    // index passes through unchanged.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {-1, -1}};
    for (auto [current, saveable] : cases) {
        level->currentSceneIndex = current;
        EXPECT_EQ(level->GetSaveableSceneIndex(), saveable) << "current " << current;
    }

    // The list has four scenes, so 4 is the first index past the end. Unlike -1, it throws, and
    // the error carries the underlying failure as its cause.
    level->currentSceneIndex = 4;
    try {
        level->GetSaveableSceneIndex();
        FAIL() << "an index past the end must fail";
    } catch (const GameError& e) {
        EXPECT_EQ(e.message(), "scene num 4 currentSceneIndex 4 playstate Unplayed Level1");
        EXPECT_NE(e.cause(), nullptr);
    }
}

TEST_F(LevelDataTest, RestartSkipsTheTitleCardOnlyForAPlayedOpeningLevel)
{
    struct Case {
        const char* name;
        int num;
        PS state;
        std::vector<SceneRow> scenes;
        int index;
    };
    const std::vector<SceneRow> withCard{{"0_a_TamarinPresents", true, false}, {"0_b", false, false}};
    const Case cases[] = {
        {"played opening level", 0, PS::InProgress, withCard, 1},
        {"unplayed opening level", 0, PS::Unplayed, withCard, 0},
        {"other level with the card", 1, PS::InProgress, withCard, 0},
        {"opening level without the card", 0, PS::InProgress, {{"0_b", false, false}, {"0_c", false, false}}, 0},
        // Index 1 would lie outside the list.
        {"title card only", 0, PS::InProgress, {{"0_a_TamarinPresents", true, false}}, 0},
    };
    // Every case starts at index 1 with non-zero counters, so an expected 0 shows a real reset.
    // The final state is the same for all rows, even for the level that was Unplayed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData* level = MakeLevel(c.num, c.scenes, c.state);
        level->currentSceneIndex = 1;
        level->runCount = 4;
        level->zoomOutCount = 2;
        level->MakeReadyToRestart();
        EXPECT_EQ(level->currentSceneIndex, c.index);
        EXPECT_EQ(level->runCount, 0);
        EXPECT_EQ(level->zoomOutCount, 0);
        EXPECT_EQ(level->playState, PS::ReadyToPlayAgain);
    }
}

TEST_F(LevelDataTest, ChangeCurrentSceneMovesOnlyToAKnownOtherScene)
{
    LevelData* level = MakeLevel(1, {{"A", false, false}, {"B", false, false}}, PS::ReadyToPlayAgain);
    // The return value tells whether the scene is in the list, not whether a move took place: the
    // current scene also gives true.
    EXPECT_TRUE(level->ChangeCurrentScene("A"));
    EXPECT_EQ(level->playState, PS::ReadyToPlayAgain); // the current scene: nothing changes
    EXPECT_FALSE(level->ChangeCurrentScene("Z"));
    EXPECT_EQ(level->currentSceneIndex, 0);
    EXPECT_TRUE(level->ChangeCurrentScene("B"));
    EXPECT_EQ(level->currentSceneIndex, 1);
    EXPECT_EQ(level->playState, PS::InProgress);

    // Unlocking goes back to the first scene.
    level->ChangePlayState(PS::Unplayed);
    EXPECT_EQ(level->currentSceneIndex, 0);
}

TEST_F(LevelDataTest, SceneIndexEdges)
{
    LevelData* level = MakeLevel(2, {{"A", false, false}, {"B", true, false}});
    level->currentSceneIndex = 1;
    // Index 1 is the last of two scenes, so the step is refused with a warning and the index stays
    // inside the list.
    level->IncrementSceneIndex();
    EXPECT_EQ(level->currentSceneIndex, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot load more scenes Level2 index 1"));
    EXPECT_TRUE(level->IsLastScene());
    EXPECT_TRUE(level->CurrentSceneCutscene());

    // Past the end, GetCurrentSceneName falls back to the first scene and warns, while
    // GetNameForCurrentScene gives an empty name. Callers of the two must expect different results
    // for the same bad index.
    level->currentSceneIndex = 5;
    EXPECT_EQ(level->GetCurrentSceneName(), "A");
    EXPECT_FALSE(level->IsCurrentACutscene());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GetCurrentSceneName no sceneName at currentSceneIndex 5 Level2"));
    EXPECT_EQ(level->GetNameForCurrentScene(), "");
    // Index 0 yields an empty name although \"A\" is there; 1 yields \"B\", and 2, the list size,
    // is empty again.
    EXPECT_EQ(level->GetSceneNameFromIndex(0), "");
    EXPECT_EQ(level->GetSceneNameFromIndex(1), "B");
    EXPECT_EQ(level->GetSceneNameFromIndex(2), "");

    // With no scenes there is no first one to fall back to, so the name is empty.
    LevelData* empty = MakeLevel(3, {});
    EXPECT_EQ(empty->GetCurrentSceneName(), "");
}

TEST_F(LevelDataTest, SceneListEditing)
{
    LevelData* level = MakeLevel(1, {{"A", false, false}, {"B", false, false}});
    // The list becomes A, T1, B. Position 9 is past the end, so T2 is appended; End follows it and
    // B is then removed by name.
    level->InsertScene(1, {"T1", true, true});
    level->InsertScene(9, {"T2", true, true});
    level->AddScene({"End", true, false});
    level->RemoveScene("B");
    std::vector<std::string> names;
    for (const auto& s : level->scenes) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "T1", "T2", "End"}));

    // Only the temporary flag decides: T1 and T2 go, while End stays although it is a cutscene.
    level->RemoveTempScenes();
    ASSERT_EQ(level->scenes.size(), 2u);
    EXPECT_EQ(level->scenes[1].ToString(), "SceneData End isCutscene True isTemporary False");
}

TEST_F(LevelDataTest, SaveableOnlyForAPlayedLevelSceneOutsideTheOpeningLevel)
{
    LevelData* level = MakeLevel(1, {{"A", false, false}, {"Cut", true, false}}, PS::InProgress);
    // Each later check breaks one condition: the scene is a cutscene, the state is not InProgress,
    // or the level number is 0.
    EXPECT_TRUE(level->CurrentSceneSaveable());
    level->currentSceneIndex = 1;
    EXPECT_FALSE(level->CurrentSceneSaveable());
    level->currentSceneIndex = 0;
    level->playState = PS::ReadyToPlayAgain;
    EXPECT_FALSE(level->CurrentSceneSaveable());
    EXPECT_FALSE(MakeLevel(0, {{"A", false, false}}, PS::InProgress)->CurrentSceneSaveable());
}

TEST_F(LevelDataTest, MenuTimeIsLeftOutOfThePlayTime)
{
    LevelData* level = MakeLevel(1, {{"A", false, false}});
    // Moves the clock off zero first, because a start time of 0 stands for a level that is not
    // running.
    engine.RunFrames(6);
    level->ChangePlayState(PS::InProgress);
    const float started = level->levelStartedTime;
    EXPECT_GT(started, 0.0f);

    // At 60 frames a second this is 1 s of play, then 2 s with the menu open. Of the 3 s since the
    // start, the 2 s of break are subtracted, leaving 1 s.
    engine.RunFrames(60);
    level->AddAnalyticsForMenuLoaded();
    engine.RunFrames(120);
    level->AddAnalyticsForMenuUnloaded();
    EXPECT_EQ(level->menuLoadedNum, 1);
    EXPECT_NEAR(level->breakTime, 2.0f, 1e-3f);
    EXPECT_NEAR(level->CalculatePlayTime(), 1.0f, 1e-3f);
    // A close without an open menu adds nothing.
    level->AddAnalyticsForMenuUnloaded();
    EXPECT_NEAR(level->breakTime, 2.0f, 1e-3f);

    level->LevelCompleted();
    EXPECT_EQ(level->levelStartedTime, 0.0f);
    EXPECT_EQ(level->CalculatePlayTime(), 0.0f);
}

} // namespace
