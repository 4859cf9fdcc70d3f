/*
 * Looks after three files in the data folder: the progress, the state of the level being played
 * and the save info that describes both. SetFiles picks the names and the extension from which the
 * other methods build their paths, so it has to come before them. The shared state is saveInfo:
 * loads consult it, and saves update it and write it again when the scene or the file form it
 * names has changed. A progress file that cannot be used is moved aside rather than deleted, and
 * failures are mostly logged; a failed level save is also thrown.
 */
#include "save/SaveManager.h"

#include "platform/engine/Engine.h"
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
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {

const char* const kFilter = "Save";
// The info file has this extension in each build, while the progress and level files follow
// fileType.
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
    // The parameter is an unsigned char because isspace is undefined for negative values, which a
    // plain char can give for bytes above 127. Empty text counts as blank too, as all_of is true
    // for an empty range.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Replaces the file with the record's text and a line end; the data folder is made when missing.
GameError WriteFile(const std::string& path, const std::string& text)
{
    if (GameError error = DataFolder::Ensure()) return error;
    return FileStore::WriteAtomic(path, text + "\n");
}

// Something (a file, a folder, a link, dangling or not) stands at path.
bool Occupied(const std::string& path)
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts. An
    // error while asking, such as a folder that may not be searched, gives false. The error code
    // is tested after the call, since && evaluates its left side first.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// The longest version suffix: with the longest stem and extension and a numbered name it stays well
// inside the 255 bytes a file name may hold.
constexpr std::size_t kMaxVersionSuffix = 160;

// A save version as part of a file name: characters other than letters, digits, '.', '_' and '-'
// become '_'; an empty version is "unversioned". A version too long for a file name is cut and ends
// in a hash of the whole version, so each version keeps a name of its own, the same at every start.
std::string VersionSuffix(const std::string& version)
{
    if (version.empty()) return ".unversioned";
    // The dot sets the version off from the file's extension: "1.2 beta" becomes ".1.2_beta".
    std::string suffix = "." + version;
    for (char& c : suffix)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') c = '_';
    if (suffix.size() <= kMaxVersionSuffix) return suffix;
    // The hash runs over the version as given, not over the cleaned text, so two long versions
    // that differ only in replaced characters or behind the cut still get different endings.
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : version) hash = (hash ^ c) * 1099511628211ull;
    // Sixteen hex digits and the closing zero; the padding with zeros keeps the length fixed.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    // 143 characters of the suffix, a dash and 16 digits make exactly 160 again.
    return suffix.substr(0, kMaxVersionSuffix - 17) + "-" + hex;
}

// Moves path aside to path + suffix (a free name) and logs where it went; false when it stayed.
bool KeepAside(const std::string& path, const std::string& suffix, const std::string& why)
{
    std::string movedTo;
    if (GameError error = FileStore::MoveAside(path, suffix, &movedTo)) {
        // The failure is logged here with its reason, so callers need only the bool to decide what
        // to do next.
        Console::LogError(kFilter, why + "; " + path + " could not be kept aside: " + error.FullText());
        return false;
    }
    Console::LogWarning(kFilter, why + "; " + path + " is kept as " + movedTo);
    return true;
}

} // namespace

// The demo has names of its own, so its saves and those of the full game can lie in one folder,
// and RemoveAllDemoFiles can delete the one set without the other.
const std::string SaveManager::fullGameFileName = "NQ_Game";
const std::string SaveManager::fullLevelFileName = "NQ_Level";
const std::string SaveManager::fullInfoFileName = "NQ_Info";
const std::string SaveManager::demoGameFileName = "Demo_NQ_Game";
const std::string SaveManager::demoLevelFileName = "Demo_NQ_Level";
const std::string SaveManager::demoInfoFileName = "Demo_NQ_Info";

SaveManager& SaveManager::Current() { return Engine::Current()->services().Get<SaveManager>(); }

