#include "save/SaveManager.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "platform/engine/SceneManager.h"
#include "platform/io/DataFolder.h"
#include "platform/io/FileStore.h"
#include "platform/json/JsonRecord.h"
#include "platform/log/Console.h"
#include "save/LegacyProgressReader.h"
#include "save/SaveDataGameManager.h"
#include "save/SaveDataLevelManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace {

const char* const kFilter = "Save";
const char* const kInfoType = ".data";

JsonReadOptions ReadOptions(const std::string& path)
{
    JsonReadOptions options;
    options.source = path;
    options.logFilter = kFilter;
    return options;
}

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Replaces the file with the record's text and a line end; the data folder is made when missing.
GameError WriteFile(const std::string& path, const std::string& text)
{
    if (GameError error = DataFolder::Ensure()) return error;
    return FileStore::WriteAtomic(path, text + "\n");
}

} // namespace

const std::string SaveManager::fullGameFileName = "NQ_Game";
const std::string SaveManager::fullLevelFileName = "NQ_Level";
const std::string SaveManager::fullInfoFileName = "NQ_Info";
const std::string SaveManager::demoGameFileName = "Demo_NQ_Game";
const std::string SaveManager::demoLevelFileName = "Demo_NQ_Level";
const std::string SaveManager::demoInfoFileName = "Demo_NQ_Info";

std::string SaveManager::gameFileName = SaveManager::fullGameFileName;
std::string SaveManager::levelFileName = SaveManager::fullLevelFileName;
std::string SaveManager::infoFileName = SaveManager::fullInfoFileName;
bool SaveManager::prettyPrint = true;
std::string SaveManager::fileType = ".json";
std::unique_ptr<SaveInfo> SaveManager::saveInfo;

void SaveManager::ResetForTests()
{
    gameFileName = fullGameFileName;
    levelFileName = fullLevelFileName;
    infoFileName = fullInfoFileName;
    prettyPrint = true;
    fileType = ".json";
    saveInfo.reset();
}

void SaveManager::SetFiles(const BuildSettings& buildSettings)
{
    prettyPrint = !buildSettings.ReleaseBuild;
    fileType = buildSettings.ReleaseBuild ? ".data" : ".json";
    if (buildSettings.demoBuild) {
        gameFileName = demoGameFileName;
        levelFileName = demoLevelFileName;
        infoFileName = demoInfoFileName;
    } else {
        gameFileName = fullGameFileName;
        levelFileName = fullLevelFileName;
        infoFileName = fullInfoFileName;
    }
}

std::string SaveManager::CreateFilePath(const std::string& name, const std::string& type)
{
    return DataFolder::File(name + type);
}

void SaveManager::LoadSaveInfo()
{
    const std::string path = CreateFilePath(infoFileName, kInfoType);
    if (!FileStore::Exists(path)) {
        Console::Log(kFilter, "LoadSaveInfo no info file " + path);
        return;
    }
    std::string text;
    if (GameError error = FileStore::ReadText(path, text)) {
        Console::LogError(kFilter, "LoadSaveInfo could not read " + path + ": " + error.FullText());
        return;
    }
    if (IsBlank(text)) {
        Console::LogWarning(kFilter, "LoadSaveInfo the info file is empty " + path);
        return;
    }
    ::SaveInfo info = ::SaveInfo::ZeroForReading();
    if (GameError error = FromJson(text, info, nullptr, ReadOptions(path))) {
        Console::LogError(kFilter, "LoadSaveInfo could not read " + path + ": " + error.FullText());
        return;
    }
    saveInfo = std::make_unique<::SaveInfo>(std::move(info));
    Console::Log(kFilter, "LoadSaveInfo " + path + " " + saveInfo->ToString());
}

void SaveManager::InitSaveInfoFromBuildSettings(const BuildSettings& buildSettings)
{
    saveInfo = std::make_unique<::SaveInfo>();
    saveInfo->gameSaveVersion = buildSettings.gameSaveVersion;
    saveInfo->levelSaveVersion = buildSettings.levelSaveVersion;
    saveInfo->progressIsBinarySave = false;
}

void SaveManager::SaveSaveInfo()
{
    const std::string path = CreateFilePath(infoFileName, kInfoType);
    if (!saveInfo) {
        Console::LogWarning(kFilter, "SaveSaveInfo there is no save info to write to " + path);
        return;
    }
    Console::Log(kFilter, "SaveSaveInfo " + path + " " + saveInfo->ToString());
    if (GameError error = WriteFile(path, ToJson(*saveInfo, prettyPrint))) {
        saveInfo->infoSaveError = ::SaveInfo::ErrorTypeFromException(error);
        Console::LogError(kFilter, "SaveSaveInfo failed: " + error.FullText());
        return;
    }
    saveInfo->infoSaveError = ::SaveInfo::ErrorType::None;
}

