/*
 * Starts the game directly in a named scene from a small content folder on disk, and checks that
 * the managers normally brought by the start scene are there first. WriteContent comes before
 * everything else because it installs the build list that scene loading goes by. After that the
 * path is precheck, prepare, load and one frame. The second test spoils the prefab and then
 * removes it, to tell a refused start from one that goes on without a game manager.
 */
#include "core/game/GameWorld.h"

#include "flow/game/DirectSceneStart.h"
#include "platform/content/BuildList.h"

#include <filesystem>

namespace {

// The game manager's prefab as content authors write it: two build settings, one level.
const char* const kGameManagerPrefabFile = R"({ "name": "GameManager",
  "components": [
    { "type": "GameManager", "fields": { "fullGameBuild": {"ref": "build.full"} } },
    { "type": "LoadManager" },
    { "type": "MenuManager", "fields": { "menuScenes": [
        {"type": "Loading", "name": "Loading"}, {"type": "LevelSelect", "name": "LevelSelect"} ] } },
    { "type": "ResolutionManagerFactory" } ],
  "children": [
    { "name": "Level0", "components": [ { "type": "LevelData", "fields": {
        "levelNum": 0, "levelTag": "L0", "nameForAnalytics": "Prologue", "playState": "Unplayed",
        "scenes": [ {"name": "L1_a", "cutscene": false, "temporary": false} ] } } ] },
    { "id": "build.full", "name": "FullGame", "components": [ { "type": "BuildSettings", "fields": {
        "mainMenu": "LevelSelect", "levelSettings": [ {"name": "Level0", "playState": "Unplayed"} ] } } ] },
    { "name": "Other", "components": [ { "type": "BuildSettings", "fields": {
        "mainMenu": "LevelSelect", "levelSettings": [ {"name": "Level0", "playState": "Unplayed"} ] } } ] } ] })";

// Two names are easily mixed up here: kGameManagerPrefab is the path the prefab is written to,
// while kGameManagerPrefabFile holds its JSON text.
class DirectSceneStart : public GameWorld {
protected:
    // The content: the start scene placing the prefab, a menu and a level scene; the prefab's text
    // (none: no prefab file).
    void WriteContent(const char* prefab)
    {
        std::filesystem::create_directories(content.File("scenes"));
        std::filesystem::create_directories(content.File("prefabs"));
        content.Write("build.json", R"({ "scenes": ["InitialiseGameScene", "Loading", "LevelSelect", "L1_a"] })");
        content.Write("scenes/InitialiseGameScene.json", R"({ "objects": [ {"prefab": "prefabs/GameManager.json"} ] })");
        content.Write("scenes/Loading.json", R"({ "objects": [] })");
        content.Write("scenes/LevelSelect.json", R"({ "objects": [] })");
        content.Write("scenes/L1_a.json", R"({ "objects": [ { "name": "LevelManager", "tag": "MainGameObject",
            "components": [ { "type": "LevelManager", "fields": { "useIntroTimeline": false } } ] } ] })");
        if (prefab) content.Write(kGameManagerPrefab, prefab);
        // A GameError tests true on failure, so ASSERT_FALSE demands success. A fatal assertion
        // leaves only this helper, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(InstallBuildList(engine.scenes(), content.path()));
    }
};

TEST_F(DirectSceneStart, TheManagersComeBeforeTheNamedSceneWhichBecomesTheCurrentLevels)
{
    ASSERT_NO_FATAL_FAILURE(WriteContent(kGameManagerPrefabFile));
    // An empty name and the start scene's own name both mean an ordinary start, so preparing
    // succeeds and creates nothing.
    for (const std::string none : {"", kStartSceneName}) {
        EXPECT_FALSE(IsDirectSceneStart(none));
        ASSERT_FALSE(PrepareDirectSceneStart(none));
    }
    EXPECT_EQ(Manager(), nullptr) << "the start scene makes its own";

    // Set before preparing, when the build is chosen. The prefab refers to FullGame, so finding
    // Other below shows that the override beats the authored reference.
    GameManager::SetBuildOverride("Other");
    ASSERT_FALSE(PrecheckDirectSceneStart("L1_a"));
    ASSERT_FALSE(PrepareDirectSceneStart("L1_a"));
    ASSERT_NE(Manager(), nullptr);
    // Living in the persistent scene lets the managers survive the Single load below, which
    // replaces the other scenes.
    EXPECT_EQ(Manager()->gameObject()->scene(), engine.scenes().persistent());
    ASSERT_NE(Manager()->ChosenBuildSettings(), nullptr);
    EXPECT_EQ(Manager()->ChosenBuildSettings()->name(), "Other");
    EXPECT_TRUE(DataFileExists("NQ_Info.data")) << "started up as in the start scene";

    ASSERT_FALSE(engine.scenes().LoadNow("L1_a", LoadSceneMode::Single));
    engine.Frame();
    // The persistent scene is not counted, so only L1_a remains.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "L1_a");
    ASSERT_NE(Manager()->CurrentLevel(), nullptr);
    // Nobody names the level: it is found through L1_a, which Level0 lists among its scenes. Its
    // play state then moves from the authored Unplayed to InProgress.
    EXPECT_EQ(Manager()->CurrentLevel()->name(), "Level0");
    EXPECT_EQ(Manager()->CurrentLevel()->playState, LevelData::PlayState::InProgress);
    EXPECT_EQ(ObjectCount("GameManager"), 1);
}

TEST_F(DirectSceneStart, ABrokenPrefabRefusesTheStartAndContentWithoutOneStartsTheSceneAlone)
{
    std::string broken = kGameManagerPrefabFile;
    // The text stays valid JSON and only one component type becomes unknown, so the error has to
    // come from building the prefab and must name both the file and the type.
    broken.replace(broken.find("\"ResolutionManagerFactory\""), std::string("\"ResolutionManagerFactory\"").size(), "\"Nope\"");
    ASSERT_NO_FATAL_FAILURE(WriteContent(broken.c_str()));
    const GameError error = PrecheckDirectSceneStart("L1_a");
    ASSERT_TRUE(error);
    EXPECT_NE(error.FullText().find(kGameManagerPrefab), std::string::npos) << error.FullText();
    EXPECT_NE(error.FullText().find("Nope"), std::string::npos) << error.FullText();
    EXPECT_FALSE(PrecheckDirectSceneStart(kStartSceneName)) << "the start scene's own check covers it";
    // Preparing refuses by itself as well, and leaves neither a manager nor a saved info file
    // behind.
    EXPECT_TRUE(PrepareDirectSceneStart("L1_a"));
    EXPECT_EQ(Manager(), nullptr);
    EXPECT_FALSE(DataFileExists("NQ_Info.data"));

    // A missing prefab is no error, unlike a broken one: both calls succeed and the log notes that
    // the scene runs without a game manager.
    std::filesystem::remove(content.File(kGameManagerPrefab));
    EXPECT_FALSE(PrecheckDirectSceneStart("L1_a"));
    ASSERT_FALSE(PrepareDirectSceneStart("L1_a"));
    EXPECT_TRUE(log.Contains("L1_a starts without the game manager"));
    EXPECT_EQ(Manager(), nullptr);
}

} // namespace
