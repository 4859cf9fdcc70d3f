#include "core/game/GameWorld.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "core/timeline/TimelineManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/engine/Time.h"
#include "platform/timeline/TimelinePlayer.h"
#include "ui/level/LevelCoverRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The level's sound hub, recording what the level manager asks of it.
class RecordingSound : public Behaviour, public ILevelSound {
public:
    void FadeOut(float seconds) override { calls.push_back("out " + Text(seconds)); }
    void FadeIn(float seconds) override { calls.push_back("in " + Text(seconds)); }
    void ResetAndThenFadeIn(float seconds) override { calls.push_back("reset " + Text(seconds)); }
    // Durations become whole milliseconds, so 0.8 seconds reads "800". Rounding matters: a product
    // that falls just short of 900 would be cut to 899 by a plain cast.
    static std::string Text(float seconds) { return std::to_string(static_cast<int>(std::lround(seconds * 1000))); }
    std::vector<std::string> calls;
};

// Notes the three requests as "start", "timeline" and "player"; the last stands for control going
// back to the player.
class RecordingLayers : public Behaviour, public ILevelLayers {
public:
    void StartLevelOnActiveLayer() override { calls.push_back("start"); }
    void TimelineControlStarted() override { calls.push_back("timeline"); }
    void TimelineControlEnded() override { calls.push_back("player"); }
    std::vector<std::string> calls;
};

// The heroine and the inventory, noting the hand-overs into one list.
class RecordingHeroine : public Behaviour, public ILevelHeroine {
public:
    // Left empty so that the shared list holds hand-overs only and its size can be compared
    // exactly.
    void ChangeGameState(LevelManager::InputState) override {}
    void StartTimelineControl() override { calls->push_back("heroine to timeline"); }
    void EndTimelineControl() override { calls->push_back("heroine back"); }
    // Points at the fixture's list, which the inventory writes to as well; that is how the order
    // between the two can be checked. It must be set before the first hand-over, since the hooks
    // use it without a check.
    std::vector<std::string>* calls = nullptr;
};

class RecordingInventory : public Behaviour, public ILevelInventory {
public:
    bool IsEmpty() override { return empty; }
    void Unselect() override { calls->push_back("unselect"); }
    void EnableInteractivity() override { calls->push_back("bar on"); }
    // Set by the test. When control returns, an empty inventory must not get its "bar on".
    bool empty = false;
    std::vector<std::string>* calls = nullptr;
};

// A level scene on its own (no game manager): the level manager with its sound hub and timeline
// manager, the game layers and the level interface with its cover, in that creation order.
class LevelStartTest : public ::testing::Test {
protected:
    void Load(bool useIntro = false)
    {
        // The builder stays registered after Load returns, so the flag is captured by value; a
        // reference to the parameter would dangle if the scene were loaded again.
        engine.scenes().AddBuiltScene("Level", [this, useIntro](const BuildScene&, LoadedScene& scene) {
            auto ui = std::make_unique<GameObject>("GameUI");
            AddLevelCoverTo(*ui, rig);
            auto layersObject = std::make_unique<GameObject>("GameLayers");
            layers = layersObject->AddComponent<RecordingLayers>();
            auto main = std::make_unique<GameObject>("LevelManager");
            main->SetTag("MainGameObject");
            level = main->AddComponent<LevelManager>();
            // Set while the scene is still being built, before the first frame, in which the
            // manager starts and chooses between intro and plain start.
            level->useIntroTimeline = useIntro;
            sound = main->AddComponent<RecordingSound>();
            timelines = main->AddComponent<TimelineManager>();
            auto heroineObject = std::make_unique<GameObject>("MainCharacter");
            heroineObject->SetTag("MainCharacter");
            heroineObject->AddComponent<RecordingHeroine>()->calls = &handOvers;
            auto inventoryObject = std::make_unique<GameObject>("Inventory");
            inventoryObject->SetTag("Inventory");
            inventory = inventoryObject->AddComponent<RecordingInventory>();
            inventory->calls = &handOvers;
            scene.AddRoot(std::move(ui));
            scene.AddRoot(std::move(heroineObject));
            scene.AddRoot(std::move(inventoryObject));
            scene.AddRoot(std::move(layersObject));
            scene.AddRoot(std::move(main));
            return GameError();
        });
        // A failed ASSERT leaves only Load, not the test that called it.
        ASSERT_FALSE(engine.scenes().LoadNow("Level", LoadSceneMode::Single));
    }
    // These are reached through static calls and outlive the fixture, so a leftover provider or a
    // paused listener would carry over into the next test.
    ~LevelStartTest() override
    {
        StateDump::RemoveProvider("covered");
        StateDump::RemoveProvider("inputState");
        AudioListener::SetPause(false);
    }

