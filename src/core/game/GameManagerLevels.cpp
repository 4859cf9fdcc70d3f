// The level and progression operations of GameManager: level lookups, the level-scene load, scene
// completion, next level, restart and resume, and the game progress save.

#include "core/analytics/AnalyticsManager.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/IGameMenus.h"
#include "core/game/LogText.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSaveHandler.h"
#include "core/level/LevelSeams.h"
#include "platform/base/GameError.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/io/SettingsStore.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "save/SaveDataGameManager.h"
#include "save/SaveManager.h"

#include <exception>

namespace {

// Position of a scene in the build list. An empty name or a missing engine gives -1, which the
// callers treat as not in the list.
int BuildIndexOfScene(const std::string& sceneName)
{
    Engine* engine = Engine::Current();
    return !sceneName.empty() && engine ? engine->scenes().BuildIndexOf(sceneName) : -1;
}

std::string DescriptionOf(const LevelData* level) { return level ? level->Description() : std::string(); }

} // namespace

int GameManager::NumberOfLevels() { return static_cast<int>(Levels().size()); }

// index is a zero-based position in Levels(). With three levels, 2 is the last valid index, while
// 3 or -1 gives null, so callers have to check the result.
LevelData* GameManager::GetLevelDataFromIndex(int index)
{
    const auto levels = Levels();
    if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
    return levels[static_cast<std::size_t>(index)];
}

// Relies on level numbers matching positions: the loop confirms that some level carries num, and
// the entry handed back is the one at position num. A number outside the list, or one that no
// level carries, gives null.
LevelData* GameManager::GetLevelDataFromNumber(int num)
{
    const auto levels = gameObject()->GetComponentsInChildren<LevelData>(false);
    if (num < 0 || num >= static_cast<int>(levels.size())) return nullptr;
    for (LevelData* level : levels)
        if (level->levelNum == num) return levels[static_cast<std::size_t>(num)];
    return nullptr;
}

LevelData* GameManager::GetLevelDataFromSceneName(const std::string& sceneName)
{
    for (LevelData* level : Levels())
        if (level->HasSceneName(sceneName)) return level;
    return nullptr;
}

bool GameManager::IsLevelOrCutscene(const std::string& sceneName) { return GetLevelDataFromSceneName(sceneName) != nullptr; }

// The search starts at position levelnum itself, not after it, and a negative start counts as 0.
// FindNextLevel(0) is therefore the first playable level of the game. With levels 3 and 4 on Skip
// and 5 Locked, FindNextLevel(3) gives level 5: only Skip is passed over. Null means that the rest
// of the list is skipped.
LevelData* GameManager::FindNextLevel(int levelnum)
{
    const auto levels = Levels();
    for (int i = levelnum < 0 ? 0 : levelnum; i < static_cast<int>(levels.size()); ++i)
        if (levels[static_cast<std::size_t>(i)]->playState != LevelData::PlayState::Skip) return levels[static_cast<std::size_t>(i)];
    return nullptr;
}

bool GameManager::OtherLevelsInProgress(const LevelData* level)
{
    for (LevelData* other : Levels())
        if (other != level && other->playState == LevelData::PlayState::InProgress) return true;
    return false;
}

// Null matches no entry, so no level is left out of the check.
bool GameManager::AnyLevelsInProgress() { return OtherLevelsInProgress(nullptr); }

bool GameManager::AnyLevelsLoaded()
{
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        if (GetLevelDataFromSceneName(SceneManager::GetSceneAt(i).name())) return true;
    return false;
}

// Looks only at the scene under the current level's scene index. The overload with a number
// accepts any open scene of that level.
bool GameManager::IsLevelLoaded()
{
    LevelData* level = CurrentLevel();
    return level && SceneManager::GetSceneByName(level->GetCurrentSceneName()).isLoaded();
}

bool GameManager::IsLevelLoaded(int num)
{
    LevelData* level = CurrentLevel();
    return level && level->levelNum == num && level->IsLoaded();
}

// Compares with the number of the last entry, so the list has to end with the highest number. An
// empty list counts as being at the end, which also keeps back() from running on it.
bool GameManager::IsLastLevel(int levelNum)
{
    const auto levels = Levels();
    return levels.empty() || levelNum >= levels.back()->levelNum;
}

