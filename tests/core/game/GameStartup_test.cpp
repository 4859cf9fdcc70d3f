/*
 * Checks how a start of the game picks its build settings, level states and first scene from the
 * build and from the files on disk. A test first writes files or sets hooks and overrides, then
 * registers the scenes and loads InitialiseGameScene, whose load sets up the manager.
 * BootToFirstScene() carries on to the first level scene. The manager and other run-wide state
 * would carry over into a second start in the same test, so such a start gets a new Engine, after
 * ResetProcessState() where the first one is done with.
 */
#include "core/game/GameWorld.h"

#include "platform/engine/StateDump.h"
#include "platform/json/JsonRecord.h"
#include "save/SaveDataGameManager.h"
#include "save/SaveInfo.h"

namespace {

using PS = LevelData::PlayState;

// The progress and info files as an earlier run would have left them (debug build: ".json").
void WriteProgress(const TestFolder& data, int currentLevel, const std::vector<int>& states, const std::vector<int>& sceneIndexes)
{
    SaveDataGameManager record;
    record.currentLevelNum = currentLevel;
    // The two lists are matched by position and only states bounds the loop, so sceneIndexes must
    // be at least as long.
    for (std::size_t i = 0; i < states.size(); ++i) {
        SaveDataLevelData level;
        level.name = "Level" + std::to_string(i);
        level.playState = states[i];
        level.currentSceneIndex = sceneIndexes[i];
        record.levelSaveData.push_back(level);
    }
    data.Write("NQ_Game.json", ToJson(record, true));
}

// The default version is one the test build accepts, so the progress beside it is resumed. Another
// value, such as "OldVersion", marks that progress as outdated.
void WriteInfo(const TestFolder& data, const std::string& gameVersion = "Default")
{
    SaveInfo info;
    info.gameSaveVersion = gameVersion;
    info.levelSaveVersion = "NQ_1.1.16";
    // Has to agree with WriteProgress, which stores the progress as JSON text.
    info.progressIsBinarySave = false;
    data.Write("NQ_Info.data", ToJson(info, false));
}

} // namespace

// With no files on disk the states come from the build settings. Level 0 starts as Unplayed and
// becomes InProgress when its title card loads.
TEST_F(GameWorld, FreshStartSetsLevelsFromBuildAndPlaysTheStartLevel)
{
    BootToFirstScene();
    GameManager* gm = Manager();

    EXPECT_EQ(gm->State(), GameManager::GameState::FullPlayGame);
    EXPECT_EQ(gm->ChosenBuildSettings(), Build("FullBuild"));
    EXPECT_EQ(gm->CurrentLevel(), Level(0));
    // The opening level starts at its title card, and the load of a level-0 scene leaves its index alone.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "0_a_TamarinPresents");
    EXPECT_EQ(States(), (std::vector<PS>{PS::InProgress, PS::Locked, PS::Locked}));
    EXPECT_EQ(log.Count("SceneLoaded InitialiseGameScene"), 2); // beta line and console line
    EXPECT_EQ(log.Count("SceneLoaded Loading"), 2);
    EXPECT_TRUE(DataFileExists("NQ_Info.data"));
    EXPECT_TRUE(DataFileExists("NQ_Game.json"));
    EXPECT_EQ(ObjectCount("GameManager"), 1);
    // The manager object survives the scene changes.
    EXPECT_EQ(gm->gameObject()->scene(), engine.scenes().persistent());
}