    Engine engine;
    // Constructed from the engine, so it must stay declared after it.
    AudioSystem audio{engine};
    LogCapture log;
    LevelCoverRig rig;
    LevelManager* level = nullptr;
    RecordingSound* sound = nullptr;
    RecordingLayers* layers = nullptr;
    TimelineManager* timelines = nullptr;
    RecordingInventory* inventory = nullptr;
    std::vector<std::string> handOvers;
};

TEST_F(LevelStartTest, APlainStartUncoversOverThreeSecondsAndFadesTheSoundIn)
{
    Load();
    engine.Frame();
    EXPECT_EQ(layers->calls, std::vector<std::string>{"start"});
    // The sound comes in over two seconds, one second sooner than the cover is gone.
    EXPECT_EQ(sound->calls, std::vector<std::string>{"reset 2000"});
    EXPECT_TRUE(rig.cover->FadeOutInProgress());
    EXPECT_TRUE(rig.background->activeSelf());
    // With the frame above this makes 176 frames, about 2.93 seconds, so the three-second fade is
    // still running. Ten more give 186 frames, or 3.1 seconds, and the background must be off.
    engine.RunFrames(175);
    EXPECT_TRUE(rig.background->activeSelf());
    engine.RunFrames(10);
    EXPECT_FALSE(rig.background->activeSelf());
    EXPECT_EQ(StateDump::Build()["covered"], false);
}

TEST_F(LevelStartTest, AGameMutedByTheSoundButtonStartsItsLevelUnheard)
{
    // Created before the level loads, because the level takes the mute from the game manager that
    // exists at that moment.
    GameManager* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    ASSERT_EQ(GameManager::Instance(), gm);
    gm->audioIsMuted = true; // as the level select's sound button leaves it
    Load();
    // No frame has run yet: the mute must already hold when loading ends, or the start of the
    // level could be heard.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    auto* hum = GameObject::Create("Hum")->AddComponent<AudioSource>();
    hum->SetClip(AudioClip::Tone("hum", 1.0f, 100.0f));
    hum->Play();
    engine.Frame();
    EXPECT_EQ(audio.HeardGain(*hum), 0.0f);
}

TEST_F(LevelStartTest, TheSceneIsCoveredFromCreationAndTheDumpSaysSo)
{
    Load(true); // an intro without a timeline takes the plain start
    // Checked before the first frame, so the cover has to come from the creation of the scene and
    // not from the manager's start.
    EXPECT_TRUE(rig.cover->IsCovered());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    const auto dump = StateDump::Build();
    EXPECT_EQ(dump["covered"], true);
    EXPECT_EQ(dump["inputState"], "GameUserInput");
    engine.Frame();
    EXPECT_TRUE(rig.cover->FadeOutInProgress());

    TimelinePlayer* cutscene = GameObject::Create("Cutscene")->AddComponent<TimelinePlayer>();
    // Control is started on the timeline manager, not on the level. The changed input state and
    // the entries in the layers' list show that it passes the request on.
    timelines->StartControl(cutscene);
    EXPECT_EQ(StateDump::Build()["inputState"], "TimelineInput");
    timelines->EndControl(cutscene);
    EXPECT_EQ(layers->calls, (std::vector<std::string>{"start", "timeline", "player"}));
}