bool GameManager::IsMenuActive()
{
    IGameMenus* menus = MenuManager();
    return menus && menus->IsMenuActive();
}

// Asks whether the scene is in the build list, not whether it is open. Callers use it as the gate
// before they unlock a level or load its scene; the validity text in the log is for diagnosis and
// has no effect on the result.
bool GameManager::IsSceneAvailableFromSceneManager(const std::string& sceneName)
{
    const int buildIndex = BuildIndexOfScene(sceneName);
    if (buildIndex >= 0 && buildIndex < SceneManager::sceneCountInBuildSettings()) return true;
    Debug::Log("SceneName " + sceneName + " buildIndex " + std::to_string(buildIndex) + " IsValid " +
               BoolText(SceneManager::GetSceneByName(sceneName).IsValid()));
    return false;
}

void GameManager::LoadSceneSingle(const std::string& sceneName)
{
    if (BuildIndexOfScene(sceneName) < 0) {
        Debug::LogError("Cannot load scene \"" + sceneName + "\": it is not in the build list; the scenes stay as they are");
        return;
    }
    SceneManager::LoadScene(sceneName, LoadSceneMode::Single);
}

// Pairs states with levels by position, and surplus states are ignored. The change goes through
// ChangePlayState, so a level that becomes Unplayed is rewound to its first scene and one that
// becomes InProgress reports a level start.
void GameManager::SetLevelStates(const std::vector<LevelData::PlayState>& states)
{
    const auto levels = Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i < states.size()) {
            levels[i]->ChangePlayState(states[i]);
        } else {
            Debug::LogWarning("SetLevelStates no state for level " + levels[i]->name() + "; it keeps " +
                              PlayStateName(levels[i]->playState));
        }
    }
}

// Settles levels that are still marked InProgress. Afterwards only the current level can keep that
// state, and only in a build that saves level progress.
void GameManager::AdjustLevelData()
{
    LevelData* current = CurrentLevel();
    BuildSettings* build = ChosenBuildSettings();
    for (LevelData* level : Levels()) {
        if (level->playState != LevelData::PlayState::InProgress) continue;
        if (level == current) {
            if (build && build->saveLevelProgress) {
                if (SaveManager::Current().LevelSaveValidation(level->SaveCheck())) {
                    Debug::Log("Save level " + level->name() + " passed validation");
                } else {
                    Debug::LogWarning("Save level " + level->name() + " failed vaildation");
                    // Without a usable save, a level at its first scene has no progress to keep.
                    // At a later scene it stays InProgress, so LoadLevelFromMenu can still open
                    // that scene.
                    if (level->currentSceneIndex == 0) level->ChangePlayState(LevelData::PlayState::ReadyToPlayAgain);
                }
            } else {
                level->ChangePlayState(LevelData::PlayState::ReadyToPlayAgain);
            }
        } else {
            Debug::LogWarning("level " + level->name() + " was in progress but wasn't current level. CurrentLevel " +
                              DescriptionOf(current));
            // This state change leaves the scene index alone; only a change to Unplayed or
            // MakeReadyToRestart rewinds it.
            level->ChangePlayState(LevelData::PlayState::ReadyToPlayAgain);
        }
    }
}

// levelNum is used as a position in the level list. A sceneNum outside the level's scenes appends
// the scene at the end.
void GameManager::InsertScene(const LevelData::SceneData& sceneData, int levelNum, int sceneNum)
{
    LevelData* level = GetLevelDataFromIndex(levelNum);
    if (!level) {
        Debug::LogWarning(TypeName() + " InsertScene  level with Number " + std::to_string(levelNum) + " doesn't exist");
        return;
    }
    level->InsertScene(sceneNum, sceneData);
}

// Opens the way to the following playable level without making it current. Only a Locked level
// changes, so one that has been played keeps its state, and a level whose scene is not in the
// build stays Locked.
void GameManager::UnlockNextLevel()
{
    LevelData* current = CurrentLevel();
    if (!current) return;
    LevelData* next = GetLevelDataFromNumber(current->levelNum + 1);
    if (!next) return;
    if (next->playState == LevelData::PlayState::Skip) next = FindNextLevel(next->levelNum);
    if (next && IsSceneAvailableFromSceneManager(next->GetCurrentSceneName()) && next->playState == LevelData::PlayState::Locked)
        next->ChangePlayState(LevelData::PlayState::Unplayed);
}

