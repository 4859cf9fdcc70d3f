/*
 * Moves the state of a level between the live scene and one level record, and hands that record to
 * the SaveManager. A save goes from UpdateDataAndSaveLevel through UpdateSaveData, which refills
 * the record, to SaveLevel, which writes it; a load goes through LoadSaveData to InsertData. Both
 * directions share the record and the name of the timeline to start after the save. Marked objects
 * are matched to their entries by index, so a record fits only a scene whose marker lists have the
 * same length and order.
 */
#include "core/level/LevelSaveHandler.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/IGameMenus.h"
#include "core/game/LogText.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "core/level/SaveFinderGameObject.h"
#include "platform/log/Console.h"
#include "save/SaveDataLevelManager.h"
#include "save/SaveManager.h"
#include "save/SaveRecordValues.h"

LevelSaveHandler::LevelSaveHandler(LevelManager* owner, bool saveable) : levelIsSaveable(saveable), levelManager(owner) {}

LevelSaveHandler::~LevelSaveHandler() = default;

namespace {

// Gives null when the manager, the game manager or the level is missing, so callers need a single
// test.
LevelData* CurrentLevelOf(LevelManager* levelManager)
{
    GameManager* gm = levelManager ? levelManager->GameManager() : nullptr;
    return gm ? gm->CurrentLevel() : nullptr;
}

} // namespace

std::unique_ptr<::SaveDataLevelManager> LevelSaveHandler::CreateSaveData() const
{
    auto record = std::make_unique<::SaveDataLevelManager>();
    FillSaveData(*record);
    return record;
}

// Leaves the timeline name alone, because that belongs to the handler and not to the scene;
// RefreshSaveData adds it.
void LevelSaveHandler::FillSaveData(::SaveDataLevelManager& record) const
{
    record.useIntroTimeline = levelManager->useIntroTimeline;
    LevelContext* level = LevelContext::Current();
    if (ILevelHeroine* heroine = level ? level->Heroine<ILevelHeroine>() : nullptr) heroine->Save(record.savedMainCharacter);
    if (ILevelInventory* inventory = level ? level->Inventory<ILevelInventory>() : nullptr) inventory->Save(record.savedInventory);
    if (ILevelLayers* layers = levelManager->GameLayers()) layers->Save(record.savedLayerController);
    const auto& outside = levelManager->SaveableOutsideLayer();
    // Resets each slot to a default entry, so nothing from an earlier save survives a refill. A
    // marker that is gone keeps its default slot and the indices stay aligned: with three markers
    // and the second one destroyed, slots 0 and 2 are filled and slot 1 stays default.
    record.savedDataOutsideGameLayers.assign(outside.size(), SaveDataOnGameObject{});
    for (std::size_t i = 0; i < outside.size(); ++i) {
        if (SaveFinderGameObject* marker = outside[i].Get()) SaveFinderGameObject::SaveObject(*marker->gameObject(), record.savedDataOutsideGameLayers[i]);
        else Console::LogError("Save", "SaveDataOnGameObject gameObjectsThatNeedsToBeSaved is null");
    }
    const auto& music = levelManager->SaveableMusic();
    record.savedDataMusicRoot.assign(music.size(), SaveDataMusic{});
    for (std::size_t i = 0; i < music.size(); ++i) {
        if (SaveFinderMusicObject* marker = music[i].Get()) SaveFinderGameObject::SaveMusic(*marker->gameObject(), record.savedDataMusicRoot[i]);
        else Console::LogError("Save", "SaveDataMusic gameObjectsThatNeedsToBeSaved is null");
    }
}

void LevelSaveHandler::RefreshSaveData(::SaveDataLevelManager& record) const
{
    FillSaveData(record);
    record.timeLineToStartAfterSave = _timelineNameToStartAfterSave;
}