bool SaveManager::HasSaveForGame()
{
    return FileStore::Exists(CreateFilePath(gameFileName, fileType));
}

void SaveManager::SaveGameProgress(const SaveDataGameManager& record)
{
    const std::string path = CreateFilePath(gameFileName, fileType);
    const std::string text = ToJson(record, prettyPrint);
    if (GameError error = WriteFile(path, text)) {
        if (saveInfo) saveInfo->progressSaveError = ::SaveInfo::ErrorTypeFromException(error);
        Console::LogError(kFilter, "SaveGameProgress failed: " + error.FullText());
        return;
    }
    Console::Log(kFilter, "SaveGameProgress " + path + " " + text);
    if (!saveInfo) return;
    saveInfo->progressSaveError = ::SaveInfo::ErrorType::None;
    // The file on disk is JSON now; an info file that still says binary (or is missing, which would
    // keep the progress from being read at the next start) is written again.
    if (saveInfo->progressIsBinarySave || !FileStore::Exists(CreateFilePath(infoFileName, kInfoType))) {
        saveInfo->progressIsBinarySave = false;
        SaveSaveInfo();
    }
}

void SaveManager::LoadGameProgress(GameManager& gameManager)
{
    const std::string path = CreateFilePath(gameFileName, fileType);
    if (!FileStore::Exists(path)) {
        Console::Log(kFilter, "LoadGameProgress no progress file " + path);
        return;
    }
    std::vector<std::uint8_t> bytes;
    if (GameError error = FileStore::ReadBytes(path, bytes)) {
        Console::LogError(kFilter, "LoadGameProgress could not read " + path + ": " + error.FullText());
        return;
    }
    SaveDataGameManager record;
    const bool saidBinary = saveInfo && saveInfo->progressIsBinarySave;
    if (saidBinary && LegacyProgressReader::LooksBinary(bytes)) {
        if (GameError error = LegacyProgressReader::Read(bytes, record)) {
            Console::LogError(kFilter, "LoadGameProgress could not read the binary progress " + path + ": " + error.FullText());
            return;
        }
        Console::Log(kFilter, "LoadGameProgress binary " + path + " " + ToJson(record));
    } else {
        if (saidBinary) Console::LogWarning(kFilter, "LoadGameProgress the progress file is not binary; reading it as JSON " + path);
        const std::string text(bytes.begin(), bytes.end());
        if (IsBlank(text)) {
            Console::LogWarning(kFilter, "LoadGameProgress the progress file is empty " + path);
            return;
        }
        if (GameError error = FromJson(text, record, nullptr, ReadOptions(path))) {
            Console::LogError(kFilter, "LoadGameProgress could not read " + path + ": " + error.FullText());
            return;
        }
        Console::Log(kFilter, "LoadGameProgress " + path);
    }
    try {
        record.InsertData(gameManager);
    } catch (const std::exception& e) {
        Console::LogError(kFilter, std::string("LoadGameProgress InsertData failed: ") + e.what());
        return;
    }
    if (saidBinary) {
        saveInfo->progressIsBinarySave = false;
        SaveSaveInfo();
    }
}

void SaveManager::SaveLevelProgress(const SaveDataLevelManager& record, const std::string& sceneName)
{
    const std::string path = CreateFilePath(levelFileName, fileType);
    if (!saveInfo) {
        // Without a save info the level file could never be matched to its scene; start one (no
        // versions, so the next start treats the level file as outdated and removes it).
        Console::LogWarning(kFilter, "SaveLevelProgress there is no save info; starting one");
        saveInfo = std::make_unique<::SaveInfo>(::SaveInfo::ZeroForReading());
        saveInfo->errorShownInLevel = -1;
    }
    if (GameError error = WriteFile(path, ToJson(record, prettyPrint))) {
        saveInfo->savedLevelScene.clear();
        saveInfo->levelSaveError = ::SaveInfo::ErrorTypeFromException(error);
        Console::LogError(kFilter, "SaveLevelProgress failed: " + error.FullText());
        throw GameError("SaveLevelProgress sceneName " + sceneName, error);
    }
    if (saveInfo->savedLevelScene != sceneName || !FileStore::Exists(CreateFilePath(infoFileName, kInfoType))) {
        saveInfo->savedLevelScene = sceneName;
        SaveSaveInfo();
    }
    saveInfo->levelSaveError = ::SaveInfo::ErrorType::None;
    Console::Log(kFilter, "SaveLevelProgress " + path);
}