// Only marks that the next save has to move on; SaveGameProgress does the move through
// ProgressLevelForSave. A cutscene does not set the mark. The following level is unlocked at once
// when the last scene is reached.
void GameManager::ShouldGoToNextSceneBeforeSave()
{
    LevelData* current = CurrentLevel();
    if (!current) return;
    if (!current->IsCurrentACutscene()) _goToNextSceneBeforeSave = true;
    if (current->IsLastScene()) UnlockNextLevel();
}

// Moves the state to the point where play will continue, without loading a scene. In a level of
// three scenes, index 1 becomes 2; at index 2 the level is completed and the following playable
// level becomes current.
void GameManager::ProgressLevelForSave()
{
    LevelData* current = CurrentLevel();
    if (!current) return;
    BetaDebug("ProgressLevelForSave CurrentLevel " + current->GetCurrentSceneName());
    if (!current->IsLastScene()) {
        current->IncrementSceneIndex();
        return;
    }
    current->LevelCompleted();
    // Level numbers start at 0, so with five levels the last is number 4 and 4 + 1 equals 5. The
    // game then starts over at the first level that is not skipped.
    if (current->levelNum + 1 == NumberOfLevels()) {
        current->MakeReadyToRestart();
        _currentLevel = FindNextLevel(0);
        return;
    }
    LevelData* next = GetLevelDataFromNumber(current->levelNum + 1);
    Debug::Log("ProgressLevelForSave GoToNextLevel " + DescriptionOf(next) + " current " + std::to_string(current->levelNum) +
               " NumberOfLevels " + std::to_string(NumberOfLevels()));
    if (!next) return;
    if (next->playState == LevelData::PlayState::Skip) next = FindNextLevel(next->levelNum);
    // With no playable level left, _currentLevel stays on the level just completed.
    if (!next) return;
    if (IsSceneAvailableFromSceneManager(next->GetCurrentSceneName()) && next->playState == LevelData::PlayState::Locked)
        next->ChangePlayState(LevelData::PlayState::Unplayed);
    _currentLevel = next;
}

// Applies a pending move first and collects the data afterwards, so the record describes the scene
// to continue with and not the one just finished.
void GameManager::SaveGameProgress()
{
    BetaDebug(std::string("SaveGameProgress GoToNextSceneBeforeSave ") + BoolText(_goToNextSceneBeforeSave));
    if (_goToNextSceneBeforeSave) {
        ProgressLevelForSave();
        // Cleared after the move, otherwise the next save would advance the level once more.
        _goToNextSceneBeforeSave = false;
    }
    BuildSettings* build = ChosenBuildSettings();
    // The move above has already changed the levels in memory, even when the build does not write
    // game progress.
    if (!CurrentLevel() || !build || !build->saveGameProgress) return;
    // One record is kept and updated in place; the first save creates it.
    if (saveDataGameManager)
        UpdateSaveData(*saveDataGameManager);
    else
        saveDataGameManager = std::make_unique<SaveDataGameManager>(CreateSaveData());
    SaveManager::Current().SaveGameProgress(*saveDataGameManager);
    if (!Application::isMobilePlatform()) {
        if (GameError error = Engine::Current()->services().Get<SettingsStore>().Save()) Debug::LogError("SaveGameProgress settings: " + error.FullText());
    }
    BetaDebug("SaveGameProgress Done CurrentLevel " + DescriptionOf(CurrentLevel()));
}

// Level records are stored in the order of Levels(). UpdateSaveData and InsertSaveData match them
// by position and not by name, so reordering the levels changes which record belongs to which
// level.
SaveDataGameManager GameManager::CreateSaveData()
{
    SaveDataGameManager record;
    if (LevelData* current = CurrentLevel()) record.currentLevelNum = current->levelNum;
    for (LevelData* level : Levels()) record.levelSaveData.push_back(level->CreateSaveData());
    record.tutorialHasPlayed = TutorialHasPlayed();
    return record;
}