// Control is held as long as at least one timeline has it. The list has two entries after both
// starts, still two when the first ends, and four when the second ends.
TEST_F(LevelStartTest, ATimelineTakesTheHeroineAndTheSelectionAndGivesHerAndAFilledBarBack)
{
    Load();
    engine.Frame();
    TimelinePlayer* first = GameObject::Create("First")->AddComponent<TimelinePlayer>();
    TimelinePlayer* second = GameObject::Create("Second")->AddComponent<TimelinePlayer>();
    timelines->StartControl(first);
    timelines->StartControl(second);
    EXPECT_EQ(handOvers, (std::vector<std::string>{"unselect", "heroine to timeline"}));
    timelines->EndControl(first);
    EXPECT_EQ(handOvers.size(), 2u) << "the other timeline still has control";
    timelines->EndControl(second);
    EXPECT_EQ(handOvers, (std::vector<std::string>{"unselect", "heroine to timeline", "heroine back", "bar on"}));
    // Called directly, past the timeline manager: giving control back twice must not wake the
    // heroine or the bar a second time.
    level->EndTimelineControl();
    EXPECT_EQ(handOvers.size(), 4u) << "control is back already";

    handOvers.clear();
    inventory->empty = true;
    timelines->StartControl(first);
    timelines->EndControl(first);
    EXPECT_EQ(handOvers, (std::vector<std::string>{"unselect", "heroine to timeline", "heroine back"})) << "an empty bar stays off";
}

TEST_F(LevelStartTest, ASecondPauseKeepsTheFirstTimeScale)
{
    Load();
    // A scale other than the usual 1 tells a restored value from a reset one. Had the second pause
    // stored the scale it found, which is 0, the game would stay frozen after UnPauseGame.
    Time::SetTimeScale(2.0f);
    level->PauseGame();
    level->PauseGame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    level->UnPauseGame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
    EXPECT_FALSE(AudioListener::pause());
    level->UnPauseGame(); // not paused: nothing
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
}

// The whole game: the level scene gains its interface and sound hub once it is active.
class LevelFlowTest : public GameWorld {
protected:
    // The sound recorder is added before the frame in which the manager starts. The cover is made
    // after that frame and closed at once, so tests using this begin with a covered level and must
    // uncover it themselves if they need to.
    void BootToLevel()
    {
        BootToFirstScene();
        level = FindLevelManager();
        ASSERT_NE(level, nullptr);
        sound = level->gameObject()->AddComponent<RecordingSound>();
        engine.Frame(); // the level manager's start
        rig = MakeLevelCover();
        rig.cover->CoverGameImmidiately();
    }
    LevelManager* FindLevelManager()
    {
        LevelManager* found = nullptr;
        engine.ForEachObject(false, [&](GameObject& o) {
            // The visit cannot be stopped early, so the check on found keeps the first match. The
            // result is null when no tagged object carries a level manager.
            if (!found && o.CompareTag("MainGameObject")) found = o.GetComponent<LevelManager>();
        });
        return found;
    }
    // Returns the number of the frame, counted from 1, after which the condition first held, or -1
    // when maxFrames went by. The condition is not tested before the first frame, so callers check
    // for a result above 0.
    int RunUntil(const std::function<bool()>& done, int maxFrames)
    {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            engine.Frame();
            if (done()) return frame;
        }
        return -1;
    }
    ~LevelFlowTest() override
    {
        StateDump::RemoveProvider("covered");
        StateDump::RemoveProvider("inputState");
    }

    LevelManager* level = nullptr;
    RecordingSound* sound = nullptr;
    LevelCoverRig rig;
};

TEST_F(LevelFlowTest, AnIntroTimelineInACutsceneStartsNoLayerAndKeepsTheCover)
{
    // BootToLevel is not used here, since it would run the manager's start before the intro is
    // set.
    BootToFirstScene();
    level = FindLevelManager();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(Manager()->CurrentLevel()->CurrentSceneCutscene());
    rig = MakeLevelCover();
    rig.cover->CoverGameImmidiately();
    auto* layers = GameObject::Create("GameLayers")->AddComponent<RecordingLayers>();
    TimelinePlayer* intro = GameObject::Create("Intro")->AddComponent<TimelinePlayer>();
    level->useIntroTimeline = true;
    level->introTimeline = intro;
    engine.RunFrames(5);
    EXPECT_TRUE(layers->calls.empty());
    EXPECT_TRUE(rig.cover->IsCovered());
    EXPECT_FALSE(rig.cover->FadeOutInProgress());
}