std::unique_ptr<SaveDataLevelManager> SaveManager::LoadLevelSaveData()
{
    const std::string path = CreateFilePath(levelFileName, fileType);
    Console::Log(kFilter, "LoadLevelSaveData " + path);
    if (!FileStore::Exists(path)) return nullptr;
    std::string text;
    if (GameError error = FileStore::ReadText(path, text)) {
        Console::LogError(kFilter, "LoadLevelSaveData could not read " + path + ": " + error.FullText());
        return nullptr;
    }
    const std::string saved = saveInfo ? saveInfo->savedLevelScene : std::string();
    const std::string active = SceneManager::GetActiveScene().name();
    if (!saveInfo || saved.empty() || saved != active) {
        Console::Log(kFilter, "Saved scene name " + saved + " active " + active);
        return nullptr;
    }
    if (IsBlank(text)) {
        Console::LogWarning(kFilter, "LoadLevelSaveData the level file is empty " + path);
        return nullptr;
    }
    auto record = std::make_unique<SaveDataLevelManager>();
    if (GameError error = FromJson(text, *record, nullptr, ReadOptions(path))) {
        Console::LogError(kFilter, "LoadLevelSaveData could not read " + path + ": " + error.FullText());
        return nullptr;
    }
    return record;
}

bool SaveManager::LevelSaveValidation(LevelData& level)
{
    const std::string path = CreateFilePath(levelFileName, fileType);
    const bool exists = FileStore::Exists(path);
    Console::Log(kFilter, "LevelSaveValidation " + path + " exists " + (exists ? "True" : "False") + " " +
                              (saveInfo ? saveInfo->ToString() : std::string("no save info")));
    if (!exists || !saveInfo) return false;
    try {
        if (level.currentSceneIndex < 0 || level.currentSceneIndex >= static_cast<int>(level.scenes.size()))
            throw GameError("currentSceneIndex " + std::to_string(level.currentSceneIndex) + " is outside the " +
                            std::to_string(level.scenes.size()) + " scenes of " + level.name());
        if (!level.CurrentSceneCutscene() && !saveInfo->savedLevelScene.empty() &&
            level.GetCurrentSceneName() == saveInfo->savedLevelScene)
            return true;
    } catch (const std::exception& e) {
        Console::LogError(kFilter, std::string("LevelSaveValidation ") + e.what());
        return false;
    }
    Console::LogWarning(kFilter, "Saved scene name " + saveInfo->savedLevelScene + " was not current" +
                                     std::to_string(level.levelNum));
    return false;
}

void SaveManager::RemoveFile(const std::string& name, const std::string& type)
{
    const std::string path = CreateFilePath(name, type);
    if (!FileStore::Exists(path)) return;
    Console::Log(kFilter, "Remove Save " + name + type);
    if (GameError error = FileStore::Delete(path)) Console::LogError(kFilter, "RemoveFile failed: " + error.FullText());
}

void SaveManager::RemoveLevelSave() { RemoveFile(levelFileName, fileType); }

void SaveManager::RemoveProgressSave() { RemoveFile(gameFileName, fileType); }

void SaveManager::RemoveInfoSave() { RemoveFile(infoFileName, kInfoType); }

void SaveManager::RemoveGameAndLevelSaves(const std::string& gameRemove, const std::string& levelRemove,
                                          const std::string& filetypeToRemove)
{
    RemoveFile(levelRemove, filetypeToRemove);
    RemoveFile(gameRemove, filetypeToRemove);
}

void SaveManager::RemoveAllDemoFiles()
{
    RemoveGameAndLevelSaves(demoGameFileName, demoLevelFileName, ".data");
    RemoveGameAndLevelSaves(demoGameFileName, demoLevelFileName, ".json");
    RemoveFile(demoInfoFileName, ".data");
    RemoveFile(demoInfoFileName, ".json");
}

void SaveManager::RemoveAllFiles()
{
    RemoveAllDemoFiles();
    RemoveGameAndLevelSaves(fullGameFileName, fullLevelFileName, ".data");
    RemoveGameAndLevelSaves(fullGameFileName, fullLevelFileName, ".json");
    RemoveInfoSave();
}

void SaveManager::RemoveProgressAndLevelSave()
{
    RemoveLevelSave();
    RemoveProgressSave();
}