// Refreshes an existing record. When it holds fewer level entries than there are levels, none of
// the entries is touched, yet the current level number and the tutorial flag are still written. An
// exception is logged, and what was written before it stays in the record.
void GameManager::UpdateSaveData(SaveDataGameManager& record)
{
    LevelData* current = CurrentLevel();
    if (!current) return;
    try {
        record.currentLevelNum = current->levelNum;
        const std::vector<LevelData*> levels = Levels();
        if (record.levelSaveData.size() < levels.size()) {
            Console::LogError("Save", "Lengths of levels and levelSaveData are different " + std::to_string(levels.size()) +
                                          " " + std::to_string(record.levelSaveData.size()));
        } else {
            for (std::size_t i = 0; i < levels.size(); ++i) levels[i]->UpdateSaveData(record.levelSaveData[i]);
        }
        record.tutorialHasPlayed = TutorialHasPlayed();
    } catch (const std::exception& e) {
        Console::LogError("Save", std::string("SaveDataGameManager UpdateData: ") + e.what());
    }
}

// Applies a loaded record to the levels and returns true only when nothing was refused or
// unreadable. An exception ends the work with false, but values applied before it stay in place.
bool GameManager::InsertSaveData(const SaveDataGameManager& record)
{
    bool whole = true;
    for (const std::string& field : record.unreadFields) {
        Console::LogWarning("Save", "SaveDataGameManager " + field + " could not be read");
        whole = false;
    }
    try {
        const std::vector<LevelData*> levels = Levels();
        // The stored number is used as a list position. With an empty level list every number is
        // refused here, before anything has been applied.
        if (record.currentLevelNum < 0 || record.currentLevelNum >= static_cast<int>(levels.size()))
            throw GameError("InsertData currentLevelNum " + std::to_string(record.currentLevelNum) + " has no level; levels " +
                                std::to_string(levels.size()),
                            ErrorCode::Malformed);
        SetCurrentLevel(levels[static_cast<std::size_t>(record.currentLevelNum)]);
        if (record.levelSaveData.size() != levels.size())
            Console::LogWarning("Save", "Save version has another number of levels. saved: " +
                                            std::to_string(record.levelSaveData.size()) + "  gameManager " +
                                            std::to_string(levels.size()));
        // A record with fewer entries leaves the remaining levels as they are. One with more
        // applies those that fit and then throws: with 12 entries and 10 levels, 0 to 9 are
        // applied, entry 10 throws, and the tutorial flag is not reached.
        for (std::size_t i = 0; i < record.levelSaveData.size(); ++i) {
            if (i >= levels.size())
                throw GameError("InsertData levelSaveData[" + std::to_string(i) + "] has no level; levels " +
                                    std::to_string(levels.size()),
                                ErrorCode::Malformed);
            if (!levels[i]->InsertSaveData(record.levelSaveData[i])) whole = false;
        }
        SetTutorialHasPlayed(record.tutorialHasPlayed);
    } catch (const std::exception& e) {
        Console::LogError("Save", std::string("SaveDataGameManager ") + e.what());
        return false;
    }
    return whole;
}