// The progress file is what counts: without the info file it is still resumed, while an info file
// alone starts a new game. With saving off, stored progress is neither used nor changed.
TEST_F(GameWorld, SavedFilesDecideTheFirstScene)
{
    struct Case {
        const char* name;
        bool progress;
        bool info;
        bool saveGameProgress;
        BuildSettings::MainMenu mainMenu;
        std::string firstScene;
        bool levelsFromBuild;
    };
    // The columns are progress file, info file, progress saving, main menu, expected first scene,
    // and whether the level states come from the build.
    const Case cases[] = {
        {"progress and info", true, true, true, BuildSettings::MainMenu::LevelSelect, "LevelSelect", false},
        {"progress and info, demo menu", true, true, true, BuildSettings::MainMenu::DemoMenu, "DemoMenu", false},
        {"progress without info", true, false, true, BuildSettings::MainMenu::LevelSelect, "LevelSelect", false},
        {"info without progress", false, true, true, BuildSettings::MainMenu::LevelSelect, "0_a_TamarinPresents", true},
        {"progress with saving off", true, true, false, BuildSettings::MainMenu::LevelSelect, "0_a_TamarinPresents", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder and engine, and the run-wide state is reset first, so that
        // no manager or setting of the case before can decide the result.
        TestFolder folder;
        DataFolder::SetPath(folder.path());
        ResetProcessState();
        // Declared after the folder, so it is destroyed before it at the end of the pass.
        Engine local;
        // Level 1 in progress at its second scene, level 2 unlocked.
        if (c.progress) WriteProgress(folder, 1, {3, 2, 1}, {1, 1, 0});
        if (c.info) WriteInfo(folder);
        const std::string progressBefore = c.progress ? folder.Read("NQ_Game.json") : std::string();
        const std::string infoBefore = c.info ? folder.Read("NQ_Info.data") : std::string();
        configureBuild = [&](BuildSettings& b) {
            b.saveGameProgress = c.saveGameProgress;
            b.mainMenu = c.mainMenu;
        };
        Register(&local);
        ASSERT_FALSE(local.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
        GameManager* gm = Manager();
        EXPECT_EQ(gm->FirstSceneName(), c.firstScene);
        if (c.levelsFromBuild) {
            EXPECT_EQ(States(), (std::vector<PS>{PS::Unplayed, PS::Locked, PS::Locked}));
            EXPECT_EQ(gm->CurrentLevel(), Level(0));
            if (c.progress) {
                EXPECT_EQ(folder.Read("NQ_Game.json"), progressBefore); // left alone
            }
            if (c.info) {
                EXPECT_EQ(folder.Read("NQ_Info.data"), infoBefore); // not rewritten
            }
            EXPECT_TRUE(std::filesystem::exists(folder.File("NQ_Info.data")));
        } else {
            // Resumed and adjusted: without level saving the level in progress is ready to play again
            // at its stored scene.
            EXPECT_EQ(States(), (std::vector<PS>{PS::ReadyToPlayAgain, PS::ReadyToPlayAgain, PS::Unplayed}));
            EXPECT_EQ(gm->CurrentLevel(), Level(1));
            EXPECT_EQ(Level(1)->currentSceneIndex, 1);
        }
        // The hook belongs to the fixture but captures this loop's case by reference, so it must
        // not stay set after the loop.
        configureBuild = nullptr;
        ResetProcessState();
    }
    // The last case's folder object is gone by now, so the path goes back to the fixture's own
    // folder.
    DataFolder::SetPath(data.path());
}

// The old file is renamed with its version as suffix and its content is unchanged, so nothing the
// player had is lost. Its current level, 1, must not carry over: the new game begins at level 0.
TEST_F(GameWorld, OutdatedProgressIsKeptUnderItsVersionAndANewGameStarts)
{
    WriteProgress(data, 1, {3, 2, 1}, {1, 1, 0});
    WriteInfo(data, "OldVersion");
    const std::string progressBefore = data.Read("NQ_Game.json");
    Register();
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));

    EXPECT_FALSE(DataFileExists("NQ_Game.json"));
    EXPECT_EQ(data.Read("NQ_Game.json.OldVersion"), progressBefore);
    EXPECT_EQ(Manager()->CurrentLevel(), Level(0));
    EXPECT_EQ(States(), (std::vector<PS>{PS::Unplayed, PS::Locked, PS::Locked})); // the build's states
    EXPECT_EQ(Manager()->FirstSceneName(), "0_a_TamarinPresents");
}

// The start scene brings a manager of its own. The first one lives on in the persistent scene with
// its current level, so the second must be gone by the time the objects are counted a frame later.
TEST_F(GameWorld, LoadingTheStartSceneAgainKeepsTheFirstManager)
{
    BootToFirstScene();
    GameManager* first = Manager();
    LevelData* current = first->CurrentLevel();

    engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single);
    engine.Frame();

    EXPECT_EQ(Manager(), first);
    EXPECT_EQ(first->CurrentLevel(), current);
    EXPECT_EQ(ObjectCount("GameManager"), 1);
    // The start scene's notice asks for the Loading scene again.
    RunUntilActive("Loading");
}