void LevelSaveHandler::InsertData(const ::SaveDataLevelManager& record)
{
    levelManager->useIntroTimeline = record.useIntroTimeline;
    LevelContext* level = LevelContext::Current();
    // With the intro still due, the heroine, the inventory and the layers keep the state the scene
    // gave them. The marked objects and the music below are handled in either case.
    if (!record.useIntroTimeline) {
        if (ILevelHeroine* heroine = level ? level->Heroine<ILevelHeroine>() : nullptr) heroine->Restore(record.savedMainCharacter);
        if (ILevelInventory* inventory = level ? level->Inventory<ILevelInventory>() : nullptr) inventory->Restore(record.savedInventory);
        if (ILevelLayers* layers = levelManager->GameLayers()) layers->Restore(record.savedLayerController);
    }
    const auto& outside = levelManager->SaveableOutsideLayer();
    // Entries are paired by index, so when the counts differ the whole block is skipped rather
    // than putting state on the wrong objects.
    if (SaveRecordValues::SameCount(record.savedDataOutsideGameLayers.size(), outside.size(), "savedDataOutsideGameLayers"))
        for (std::size_t i = 0; i < outside.size(); ++i)
            if (SaveFinderGameObject* marker = outside[i].Get())
                SaveFinderGameObject::RestoreObject(*marker->gameObject(), record.savedDataOutsideGameLayers[i]);
    const auto& music = levelManager->SaveableMusic();
    // RestoreMusic receives just the object; the saved music entries matter here through their
    // number alone.
    if (SaveRecordValues::SameCount(record.savedDataMusicRoot.size(), music.size(), "savedDataMusicRoot"))
        for (const auto& marker : music)
            if (marker) SaveFinderGameObject::RestoreMusic(*marker->gameObject());
    // Comes last, so an exception in a step above leaves the handler's earlier timeline name in
    // place.
    _timelineNameToStartAfterSave = record.timeLineToStartAfterSave;
}

void LevelSaveHandler::SetSaveDataLevelManager(std::unique_ptr<::SaveDataLevelManager> record) { _saveDataLevelManager = std::move(record); }

::BuildSettings* LevelSaveHandler::BuildSettings() const { return levelManager ? levelManager->Settings() : nullptr; }

// Asks for the build settings on each call instead of keeping the answer, so a change of settings
// counts from the next call on. Without settings the answer is false.
bool LevelSaveHandler::LevelSaveOn() const
{
    ::BuildSettings* build = BuildSettings();
    return levelIsSaveable && build && build->saveLevelProgress;
}

void LevelSaveHandler::InitilizeSaveData()
{
    // A record that is already held, for instance one read by LoadSaveData, is kept and not
    // replaced by the fresh state of the scene.
    if (!_saveDataLevelManager && LevelSaveOn()) _saveDataLevelManager = CreateSaveData();
}

void LevelSaveHandler::UpdateDataAndSaveLevel(const std::string& timelineNameToStartAfterSave)
{
    if (!LevelSaveOn()) return;
    GameManager::BetaDebug("UpdateAndSaveLevel " + timelineNameToStartAfterSave);
    try {
        UpdateSaveData(timelineNameToStartAfterSave);
    } catch (const std::exception& e) {
        // A record that cannot be taken is not written: the previous level file stays.
        Console::LogError("Save", std::string("UpdateAndSaveLevel the level record could not be taken; nothing is saved: ") + e.what());
        return;
    }
    // SaveLevel catches exceptions from the write itself, so the error check below is also reached
    // after a failed write.
    SaveLevel();

    SaveInfo* info = SaveManager::Current().SaveInfo();
    if (!info) return;
    Debug::Log(std::string("GotMemoryFullError() ") + BoolText(info->GotMemoryFullError()) + " levelSaveError " +
               ErrorTypeName(info->levelSaveError) + " infoSaveError " + ErrorTypeName(info->infoSaveError) +
               " progressSaveError " + ErrorTypeName(info->progressSaveError));
    GameManager* gm = levelManager->GameManager();
    LevelData* level = CurrentLevelOf(levelManager);
    // The warning needs a full play game, a memory-full error and a level number not warned about
    // yet. If level 3 fails twice, the second failure finds its number noted and adds no overlay.
    if (gm && level && gm->State() == GameManager::GameState::FullPlayGame && info->GotMemoryFullError() &&
        !info->HasShownErrorForLevel(level->levelNum)) {
        info->ShowErrorInLevel(level->levelNum);
        if (IGameMenus* menus = gm->MenuManager()) menus->AddWarningOverlay(WarningMessageType::MemoryFull);
    }
}