// Brings the progress state in line with a scene that has just loaded, however it was opened. The
// owning level becomes current, a level save is applied if one was asked for, and the result is
// saved. For a scene of no level the current level becomes null.
void GameManager::UpdateAllOnSceneLoadBeforeStart(const std::string& sceneName)
{
    LevelData* level = GetLevelDataFromSceneName(sceneName);
    _currentLevel = level;
    Debug::Log("LevelLoadedUpdateAll " + sceneName + " " + DescriptionOf(level));
    if (!level) {
        Debug::LogWarning("The scene is not added to GameManager. If it is a test-scene it is no problem if not you should add it.");
        return;
    }
    SetNewLevelManager();

    BuildSettings* build = ChosenBuildSettings();
    if ((level->levelNum == 0 || level->levelNum == 20) && build) {
        // Leaving InProgress first makes the later change to InProgress a real one, so the level
        // start is reported again. This branch does not load a level save.
        level->ChangePlayState(LevelData::PlayState::ReadyToPlayAgain);
    } else {
        // Must come before SaveCheck, which reports the name of the scene under the level's index.
        level->ChangeCurrentScene(sceneName);
        const bool valid = SaveManager::Current().LevelSaveValidation(level->SaveCheck());
        // CurrentSceneSaveable needs the InProgress state. A level started afresh already points
        // at this scene and is still Unplayed or ReadyToPlayAgain, so its save is not loaded.
        if (initFromSaveChosen && (!build || build->saveLevelProgress) && valid && level->CurrentSceneSaveable()) {
            // The leading :: names the class; inside GameManager the plain name finds the accessor
            // method.
            if (::LevelManager* levelManager = LevelManager()) {
                levelManager->LevelSave()->LoadSaveData(true);
                BetaDebug(TypeName() + " UpdateAllOnSceneLoadBeforeStart SavedataLoaded " + level->name());
            }
        }
    }

    level->ChangePlayState(LevelData::PlayState::InProgress);
    // Leaves this level as the only one InProgress. The others lose their scene index and their
    // run and zoom counts.
    for (LevelData* other : Levels())
        if (other != level && other->playState == LevelData::PlayState::InProgress) other->MakeReadyToRestart();

    if (::LevelManager* levelManager = LevelManager()) {
        ::DeviceManager* device = DeviceManager();
        ILevelInterface* ui = levelManager->UIManager();
        if (device && device->CurrentData && ui) ui->DeviceDatasHasChanged(*device->CurrentData, false);
    }
    SaveGameProgress();
}

// Moves on within the level, or through GoToNextLevel after its last scene, and then saves the new
// position.
void GameManager::SceneCompletedLoadNext()
{
    LevelData* level = CurrentLevel();
    if (!level) {
        // A scene of no level (a test scene) has nowhere to go on to but the main menu.
        Debug::LogWarning("SceneCompletedLoadNext the scene " + SceneManager::GetActiveScene().name() +
                          " belongs to no level; going to the main menu");
        if (IGameMenus* menus = MenuManager()) menus->LoadMainMenu();
        return;
    }
    // Remembered before the index moves, because GetCurrentSceneName will then name another scene
    // while this one still has to be unloaded.
    loadedLevelSceneName = level->GetCurrentSceneName();
    // The move is made directly below. A mark left standing would make the closing
    // SaveGameProgress advance a second time, for example from scene 1 to 3.
    _goToNextSceneBeforeSave = false;

    if (level->IsLastScene()) {
        level->LevelCompleted();
        GoToNextLevel();
    } else if (IsSceneAvailableFromSceneManager(level->GetSceneNameFromIndex(level->currentSceneIndex + 1))) {
        // The index moves before the load, since LoadLevelFromStart opens the scene under the
        // index.
        level->IncrementSceneIndex();
        if (IsMenuActive()) {
            BetaDebug("Unloads level while menu is added " + level->GetCurrentSceneName());
            // With a menu in front, the finished scene is closed and the next one is not opened.
            // The level already points at it, so it can be started from the menu.
            SceneManager::UnloadSceneAsync(loadedLevelSceneName);
        } else {
            LoadLevelFromStart(level);
        }
    } else {
        Debug::LogWarning("Next scene is not available");
    }
    SaveGameProgress();
}

// Picks the level after the current one, unlocks it and opens it. On this ordinary path
// _currentLevel is not changed here; UpdateAllOnSceneLoadBeforeStart sets it once the new scene
// has loaded.
void GameManager::GoToNextLevel()
{
    LevelData* current = CurrentLevel();
    if (!current) return;
    // Ends the run through the game: the first playable level becomes current again and the main
    // menu opens.
    auto backToMenu = [&] {
        current->MakeReadyToRestart();
        _currentLevel = FindNextLevel(0);
        if (IGameMenus* menus = MenuManager()) menus->LoadMainMenu();
    };
    if (IsLastLevel(current->levelNum)) {
        backToMenu();
        return;
    }
    LevelData* next = GetLevelDataFromNumber(current->levelNum + 1);
    if (!next) return;
    if (next->playState == LevelData::PlayState::Skip) {
        next = FindNextLevel(next->levelNum);
        if (!next) {
            // Every later level is skipped: the game is over for this build, as after the last level.
            Debug::Log("No more playable levels");
            backToMenu();
            return;
        }
    }
    if (!IsSceneAvailableFromSceneManager(next->GetCurrentSceneName())) {
        Debug::LogWarning("Could not get scene from SceneManager " + next->GetCurrentSceneName());
        return;
    }
    // A level that was played before keeps its state; only Locked is lifted.
    if (next->playState == LevelData::PlayState::Locked) next->ChangePlayState(LevelData::PlayState::Unplayed);
    if (IsMenuActive())
        SceneManager::UnloadSceneAsync(loadedLevelSceneName);
    else
        LoadLevelFromStart(next);
}