TEST_F(GameWorld, BuildOverrideChoosesTheNamedBuildSettings)
{
    // Sets the start level by build name, so the builds differ in more than their names.
    configureBuild = [](BuildSettings& b) { b.StartLevelIndex = b.name() == "OtherBuild" ? 1 : 0; };
    GameManager::SetBuildOverride("OtherBuild");
    Register();
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    EXPECT_EQ(Manager()->ChosenBuildSettings(), Build("OtherBuild"));

    ResetProcessState();
    Engine second;
    Register(&second);
    // Set after the second engine is made, because a new engine begins with an empty override. An
    // unknown name is logged as an error and the full build is used instead.
    GameManager::SetBuildOverride("NoSuchBuild");
    ASSERT_FALSE(second.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    EXPECT_EQ(Manager()->ChosenBuildSettings(), Build("FullBuild"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Build settings \"NoSuchBuild\" not found"));
}

// Run-wide state goes with the current engine. Every piece checked in the inner block, apart from
// the audio buffer, is first given a value other than its default, so a fresh engine that shared
// the state would fail. Destroying it at the end of the block brings the first engine's values
// back.
TEST_F(GameWorld, AFreshEngineStartsWithoutTheRunWideStateOfAnother)
{
    GameManager::SetBuildOverride("OtherBuild");
    AchievementManager::SetServicesSetup({ServicesSetup::SignIn::Fail, 0.0f, true});
    Boot();
    GameManager* first = Manager();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(ResolutionManager::Instance(), nullptr);
    ASSERT_NE(ServicesCore::GetState(), ServicesCore::State::Uninitialized);
    MessageOverlay::StartLoadingOverlay();
    {
        Engine fresh;
        EXPECT_EQ(GameManager::Instance(), nullptr);
        EXPECT_EQ(GameManager::BuildOverride(), "");
        EXPECT_EQ(ResolutionManager::Instance(), nullptr);
        EXPECT_EQ(ServicesCore::GetState(), ServicesCore::State::Uninitialized);
        EXPECT_FALSE(ServicesCore::Setup().initFails);
        EXPECT_FALSE(MessageOverlay::LoadingInProgress());
        EXPECT_EQ(AudioManager::DefaultAudioBuffer(), -1);
    }
    // The first engine is current again, with its own state.
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(GameManager::BuildOverride(), "OtherBuild");
    EXPECT_TRUE(MessageOverlay::LoadingInProgress());
    EXPECT_TRUE(ServicesCore::Setup().initFails);
}

// Both builds carry an end scene, but only the one on the chosen FullBuild is applied: level 2
// grows from one scene to two, and level 1 gets nothing.
TEST_F(GameWorld, EndSceneOfTheChosenBuildIsAppendedAsCutscene)
{
    configureRoot = [](GameObject& root) {
        auto* end = static_cast<AddEndScene*>(
            root.FindChild("FullBuild")->AttachComponent(std::make_unique<AddEndScene>(), false));
        end->sceneName = "DemoEnd";
        end->lastSceneInLevel = 2;
        auto* other = static_cast<AddEndScene*>(
            root.FindChild("OtherBuild")->AttachComponent(std::make_unique<AddEndScene>(), false));
        other->sceneName = "OtherEnd";
        other->lastSceneInLevel = 1;
    };
    Register();
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));

    // Stops the test when nothing was appended, since scenes[1] would then be read past the end.
    ASSERT_EQ(Level(2)->scenes.size(), 2u);
    EXPECT_EQ(Level(2)->scenes[1].ToString(), "SceneData DemoEnd isCutscene True isTemporary False");
    EXPECT_FALSE(Level(1)->HasSceneName("OtherEnd"));
}

// With the reference reset there are no settings to choose. The levels keep the Unplayed state
// they were made with, the first scene name is empty and no info file is written.
TEST_F(GameWorld, WithoutBuildSettingsOnlyTheStateChanges)
{
    configureRoot = [](GameObject& root) { root.GetComponent<GameManager>()->fullGameBuild.Reset(); };
    Register();
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));

    EXPECT_EQ(Manager()->State(), GameManager::GameState::FullPlayGame);
    EXPECT_EQ(Manager()->ChosenBuildSettings(), nullptr);
    EXPECT_EQ(Manager()->FirstSceneName(), "");
    EXPECT_EQ(States(), (std::vector<PS>{PS::Unplayed, PS::Unplayed, PS::Unplayed}));
    EXPECT_FALSE(DataFileExists("NQ_Info.data"));
    // The start scene still leads to the Loading scene; an empty first scene is refused there.
    RunUntilActive("Loading");
    Manager()->GetComponent<LoadManager>()->LoadFirstScene();
    engine.Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not in the build list; the scenes stay as they are"));
}

// The levels have the indexes 0 to 2, so 7 finds none. Unlike a start without build settings,
// which leaves the name empty, this gives a scene that can be loaded.
TEST_F(GameWorld, FirstSceneNameFallsBackToTheLoadingScene)
{
    configureBuild = [](BuildSettings& b) { b.StartLevelIndex = 7; }; // no level there: no scene to start with
    Register();
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    EXPECT_EQ(Manager()->FirstSceneName(), "Loading");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no level at StartLevelIndex 7"));
}

TEST_F(GameWorld, StartFullGameTwiceInitialisesOnce)
{
    Boot();
    // Boot() has already logged one initialisation, so the log is emptied to count the second call
    // alone.
    log.Clear();
    Manager()->StartFullGame();
    EXPECT_EQ(log.Count("InitiliseFullGame old state"), 0);
    // The two searched texts differ only in their spaces, one or two before the scene name, so
    // neither count picks up the other's line.
    EXPECT_EQ(log.Count(" LoadFirstScene 0_a_TamarinPresents"), 1);
    EXPECT_EQ(log.Count("LoadFirstScene  0_a_TamarinPresents"), 1);
}

TEST_F(GameWorld, StateDumpReportsTheLevels)
{
    BootToFirstScene();
    const auto dump = StateDump::Build();
    // Reading a missing key from a const nlohmann object is undefined behaviour, so the test must
    // stop here if the section is absent.
    ASSERT_TRUE(dump.contains("level"));
    EXPECT_EQ(dump["level"]["index"], 0);
    EXPECT_EQ(dump["level"]["scene"], "0_a_TamarinPresents");
    // The states are dumped as names in level order, so a renumbered enum would not change the
    // dump.
    EXPECT_EQ(dump["level"]["playStates"], nlohmann::ordered_json::parse(R"(["InProgress","Locked","Locked"])"));
}