TEST_F(LevelFlowTest, EndSceneFadesTheSoundThenLoadsTheNextSceneAndWritesTheProgress)
{
    BootToLevel();
    const std::string first = SceneManager::GetActiveScene().name();
    // Removes what booting may have written, so that finding the file at the end proves that the
    // scene change wrote it.
    std::filesystem::remove(data.File("NQ_Game.json"));
    level->EndScene(1.0f);
    EXPECT_EQ(sound->calls.back(), "out 800");
    const int frames = RunUntil([&] { return SceneManager::GetActiveScene().name() != first; }, 120);
    ASSERT_GT(frames, 0);
    // For an end time of one second the sound takes 0.8 and the next scene comes at about 0.9,
    // which is frame 54; the tolerance allows about three frames either way.
    EXPECT_NEAR(frames / 60.0f, 0.9f, 0.05f);
    EXPECT_TRUE(DataFileExists("NQ_Game.json"));
}

TEST_F(LevelFlowTest, ASecondEndSceneInOneSceneDoesNotSkipTheNextScene)
{
    BootToLevel();
    const std::string first = SceneManager::GetActiveScene().name();
    level->EndScene(1.0f);
    level->EndScene(1.0f); // a timeline and a scene script both end the scene, say
    ASSERT_GT(RunUntil([&] { return SceneManager::GetActiveScene().name() != first; }, 120), 0);
    // Two more seconds give a second load, had one been queued, time to happen. The level must
    // still be at scene index 1 after them.
    engine.RunFrames(120);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "L0_a");
    EXPECT_EQ(Manager()->CurrentLevel(), Level(0));
    EXPECT_EQ(Level(0)->currentSceneIndex, 1);
}

TEST_F(LevelFlowTest, EndSceneWithoutNextCoversOverItsTimeThenAddsTheMenu)
{
    BootToLevel();
    level->goToNextScene = false;
    level->EndScene(1.0f);
    EXPECT_EQ(sound->calls.back(), "out 900");
    // The menu is added beside the level instead of replacing it, so two loaded scenes mean that
    // it has arrived.
    const int frames = RunUntil([&] { return SceneManager::sceneCount() == 2; }, 120);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(frames / 60.0f, 1.0f, 0.05f);
    EXPECT_TRUE(rig.cover->IsCovered());
    level->EndScene(1.0f); // the menu it asked for is there: no second one
    // Ninety frames are 1.5 seconds, longer than the one second after which a second menu would
    // have come.
    engine.RunFrames(90);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(LevelFlowTest, GoToMenuAddsOneMenuAndTheClosedMenuUncoversTheLevel)
{
    BootToLevel();
    // BootToLevel left the level covered; uncovering in zero time makes the later IsCovered check
    // depend on GoToMenu.
    rig.cover->UncoverGame(0.0f);
    int done = 0;
    level->GoToMenu([&] { ++done; });
    // The second request is dropped together with its callback, so done ends at 1 and not at 2.
    level->GoToMenu([&] { ++done; }); // the first menu is still to come
    EXPECT_EQ(sound->calls.back(), "out 100");
    ASSERT_GT(RunUntil([&] { return Manager()->IsMenuActive(); }, 60), 0);
    engine.RunFrames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_TRUE(rig.cover->IsCovered());

    // Only the menus are unloaded here. The sound and the cover must come back through the level's
    // own reaction to the closed menu.
    Manager()->MenuManager()->UnloadMenus();
    ASSERT_GT(RunUntil([&] { return SceneManager::sceneCount() == 1; }, 60), 0);
    EXPECT_EQ(sound->calls.back(), "in 100");
    engine.RunFrames(20);
    EXPECT_FALSE(rig.background->activeSelf());

    level->GoToMenu(); // without a callback, and allowed again once the menu has closed
    ASSERT_GT(RunUntil([&] { return Manager()->IsMenuActive(); }, 60), 0);
}

} // namespace