// Opens the scene under the level's current index, which need not be the first. A caller that
// wants the beginning has to rewind the level first, as RestartLevel does with MakeReadyToRestart.
void GameManager::LoadLevelFromStart(LevelData* level)
{
    if (!level) return;
    const std::string sceneName = level->GetCurrentSceneName();
    if (IsSceneAvailableFromSceneManager(sceneName)) SceneManager::LoadScene(sceneName, LoadSceneMode::Single);
}

// Rewinds the level being left before the first level that is not skipped becomes current.
void GameManager::StartFirstLevel()
{
    if (LevelData* current = CurrentLevel()) current->MakeReadyToRestart();
    _currentLevel = FindNextLevel(0);
    if (LevelData* level = CurrentLevel()) LoadSceneSingle(level->GetCurrentSceneName());
}

// The rewind has to come before the load, because the load follows the scene index.
void GameManager::RestartLevel(LevelData* level, bool deleteSave)
{
    if (level) {
        if (deleteSave) SaveManager::Current().RemoveLevelSave();
        level->MakeReadyToRestart();
        LoadLevelFromStart(level);
    }
    // Cleared even for a null level. A pending move would otherwise push the restarted level past
    // its opening scene at the next save.
    _goToNextSceneBeforeSave = false;
}

// The play state decides how a chosen level opens. Locked and Skip levels do nothing.
void GameManager::LoadLevelFromMenu(LevelData* level)
{
    if (!level) return;
    switch (level->playState) {
    case LevelData::PlayState::Unplayed:
    case LevelData::PlayState::ReadyToPlayAgain: LoadLevelFromStart(level); break;
    case LevelData::PlayState::InProgress:
        // The scene is still open behind the menu, so removing the menus is enough and play
        // continues where it was.
        if (SceneManager::GetSceneByName(level->GetCurrentSceneName()).isLoaded()) {
            if (IGameMenus* menus = MenuManager()) menus->UnloadMenus();
        } else {
            LoadLevelFromSave(level);
        }
        break;
    case LevelData::PlayState::Locked:
    case LevelData::PlayState::Skip: break;
    }
}

void GameManager::LoadLevelFromSave(LevelData* level)
{
    if (!level) return;
    BetaDebug("LoadLevelFromSave " + level->Description());
    // Set before the load, because UpdateAllOnSceneLoadBeforeStart reads it when the scene
    // arrives. This method only opens the scene; the saved data is applied there.
    initFromSaveChosen = true;
    if (AnalyticsOn()) {
        if (::AnalyticsManager* analytics = AnalyticsManager())
            analytics->AddEvent("NQ_StartLevelFromSave",
                                AnalyticsParameters{{"nqLevelName", level->nameForAnalytics}, {"nqScene", level->GetCurrentSceneName()}});
    }
    LoadSceneSingle(level->GetCurrentSceneName());
}

// Drops the level save only when play moves to another level. It compares with the current level,
// so it has to run before that changes.
void GameManager::RemoveBeforeNextScene(LevelData* nextLevel)
{
    if (nextLevel != CurrentLevel()) SaveManager::Current().RemoveLevelSave();
}

// The count is kept in the level and reaches the file with the next SaveGameProgress. Without a
// current level nothing is counted.
void GameManager::UpdateZoomOutCount()
{
    if (LevelData* level = CurrentLevel()) level->AddToZoomCount();
}

void GameManager::UpdateRunCount()
{
    if (LevelData* level = CurrentLevel()) level->AddtoRunCount();
}
