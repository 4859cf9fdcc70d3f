#include "core/level/LevelSaveHandler.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/IGameMenus.h"
#include "core/game/LogText.h"
#include "core/level/LevelManager.h"
#include "platform/log/Console.h"
#include "save/SaveDataLevelManager.h"
#include "save/SaveManager.h"

LevelSaveHandler::LevelSaveHandler(LevelManager* owner, bool saveable) : levelIsSaveable(saveable), levelManager(owner) {}

LevelSaveHandler::~LevelSaveHandler() = default;

namespace {

LevelData* CurrentLevelOf(LevelManager* levelManager)
{
    GameManager* gm = levelManager ? levelManager->GameManager() : nullptr;
    return gm ? gm->CurrentLevel() : nullptr;
}

} // namespace

std::unique_ptr<::SaveDataLevelManager> LevelSaveHandler::CreateSaveData() const
{
    auto record = std::make_unique<::SaveDataLevelManager>();
    record->useIntroTimeline = levelManager->useIntroTimeline;
    return record;
}

void LevelSaveHandler::RefreshSaveData(::SaveDataLevelManager& record) const
{
    record.useIntroTimeline = levelManager->useIntroTimeline;
    record.timeLineToStartAfterSave = _timelineNameToStartAfterSave;
}

void LevelSaveHandler::InsertSaveData(const ::SaveDataLevelManager& record)
{
    levelManager->useIntroTimeline = record.useIntroTimeline;
    _timelineNameToStartAfterSave = record.timeLineToStartAfterSave;
}

void LevelSaveHandler::SetSaveDataLevelManager(std::unique_ptr<::SaveDataLevelManager> record) { _saveDataLevelManager = std::move(record); }

::BuildSettings* LevelSaveHandler::BuildSettings() const { return levelManager ? levelManager->Settings() : nullptr; }

bool LevelSaveHandler::LevelSaveOn() const
{
    ::BuildSettings* build = BuildSettings();
    return levelIsSaveable && build && build->saveLevelProgress;
}

void LevelSaveHandler::InitilizeSaveData()
{
    if (!_saveDataLevelManager && LevelSaveOn()) _saveDataLevelManager = CreateSaveData();
}

void LevelSaveHandler::UpdateDataAndSaveLevel(const std::string& timelineNameToStartAfterSave)
{
    if (!LevelSaveOn()) return;
    GameManager::BetaDebug("UpdateAndSaveLevel " + timelineNameToStartAfterSave);
    UpdateSaveData(timelineNameToStartAfterSave);
    SaveLevel();

    SaveInfo* info = SaveManager::Current().SaveInfo();
    if (!info) return;
    Debug::Log(std::string("GotMemoryFullError() ") + BoolText(info->GotMemoryFullError()) + " levelSaveError " +
               ErrorTypeName(info->levelSaveError) + " infoSaveError " + ErrorTypeName(info->infoSaveError) +
               " progressSaveError " + ErrorTypeName(info->progressSaveError));
    GameManager* gm = levelManager->GameManager();
    LevelData* level = CurrentLevelOf(levelManager);
    if (gm && level && gm->State() == GameManager::GameState::FullPlayGame && info->GotMemoryFullError() &&
        !info->HasShownErrorForLevel(level->levelNum)) {
        info->ShowErrorInLevel(level->levelNum);
        if (IGameMenus* menus = gm->MenuManager()) menus->AddWarningOverlay(WarningMessageType::MemoryFull);
    }
}

void LevelSaveHandler::UpdateSaveData(const std::string& timelineName)
{
    _timelineNameToStartAfterSave = timelineName;
    if (_saveDataLevelManager) {
        RefreshSaveData(*_saveDataLevelManager);
        return;
    }
    Debug::Log("Created new SaveData for levelController");
    _saveDataLevelManager = CreateSaveData();
    // A fresh record is taken before the timeline name was known to it.
    RefreshSaveData(*_saveDataLevelManager);
}

void LevelSaveHandler::SaveLevel()
{
    if (!LevelSaveOn() || !_saveDataLevelManager) return;
    LevelData* level = CurrentLevelOf(levelManager);
    if (!level) {
        Debug::Log("SaveLevel no current level; the level is not saved");
        return;
    }
    try {
        SaveManager::Current().SaveLevelProgress(*_saveDataLevelManager, level->GetCurrentSceneName());
    } catch (const std::exception& e) {
        Debug::Log(e.what());
    }
}

void LevelSaveHandler::LoadSaveData(bool forceSaveLoad)
{
    if (auto loaded = SaveManager::Current().LoadLevelSaveData()) _saveDataLevelManager = std::move(loaded);
    else return;
    if (!forceSaveLoad && !LevelSaveOn()) return;
    InsertSaveData(*_saveDataLevelManager);
    hasInsertedData = true;
}

void LevelSaveHandler::RemoveLevel()
{
    hasInsertedData = false;
    _saveDataLevelManager.reset();
    SaveManager::Current().RemoveLevelSave();
}

void LevelSaveHandler::StartFromTestSave()
{
    Debug::Log("StartFromSave");
    if (!levelManager) return;
    if (GameManager* gm = levelManager->GameManager()) gm->LoadLevelFromSave(gm->CurrentLevel());
}

void LevelSaveHandler::SaveLevelForTest()
{
    if (!levelManager) return;
    LevelData* level = CurrentLevelOf(levelManager);
    const bool timelineRuns = levelManager->GameState() != LevelManager::InputState::GameUserInput;
    const bool cutscene = level && level->CurrentSceneCutscene();
    if (!timelineRuns && !cutscene) {
        if (_saveDataLevelManager)
            RefreshSaveData(*_saveDataLevelManager);
        else
            _saveDataLevelManager = CreateSaveData();
        try {
            SaveManager::Current().SaveLevelProgress(*_saveDataLevelManager, level ? level->GetCurrentSceneName() : std::string());
        } catch (const std::exception& e) {
            Debug::Log(e.what());
        }
        return;
    }
    if (timelineRuns) Debug::LogError("Save not possible when a timeline is in progress. Try to save again when the timeline is done");
    if (cutscene) Debug::LogWarning("You cannot save a cutscene");
}