void LevelSaveHandler::UpdateSaveData(const std::string& timelineName)
{
    // Must be set before the refresh, which copies the name from this member into the record.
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
    // Repeats the check of UpdateDataAndSaveLevel because this method is public and can be called
    // on its own, possibly before a record exists.
    if (!LevelSaveOn() || !_saveDataLevelManager) return;
    LevelData* level = CurrentLevelOf(levelManager);
    if (!level) {
        Debug::Log("SaveLevel no current level; the level is not saved");
        return;
    }
    // A failed write ends here with a log line; the record stays in memory, so a later call can
    // try again.
    try {
        SaveManager::Current().SaveLevelProgress(*_saveDataLevelManager, level->GetCurrentSceneName());
    } catch (const std::exception& e) {
        Debug::Log(e.what());
    }
}

void LevelSaveHandler::LoadSaveData(bool forceSaveLoad)
{
    // When nothing could be read, the method returns before touching the record held so far.
    auto loaded = SaveManager::Current().LoadLevelSaveData();
    if (!loaded) {
        Console::LogWarning("Save", "LoadSaveData no level save was read for this scene; the level starts fresh");
        return;
    }
    // The loaded record is kept even if the next check stops it from being applied, and
    // InitilizeSaveData then builds no new one.
    _saveDataLevelManager = std::move(loaded);
    if (!forceSaveLoad && !LevelSaveOn()) return;
    // Applying is not undone on failure: parts restored before the exception keep their restored
    // state, and the flag below is not set.
    try {
        InsertData(*_saveDataLevelManager);
    } catch (const std::exception& e) {
        Console::LogError("Save", std::string("LoadSaveData the level save could not be applied: ") + e.what());
        return;
    }
    hasInsertedData = true;
}

// Drops the record in memory together with the stored save; the next UpdateSaveData therefore
// builds a new one.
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

// Does not ask LevelSaveOn, so the test save also works while saveLevelProgress is off. The
// conditions are gathered first, so that a refusal can log each reason that applies.
void LevelSaveHandler::SaveLevelForTest()
{
    if (!levelManager) return;
    LevelData* level = CurrentLevelOf(levelManager);
    // Dialogue timelines count too, as any state other than GameUserInput blocks the save.
    const bool timelineRuns = levelManager->GameState() != LevelManager::InputState::GameUserInput;
    LevelContext* context = LevelContext::Current();
    ILayerController* layers = context ? context->Layers<ILayerController>() : nullptr;
    GameLayer* layer = layers ? layers->CurrentGameLayer() : nullptr;
    ILayerItems* items = layer ? layer->Items() : nullptr;
    const bool heldOnItem = items && items->MustStayOnItem();
    // False without a current level, and startsOver is then false as well, so a scene run on its
    // own can still be saved, under an empty scene name.
    const bool cutscene = level && level->CurrentSceneCutscene();
    // A level that starts over whenever it is played (the prologue) never reads a level save back:
    // a file written here would only stand in for the save of another level.
    const bool startsOver = level && !cutscene && !level->CurrentSceneSaveable();
    if (!timelineRuns && !heldOnItem && !cutscene && !startsOver) {
        try {
            if (_saveDataLevelManager)
                RefreshSaveData(*_saveDataLevelManager);
            else
                _saveDataLevelManager = CreateSaveData();
            SaveManager::Current().SaveLevelProgress(*_saveDataLevelManager, level ? level->GetCurrentSceneName() : std::string());
        } catch (const std::exception& e) {
            Debug::Log(e.what());
        }
        return;
    }
    if (timelineRuns) Debug::LogError("Save not possible when a timeline is in progress. Try to save again when the timeline is done");
    // heldOnItem can be true only when items is not null, so the name can be read here without
    // another test.
    if (heldOnItem)
        Debug::LogError("Save not possible when an action is in progress. Try to save again when the action is done. Name: " +
                        items->SelectedItemName());
    if (cutscene) Debug::LogWarning("You cannot save a cutscene");
    // Logged only when no timeline or held item has already explained the refusal; startsOver also
    // implies that level is not null.
    if (startsOver && !timelineRuns && !heldOnItem)
        Debug::LogWarning("Save not possible in " + level->GetCurrentSceneName() + ": the level starts over when it is played again");
}