void SaveManager::SetFiles(bool releaseBuild, bool demoBuild)
{
    // A release build writes compact text to ".data" files, other builds indented text to ".json"
    // files. The content is JSON either way, but neither kind of build finds the other's progress
    // or level file.
    prettyPrint = !releaseBuild;
    fileType = releaseBuild ? ".data" : ".json";
    if (demoBuild) {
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

// Each early return leaves saveInfo as it was; it is replaced only after the whole text has been
// parsed, so a broken file cannot leave a half-read info behind.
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

void SaveManager::InitSaveInfoFromBuildSettings(const std::string& gameSaveVersion, const std::string& levelSaveVersion)
{
    saveInfo = std::make_unique<::SaveInfo>();
    saveInfo->gameSaveVersion = gameSaveVersion;
    saveInfo->levelSaveVersion = levelSaveVersion;
    // The constructor sets this flag, but progress is now written as JSON, so a new info must not
    // announce the binary form. Should an old binary file still be there, LoadGameProgress knows
    // it by its bytes.
    saveInfo->progressIsBinarySave = false;
}

void SaveManager::StartSaveInfo(const std::string& gameSaveVersion, const std::string& levelSaveVersion)
{
    const std::string path = CreateFilePath(infoFileName, kInfoType);
    // This has to come before SaveSaveInfo, which writes to the same path. If the move fails, that
    // is logged and the new info is written all the same.
    if (Occupied(path)) KeepAside(path, ".bad", "the info file could not be read; a new one is made from the build's versions");
    InitSaveInfoFromBuildSettings(gameSaveVersion, levelSaveVersion);
    SaveSaveInfo();
}

void SaveManager::SaveSaveInfo()
{
    const std::string path = CreateFilePath(infoFileName, kInfoType);
    if (!saveInfo) {
        Console::LogWarning(kFilter, "SaveSaveInfo there is no save info to write to " + path);
        return;
    }
    Console::Log(kFilter, "SaveSaveInfo " + path + " " + saveInfo->ToString());
    // A failure does not reach the caller. Its kind stays in infoSaveError until a later write
    // succeeds, so GotMemoryFullError answers for the last attempt.
    if (GameError error = WriteFile(path, ToJson(*saveInfo, prettyPrint))) {
        saveInfo->infoSaveError = ::SaveInfo::ErrorTypeFromException(error);
        Console::LogError(kFilter, "SaveSaveInfo failed: " + error.FullText());
        return;
    }
    saveInfo->infoSaveError = ::SaveInfo::ErrorType::None;
}

// Tells only that a file is there; LoadGameProgress may still turn it down as empty or damaged.
bool SaveManager::HasSaveForGame() const
{
    return FileStore::Exists(CreateFilePath(gameFileName, fileType));
}

void SaveManager::SaveGameProgress(const SaveDataGameManager& record)
{
    const std::string path = CreateFilePath(gameFileName, fileType);
    // Made once, as the same text goes to the file and to the log.
    const std::string text = ToJson(record, prettyPrint);
    if (GameError error = WriteFile(path, text)) {
        if (saveInfo) saveInfo->progressSaveError = ::SaveInfo::ErrorTypeFromException(error);
        Console::LogError(kFilter, "SaveGameProgress failed: " + error.FullText());
        return;
    }
    Console::Log(kFilter, "SaveGameProgress " + path + " " + text);
    // Progress is written even without a save info; then there is just no place to remember the
    // outcome.
    if (!saveInfo) return;
    saveInfo->progressSaveError = ::SaveInfo::ErrorType::None;
    // The file on disk is JSON now; an info file that still says binary (or is missing, which would
    // keep the progress from being read at the next start) is written again.
    if (saveInfo->progressIsBinarySave || !FileStore::Exists(CreateFilePath(infoFileName, kInfoType))) {
        // Cleared before the write, so that the info file already says JSON.
        saveInfo->progressIsBinarySave = false;
        SaveSaveInfo();
    }
}

// Returns null when there is no usable progress. Apart from a missing file, each refusal first
// goes through SetProgressAside, so that the next SaveGameProgress does not write over data that
// might still be of use.
std::unique_ptr<SaveDataGameManager> SaveManager::LoadGameProgress()
{
    const std::string path = CreateFilePath(gameFileName, fileType);
    if (!FileStore::Exists(path)) {
        Console::Log(kFilter, "LoadGameProgress no progress file " + path);
        return nullptr;
    }
    // Read as raw bytes, because at this point it is not known whether the file is binary or text.
    std::vector<std::uint8_t> bytes;
    if (GameError error = FileStore::ReadBytes(path, bytes)) {
        Console::LogError(kFilter, "LoadGameProgress could not read " + path + ": " + error.FullText());
        SetProgressAside("the progress file could not be read");
        return nullptr;
    }
    auto record = std::make_unique<SaveDataGameManager>();
    // True only when saveInfo exists, which is why the block at the end may use the pointer
    // without another test.
    const bool saidBinary = saveInfo && saveInfo->progressIsBinarySave;
    // JSON text never starts with the binary header's zero byte, so the bytes themselves tell the
    // form; the flag only says what to expect (it is lost with a rebuilt info file).
    if (LegacyProgressReader::LooksBinary(bytes)) {
        if (!saidBinary) Console::LogWarning(kFilter, "LoadGameProgress the progress file is in the binary form " + path);
        if (GameError error = LegacyProgressReader::Read(bytes, *record)) {
            Console::LogError(kFilter, "LoadGameProgress could not read the binary progress " + path + ": " + error.FullText());
            SetProgressAside("the binary progress file is damaged");
            return nullptr;
        }
        Console::Log(kFilter, "LoadGameProgress binary " + path + " " + ToJson(*record));
    } else {
        if (saidBinary) Console::LogWarning(kFilter, "LoadGameProgress the progress file is not binary; reading it as JSON " + path);
        const std::string text(bytes.begin(), bytes.end());
        if (IsBlank(text)) {
            Console::LogWarning(kFilter, "LoadGameProgress the progress file is empty " + path);
            SetProgressAside("the progress file is empty");
            return nullptr;
        }
        if (GameError error = SaveDataGameManager::FromText(text, *record, ReadOptions(path))) {
            Console::LogError(kFilter, "LoadGameProgress could not read " + path + ": " + error.FullText());
            SetProgressAside("the progress file is damaged");
            return nullptr;
        }
        Console::Log(kFilter, "LoadGameProgress " + path);
    }
    // Reached after either form was read. A binary file stays on disk until the next progress save
    // although the flag now says JSON; a start before that save logs a warning and still reads it
    // by its bytes.
    if (saidBinary) {
        saveInfo->progressIsBinarySave = false;
        SaveSaveInfo();
    }
    return record;
}

bool SaveManager::SetAsideWhatIsNotAProgressFile()
{
    const std::string path = CreateFilePath(gameFileName, fileType);
    // Something that is there without being a file, for instance a folder, would block each later
    // save. The result is true only when it was moved; false means either that nothing was wrong
    // or that the move failed.
    if (!Occupied(path) || FileStore::Exists(path)) return false;
    Console::LogError(kFilter, "the progress file " + path + " is not a file; the progress cannot be read or saved there");
    return KeepAside(path, ".bad", "what stands in place of the progress file is not a file");
}

bool SaveManager::SetProgressAside(const std::string& why)
{
    const std::string path = CreateFilePath(gameFileName, fileType);
    // Nothing to move also gives false, so the result does not tell an empty place from a failed
    // move.
    if (!Occupied(path)) return false;
    return KeepAside(path, ".bad", why);
}

void SaveManager::SaveLevelProgress(const SaveDataLevelManager& record, const std::string& sceneName)
{
    const std::string path = CreateFilePath(levelFileName, fileType);
    if (!saveInfo) {
        // Without a save info the level file could never be matched to its scene; start one (no
        // versions, so the next start treats the level file as outdated and removes it).
        Console::LogWarning(kFilter, "SaveLevelProgress there is no save info; starting one");
        saveInfo = std::make_unique<::SaveInfo>(::SaveInfo::ZeroForReading());
        // ZeroForReading leaves 0 here, which HasShownErrorForLevel would take as a warning
        // already shown in level 0.
        saveInfo->errorShownInLevel = -1;
    }
    // The level file is written before the info names its scene. The other way round, a failed
    // write would leave the info pointing the new scene at the older level file.
    if (GameError error = WriteFile(path, ToJson(record, prettyPrint))) {
        // With no scene name, LoadLevelSaveData and LevelSaveValidation turn down whatever level
        // file is still there. It also makes the next good save differ from the remembered scene,
        // so the info is written again.
        saveInfo->savedLevelScene.clear();
        saveInfo->levelSaveError = ::SaveInfo::ErrorTypeFromException(error);
        Console::LogError(kFilter, "SaveLevelProgress failed: " + error.FullText());
        // The cause is wrapped, so a caller can still find a full disk by following the chain.
        throw GameError("SaveLevelProgress sceneName " + sceneName, error);
    }
    // Further saves in the same scene write the level file alone; the info follows only when the
    // scene changes or its file is gone.
    if (saveInfo->savedLevelScene != sceneName || !FileStore::Exists(CreateFilePath(infoFileName, kInfoType))) {
        saveInfo->savedLevelScene = sceneName;
        SaveSaveInfo();
    }
    saveInfo->levelSaveError = ::SaveInfo::ErrorType::None;
    Console::Log(kFilter, "SaveLevelProgress " + path);
}

// Returns null whenever the level has to start without a save. Unlike LoadGameProgress, this
// leaves a refused file in its place.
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
    // The level record holds no scene name of its own, so the info is what ties the file to a
    // scene. A record applied to another scene would be paired with the wrong objects.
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
    if (GameError error = SaveDataLevelManager::FromText(text, *record, ReadOptions(path))) {
        Console::LogError(kFilter, "LoadLevelSaveData could not read " + path + "; the level starts fresh: " + error.FullText());
        return nullptr;
    }
    return record;
}

// Decides from the names alone whether the level file fits the game's current level, without
// opening it. A true result therefore does not promise that LoadLevelSaveData will accept the
// content.
bool SaveManager::LevelSaveValidation(const LevelSaveCheck& level) const
{
    const std::string path = CreateFilePath(levelFileName, fileType);
    const bool exists = FileStore::Exists(path);
    Console::Log(kFilter, "LevelSaveValidation " + path + " exists " + (exists ? "True" : "False") + " " +
                              (saveInfo ? saveInfo->ToString() : std::string("no save info")));
    if (!exists || !saveInfo) return false;
    // This field holds the reason as text; when it is set there is no scene to compare with.
    if (!level.noCurrentScene.empty()) {
        Console::LogError(kFilter, "LevelSaveValidation " + level.noCurrentScene);
        return false;
    }
    // An empty saved name is refused first, since it would equal an empty current name. A cutscene
    // is refused even when the names match.
    if (!level.currentSceneIsCutscene && !saveInfo->savedLevelScene.empty() &&
        level.currentSceneName == saveInfo->savedLevelScene)
        return true;
    Console::LogWarning(kFilter, "Saved scene name " + saveInfo->savedLevelScene + " was not current" +
                                     std::to_string(level.levelNum));
    return false;
}

void SaveManager::RemoveFile(const std::string& name, const std::string& type)
{
    const std::string path = CreateFilePath(name, type);
    // A missing file is no error, so the removers below can name files that may not exist. A
    // failed deletion is logged, and the caller is not told.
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
    // The level file goes first: if the run ends between the two calls, progress without a level
    // state is left, not a level state without its progress.
    RemoveFile(levelRemove, filetypeToRemove);
    RemoveFile(gameRemove, filetypeToRemove);
}

void SaveManager::RemoveAllDemoFiles()
{
    // Both extensions are tried whatever this build uses, so the files of release and other builds
    // go alike.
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
    // The same order as in RemoveGameAndLevelSaves, but for the names and the extension of this
    // build only.
    RemoveLevelSave();
    RemoveProgressSave();
}

std::string SaveManager::KeptFileName(const std::string& name, const std::string& type, const std::string& version)
{
    // The name without its folder: "NQ_Game", ".data" and version "1.2" give "NQ_Game.data.1.2".
    return name + type + VersionSuffix(version);
}

void SaveManager::KeepLevelSave(const std::string& version)
{
    const std::string path = CreateFilePath(levelFileName, fileType);
    // Having no level file is usual, so it is passed over without a log line.
    if (!Occupied(path)) return;
    KeepAside(path, VersionSuffix(version), "the level file of save version " + version + " is not read by this build");
}

void SaveManager::KeepProgressAndLevelSave(const std::string& version)
{
    // The three files get the same suffix, which is what RestoreKeptSaves looks for when a build
    // asks for this version again.
    KeepLevelSave(version);
    const std::string why = "save version " + version + " is not read by this build";
    const std::string progress = CreateFilePath(gameFileName, fileType);
    if (Occupied(progress) && !KeepAside(progress, VersionSuffix(version), "the progress of " + why)) {
        // It cannot stay where the next progress save would replace it, and it cannot be kept.
        RemoveProgressSave();
    }
    // The info file goes with them: it names the level file's scene. The caller writes a new one.
    const std::string info = CreateFilePath(infoFileName, kInfoType);
    if (Occupied(info)) KeepAside(info, VersionSuffix(version), "the info of " + why);
}

bool SaveManager::RestoreKeptSaves(const std::string& version)
{
    const std::string suffix = VersionSuffix(version);
    const std::string progress = CreateFilePath(gameFileName, fileType);
    // The kept progress is the one file that must exist. A progress file already in place wins,
    // because std::rename may replace its target.
    if (!FileStore::Exists(progress + suffix) || Occupied(progress)) return false;
    auto restore = [&](const std::string& path) {
        // No kept copy counts as success, so files that were never kept need no special case. A
        // caller that must know whether something really moved has to test Occupied first, as is
        // done for the info below.
        if (!Occupied(path + suffix)) return true;
        if (std::rename((path + suffix).c_str(), path.c_str()) == 0) return true;
        Console::LogError(kFilter, "RestoreKeptSaves could not move " + path + suffix + " back");
        return false;
    };
    if (!restore(progress)) return false;
    Console::LogWarning(kFilter, "the progress kept for save version " + version + " is read again from " + progress);
    // The level file and the info that names its scene come back with it when they were kept.
    const std::string info = CreateFilePath(infoFileName, kInfoType);
    // The result is not used: the progress is already back, and a failure here has been logged.
    restore(CreateFilePath(levelFileName, fileType));
    if (Occupied(info + suffix) && restore(info)) {
        // The info in memory describes the files from before the move, so it is dropped and read
        // again. If the reading fails, saveInfo stays null and the next step makes a new one.
        saveInfo.reset();
        LoadSaveInfo();
    }
    // The new info gets an empty level version, as nothing is known about the level file. If an
    // info is in memory but has no file, its scene name may belong to another level file, so it is
    // cleared.
    if (!saveInfo) InitSaveInfoFromBuildSettings(version, "");
    else if (!Occupied(info)) saveInfo->savedLevelScene.clear();
    // Set last, so that the info names the version of the restored progress whichever way it came
    // about. It changes in memory only; nothing is written here.
    saveInfo->gameSaveVersion = version;
    return true;
}

std::vector<std::string> SaveManager::RemoveStaleTemporaries()
{
    std::vector<std::string> removed;
    for (const FileStore::StaleTemporary& stale : FileStore::RemoveStaleTemporaries(DataFolder::Path())) {
        // One file that cannot be removed does not stop the others; it is logged and left out of
        // the returned names.
        if (stale.error) {
            Console::LogError(kFilter, "RemoveStaleTemporaries " + stale.error.FullText());
            continue;
        }
        Console::LogWarning(kFilter, "Removed " + stale.name + ", left by an interrupted write");
        removed.push_back(stale.name);
    }
    return removed;
}
