/*
 * Loads a complete start scene from JSON and follows the game from there through the loading scene
 * into the first level. WriteContent lays out the build list and four scenes, and each test
 * supplies only the text of the start scene. One test uses the text as authored and checks that
 * its fields and references reach the live objects. The other spoils two values and checks that
 * the load is refused as a whole.
 */
#include "core/game/GameWorld.h"

#include "platform/content/BuildList.h"

#include <filesystem>

namespace {

// The start scene as content authors write it.
const char* const kStartScene = R"({ "objects": [
  { "id": "gm", "name": "GameManager",
    "components": [
      { "type": "GameManager", "fields": { "fullGameBuild": {"ref": "build.full"} } },
      { "type": "LoadManager" },
      { "type": "MenuManager", "fields": { "menuScenes": [
          {"type": "Loading", "name": "Loading"}, {"type": "LevelSelect", "name": "LevelSelect"}, null ] } },
      { "type": "DeviceManager" },
      { "type": "ResolutionManagerFactory" },
      { "type": "AchievementManager", "fields": { "unlockedSound": null } },
      { "type": "TextManager" },
      { "type": "AnalyticsManager" },
      { "type": "MasterVolumeManager", "fields": { "maxVolume": 0.5 } },
      { "type": "GameSettings", "fields": { "levelStartCoverFadeTime": 3, "levelStartAudioFadeInTime": 2,
                                             "GotoMenuFadeTime": 0.2, "roomFadeTime": 0.5 } },
      { "type": "SaveVersionHandler" } ],
    "children": [
      { "name": "Level0", "components": [ { "type": "LevelData", "fields": {
          "levelNum": 0, "levelTag": "L0", "nameForAnalytics": "Prologue", "playState": "Unplayed",
          "scenes": [ {"name": "L1_a", "cutscene": false, "temporary": false} ] } } ] },
      { "id": "build.full", "name": "FullGame", "components": [
          { "type": "BuildSettings", "fields": {
              "ReleaseBuild": true, "pcStore": "Steam", "mainMenu": "LevelSelect", "StartLevelIndex": 0,
              "levelSettings": [ {"name": "Level0", "playState": "Unplayed"} ], "ingameCheatMenu": "NoCheat",
              "servicesEnvironment": "BetaTest", "aspectRatio": [16, 9], "showFeedbackButton": false } },
          { "type": "AddEndScene", "fields": { "sceneName": "", "lastSceneInLevel": 0 } },
          { "type": "AutoInputGenerator", "fields": { "clickFrequence": [1, 2] } } ] } ] },
  { "name": "Start", "components": [ { "type": "InitialiseGameScene", "fields": { "feedbackButton": {"ref": "button"} } } ] },
  { "id": "button", "name": "FeedbackButton", "active": false }
] })";

// Holds no more than a level manager under the MainGameObject tag, with the intro timeline off so
// that the level can run without one.
const char* const kLevelScene = R"({ "objects": [
  { "name": "LevelManager", "tag": "MainGameObject",
    "components": [ { "type": "LevelManager", "fields": { "useIntroTimeline": false, "goToNextScene": true } } ] } ] })";

class StartSceneFile : public GameWorld {
protected:
    // The names in build.json, the file names and the names inside the start scene have to agree,
    // since scenes are loaded by name. The build list is installed last, once the files it refers
    // to exist.
    void WriteContent(const std::string& startScene)
    {
        std::filesystem::create_directories(content.File("scenes"));
        content.Write("build.json", R"({ "scenes": ["InitialiseGameScene", "Loading", "LevelSelect", "L1_a"] })");
        content.Write("scenes/InitialiseGameScene.json", startScene);
        content.Write("scenes/Loading.json", R"({ "objects": [] })");
        content.Write("scenes/LevelSelect.json", R"({ "objects": [] })");
        content.Write("scenes/L1_a.json", kLevelScene);
        ASSERT_FALSE(InstallBuildList(engine.scenes(), content.path()));
    }
};

TEST_F(StartSceneFile, AuthoredStartSceneBootsIntoTheFirstLevel)
{
    WriteContent(kStartScene);
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    // LoadNow has already created the objects when it returns, so no frame is needed before
    // looking for the manager.
    GameManager* gm = Manager();
    ASSERT_NE(gm, nullptr);
    BuildSettings* build = gm->ChosenBuildSettings();
    ASSERT_NE(build, nullptr);
    // The manager refers to "build.full" before that object appears in the file, so this also
    // shows that references to later objects are resolved.
    EXPECT_EQ(build->name(), "FullGame");
    EXPECT_EQ(build->pcStore, BuildSettings::PC_Store::Steam);
    EXPECT_EQ(build->ingameCheatMenu, GameManager::CheatMenu::NoCheat);
    // Authored as "BetaTest" and handed to the services in lower case.
    EXPECT_EQ(ServicesCore::EnvironmentName(), "betatest");
    EXPECT_TRUE(DataFileExists("NQ_Info.data")); // release build: ".data" names

    RunUntilActive("Loading");
    // The start scene reaches Loading by itself, but the test gives the signal to leave it. The
    // next scene is L1_a, the first scene of the level at StartLevelIndex 0, and not the
    // LevelSelect menu.
    gm->GetComponent<LoadManager>()->GoToNextAfterPCLoadScene();
    RunUntilActive("L1_a");
    EXPECT_EQ(gm->CurrentLevel()->playState, LevelData::PlayState::InProgress);
    EXPECT_TRUE(DataFileExists("NQ_Game.data"));
}

TEST_F(StartSceneFile, BadAuthoredValuesRefuseTheSceneWithAClearError)
{
    std::string broken = kStartScene;
    // The trailing comma is part of the search text, so the match is the field of LevelData and
    // not the one in levelSettings, where a brace follows. Changing the authored text without
    // changing this string makes find return npos, and replace then throws.
    broken.replace(broken.find("\"playState\": \"Unplayed\","), std::string("\"playState\": \"Unplayed\",").size(),
                   "\"playState\": \"Finished\",");
    // Takes away the scene's name, which gives a second and independent mistake in the same
    // component.
    broken.replace(broken.find("{\"name\": \"L1_a\", \"cutscene\": false, \"temporary\": false}"),
                   std::string("{\"name\": \"L1_a\", \"cutscene\": false, \"temporary\": false}").size(), "{\"cutscene\": true}");
    WriteContent(broken);
    const GameError error = engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single);
    ASSERT_TRUE(error);
    EXPECT_NE(error.FullText().find("Finished"), std::string::npos) << error.FullText();
    // The unknown play state and the missing name are counted together, so loading goes on
    // collecting after the first mistake instead of stopping there.
    EXPECT_NE(error.FullText().find("2 content errors"), std::string::npos) << error.FullText();
    EXPECT_TRUE(log.Contains("LevelData.scenes[0].name: a scene needs a name"));
    // A refused scene leaves nothing half built: the manager object does not exist although its
    // own fields were valid.
    EXPECT_EQ(Manager(), nullptr);
}

} // namespace
