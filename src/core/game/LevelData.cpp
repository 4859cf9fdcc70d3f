/*
 * Keeps a level's scene list, its position in that list, its play state and its play statistics,
 * and converts them to save records and back. State changes go through ChangePlayState, which also
 * rewinds an Unplayed level and reports a level start. Completing a level sends its statistics
 * first, then rewinds it and drops the temporary scenes. Stored scene indexes leave temporary
 * scenes out, so that they fit the list as it is at start-up. A bad field in a record is refused
 * on its own, and the level keeps its present value for it.
 */
#include "core/game/LevelData.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/game/GameManager.h"
#include "core/game/LogText.h"
#include "core/text/TextManager.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "save/SaveDataLevelData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

// These names are also what PlayStateName puts into logs and analytics events, so renaming one
// changes the reported values too.
HUSH_REGISTER_ENUM(LevelData::PlayState, {{"Locked", LevelData::PlayState::Locked},
                                          {"Unplayed", LevelData::PlayState::Unplayed},
                                          {"InProgress", LevelData::PlayState::InProgress},
                                          {"ReadyToPlayAgain", LevelData::PlayState::ReadyToPlayAgain},
                                          {"Skip", LevelData::PlayState::Skip}});
HUSH_REGISTER_COMPONENT(LevelData);

namespace {

const char* const kTitleCardScene = "0_a_TamarinPresents";

// Has to be the highest value of the enum. IsPlayState accepts everything from 0 up to it, so a
// state added after Skip would be refused when a save is read.
constexpr int kLastPlayState = static_cast<int>(LevelData::PlayState::Skip);

bool IsPlayState(int value) { return value >= 0 && value <= kLastPlayState; }

} // namespace

std::string PlayStateName(LevelData::PlayState state) { return EnumToString(state); }

std::string LevelData::SceneData::ToString() const
{
    return "SceneData " + name + " isCutscene " + BoolText(cutscene) + " isTemporary " + BoolText(temporary);
}

void LevelData::SceneData::Describe(FieldTable<SceneData>& t)
{
    t.Field("name", &SceneData::name);
    t.Field("cutscene", &SceneData::cutscene);
    t.Field("temporary", &SceneData::temporary);
}

void LevelData::Describe(FieldTable<LevelData>& t)
{
    t.Field("levelNum", &LevelData::levelNum);
    t.Field("levelTag", &LevelData::levelTag);
    t.Field("scenes", &LevelData::scenes);
    t.Field("playState", &LevelData::playState);
    t.Field("nameForAnalytics", &LevelData::nameForAnalytics);
    // Reports every nameless scene by its position, as in scenes[2].name, and does not stop at the
    // first.
    t.Validate([](const LevelData& level, ContentIssues& issues) {
        if (level.scenes.empty()) issues.Error("scenes", "a level needs at least one scene");
        for (std::size_t i = 0; i < level.scenes.size(); ++i)
            if (level.scenes[i].name.empty())
                issues.Error("scenes[" + std::to_string(i) + "].name", "a scene needs a name");
    });
}

::GameManager* LevelData::GameManager()
{
    // The manager found among the parents is kept for later calls. The fallback to the global
    // instance is not kept, so the search runs again next time.
    if (!_gameManager && gameObject()) _gameManager = gameObject()->GetComponentInParent<::GameManager>(true);
    if (!_gameManager) return ::GameManager::Instance();
    return _gameManager.Get();
}

std::string LevelData::Description() const { return name() + " (LevelData)"; }

// An index outside the list falls back to the first scene with a warning, so the result is empty
// only when there are no scenes or the scene itself has no name. GetNameForCurrentScene gives an
// empty name instead.
std::string LevelData::GetCurrentSceneName() const
{
    if (currentSceneIndex >= 0 && currentSceneIndex < static_cast<int>(scenes.size()))
        return scenes[static_cast<std::size_t>(currentSceneIndex)].name;
    Debug::LogWarning("GetCurrentSceneName no sceneName at currentSceneIndex " + std::to_string(currentSceneIndex) + " " +
                      name());
    return scenes.empty() ? std::string() : scenes.front().name;
}

bool LevelData::IsCurrentACutscene() const
{
    if (currentSceneIndex >= 0 && currentSceneIndex < static_cast<int>(scenes.size()))
        return scenes[static_cast<std::size_t>(currentSceneIndex)].cutscene;
    Debug::LogWarning("GetCurrentSceneName no sceneName at currentSceneIndex " + std::to_string(currentSceneIndex) + " " +
                      name());
    return !scenes.empty() && scenes.front().cutscene;
}

std::string LevelData::GetNameForCurrentScene() const
{
    if (currentSceneIndex < 0 || currentSceneIndex >= static_cast<int>(scenes.size())) return {};
    return scenes[static_cast<std::size_t>(currentSceneIndex)].name;
}

// Strict form of IsCurrentACutscene: an index outside the list is simply no cutscene, without a
// warning or a look at the first scene.
bool LevelData::CurrentSceneCutscene() const
{
    if (currentSceneIndex < 0 || currentSceneIndex >= static_cast<int>(scenes.size())) return false;
    return scenes[static_cast<std::size_t>(currentSceneIndex)].cutscene;
}

// Index 0 gives an empty name too. SceneCompletedLoadNext asks for the scene after the current
// one, so 1 is the lowest index it needs.
std::string LevelData::GetSceneNameFromIndex(int index) const
{
    if (index > 0 && index < static_cast<int>(scenes.size())) return scenes[static_cast<std::size_t>(index)].name;
    return {};
}

// With three scenes only index 2 is the last; an index past the end is not.
bool LevelData::IsLastScene() const { return currentSceneIndex + 1 == static_cast<int>(scenes.size()); }

void LevelData::IncrementSceneIndex()
{
    // Also refuses an index already past the end, which would otherwise walk further out.
    if (currentSceneIndex + 1 >= static_cast<int>(scenes.size())) {
        Debug::LogWarning("Cannot load more scenes " + name() + " index " + std::to_string(currentSceneIndex));
        return;
    }
    ++currentSceneIndex;
}

bool LevelData::HasSceneName(const std::string& sceneName) const
{
    for (const auto& scene : scenes)
        if (scene.name == sceneName) return true;
    return false;
}

bool LevelData::IsLoaded() const
{
    for (const auto& scene : scenes)
        if (!scene.name.empty() && SceneManager::GetSceneByName(scene.name).isLoaded()) return true;
    return false;
}

void LevelData::AddScene(const SceneData& sceneData) { scenes.push_back(sceneData); }

// An index equal to the number of scenes, or otherwise outside the list, appends.
void LevelData::InsertScene(int sceneIndex, const SceneData& sceneData)
{
    if (sceneIndex >= 0 && sceneIndex < static_cast<int>(scenes.size()))
        scenes.insert(scenes.begin() + sceneIndex, sceneData);
    else
        scenes.push_back(sceneData);
}

void LevelData::RemoveScene(const std::string& sceneName)
{
    for (auto it = scenes.begin(); it != scenes.end(); ++it)
        if (it->name == sceneName) {
            // Erasing invalidates the iterator, so the loop has to end here. Only the first scene
            // of that name goes.
            scenes.erase(it);
            return;
        }
}

void LevelData::RemoveTempScenes()
{
    // Runs backwards because erasing shifts the later entries down; the positions still to be
    // visited stay right.
    for (int i = static_cast<int>(scenes.size()) - 1; i >= 0; --i)
        if (scenes[static_cast<std::size_t>(i)].temporary) scenes.erase(scenes.begin() + i);
}

// Position of the current scene in the list without temporary scenes. With A, a temporary T and B,
// index 2 has one temporary scene up to it and gives 1, the place of B in A, B. At T itself, 1 - 1
// gives 0, the scene before it. A negative index is returned as it is, and one past the end
// throws, which UpdateSaveData catches.
int LevelData::GetSaveableSceneIndex() const
{
    if (currentSceneIndex < 0) return currentSceneIndex;
    const int count = static_cast<int>(scenes.size());
    if (currentSceneIndex >= count) {
        throw GameError("scene num " + std::to_string(count) + " currentSceneIndex " + std::to_string(currentSceneIndex) +
                            " playstate " + PlayStateName(playState) + " " + name(),
                        GameError("index " + std::to_string(currentSceneIndex) + " is outside the scene list",
                                  ErrorCode::Failed));
    }
    int temporaryBefore = 0;
    for (int i = 0; i <= currentSceneIndex; ++i)
        if (scenes[static_cast<std::size_t>(i)].temporary) ++temporaryBefore;
    return currentSceneIndex - temporaryBefore;
}

// Level 0 and cutscenes have no level save, and the level has to be InProgress already, so the
// result depends on being asked after the state change.
bool LevelData::CurrentSceneSaveable() const
{
    return levelNum != 0 && !CurrentSceneCutscene() && playState == PlayState::InProgress;
}

SaveDataLevelData LevelData::CreateSaveData() const
{
    SaveDataLevelData record;
    record.name = name();
    UpdateSaveData(record);
    return record;
}

// The name is not refreshed here; CreateSaveData sets it once.
void LevelData::UpdateSaveData(SaveDataLevelData& record) const
{
    record.playState = static_cast<int>(playState);
    record.runCount = runCount;
    record.zoomCount = zoomOutCount;
    try {
        record.currentSceneIndex = GetSaveableSceneIndex();
    } catch (const std::exception& e) {
        // With no usable scene index the record points to the first scene with empty counts, while
        // the play state written above stays.
        record.runCount = 0;
        record.zoomCount = 0;
        record.currentSceneIndex = 0;
        Console::LogError("Save", "SaveDataLevelData UpdateData " + name() + ": " + e.what());
    }
}

// Each field is judged alone: an unreadable or out-of-range one is logged, the present value
// stays, and the result becomes false while the other fields are still applied.
bool LevelData::InsertSaveData(const SaveDataLevelData& record)
{
    const std::string who = "SaveDataLevelData InsertData " + name();
    bool whole = true;
    auto skip = [&](const std::string& why) {
        Console::LogWarning("Save", who + " " + why);
        whole = false;
    };
    // Asked before each value is looked at, because a field that could not be read holds no stored
    // value to judge.
    auto unread = [&](const char* field) {
        const auto& fields = record.unreadFields;
        return std::find(fields.begin(), fields.end(), field) != fields.end();
    };
    // The stored index refers to the scene list without run-time scenes, which is the list at start-up.
    if (unread("currentSceneIndex"))
        skip("currentSceneIndex could not be read; kept " + std::to_string(currentSceneIndex));
    else if (record.currentSceneIndex >= 0 && record.currentSceneIndex < static_cast<int>(scenes.size()))
        currentSceneIndex = record.currentSceneIndex;
    else
        skip("currentSceneIndex " + std::to_string(record.currentSceneIndex) + " is outside its " +
             std::to_string(scenes.size()) + " scenes; kept " + std::to_string(currentSceneIndex));
    // Comes after the scene index on purpose to be known: a change to Unplayed rewinds the index
    // just restored, so a stored index 2 ends as 0. A change to InProgress reports a level start
    // and starts the play clock.
    if (unread("playState"))
        skip("playState could not be read; kept " + PlayStateName(playState));
    else if (IsPlayState(record.playState))
        ChangePlayState(static_cast<PlayState>(record.playState));
    else
        skip("playState " + std::to_string(record.playState) + " is not a play state; kept " + PlayStateName(playState));
    if (unread("runCount")) skip("runCount could not be read; kept");
    else if (record.runCount >= 0) runCount = record.runCount;
    else skip("runCount " + std::to_string(record.runCount) + " is negative; kept");
    if (unread("zoomCount")) skip("zoomCount could not be read; kept");
    else if (record.zoomCount >= 0) zoomOutCount = record.zoomCount;
    else skip("zoomCount " + std::to_string(record.zoomCount) + " is negative; kept");
    return whole;
}

// Gathers what the save manager needs to judge a level save. An index outside the list gives only
// the level number and the reason, and leaves the scene name unset.
SaveManager::LevelSaveCheck LevelData::SaveCheck() const
{
    SaveManager::LevelSaveCheck check;
    check.levelNum = levelNum;
    if (currentSceneIndex < 0 || currentSceneIndex >= static_cast<int>(scenes.size())) {
        check.noCurrentScene = "currentSceneIndex " + std::to_string(currentSceneIndex) + " is outside the " +
                               std::to_string(scenes.size()) + " scenes of " + name();
        return check;
    }
    check.currentSceneName = GetCurrentSceneName();
    check.currentSceneIsCutscene = CurrentSceneCutscene();
    return check;
}

bool LevelData::ChangeCurrentScene(const std::string& sceneName)
{
    // Checking the current scene first keeps the index when a name occurs twice in the list, and
    // leaves the play state untouched.
    if (currentSceneIndex >= 0 && currentSceneIndex < static_cast<int>(scenes.size()) &&
        scenes[static_cast<std::size_t>(currentSceneIndex)].name == sceneName)
        return true;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name != sceneName) continue;
        // Moving to another scene of the level counts as playing it. Of several scenes with the
        // same name, the first is taken.
        currentSceneIndex = static_cast<int>(i);
        ChangePlayState(PlayState::InProgress);
        return true;
    }
    return false;
}

void LevelData::ChangePlayState(PlayState newState)
{
    // Setting the same state again has no effect, so no second level start is reported and the
    // scene index is not rewound.
    if (newState == playState) return;
    if (newState == PlayState::Unplayed) currentSceneIndex = 0;
    // Runs before playState is assigned, so the event carries the state the level came from, such
    // as Unplayed or ReadyToPlayAgain.
    if (newState == PlayState::InProgress) StartToPlayLevelEvent();
    ::GameManager::BetaDebug("LevelData ChangePlayState new " + PlayStateName(newState) + " old " + PlayStateName(playState) +
                             " " + name());
    playState = newState;
}

void LevelData::MakeReadyToRestart()
{
    // A played opening level restarts after its title card, when there is a scene after it.
    const bool skipTitleCard = levelNum == 0 && playState != PlayState::Unplayed && scenes.size() >= 2 &&
                               scenes.front().name == kTitleCardScene;
    currentSceneIndex = skipTitleCard ? 1 : 0;
    runCount = 0;
    zoomOutCount = 0;
    // Comes last because the title card choice above depends on the state before the change.
    ChangePlayState(PlayState::ReadyToPlayAgain);
}

// The event has to go first, since the rewind clears the run and zoom counts it reports. Temporary
// scenes go last, when the index no longer points at the end of the longer list.
void LevelData::LevelCompleted()
{
    LevelCompleteEvent();
    MakeReadyToRestart();
    RemoveTempScenes();
}

// Joins the level's tag and the suffix, so a levelTag of L3 would look up L3Headline. A missing
// manager or an unknown tag gives an empty text.
std::string LevelData::TextOfTag(const std::string& suffix)
{
    ::GameManager* gm = GameManager();
    ::TextManager* texts = gm ? gm->TextManager() : nullptr;
    const std::string tag = levelTag + suffix;
    if (!texts || !texts->DoesSimpleTextTagExist(tag)) return {};
    return texts->SimpleTextFromTag(tag);
}

std::string LevelData::GetTitle() { return TextOfTag("Headline"); }

std::string LevelData::GetChapter()
{
    std::string text = TextOfTag("Chapter");
    // toupper is undefined for negative values, which a plain char can hold, hence the step
    // through unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string LevelData::GetDescription() { return TextOfTag("Description"); }

void LevelData::AddAnalyticsForMenuLoaded()
{
    breakTimeStart = Time::time();
    ++menuLoadedNum;
}

void LevelData::AddAnalyticsForMenuUnloaded()
{
    // Without an open menu there is no break to add (the whole run time would be counted).
    if (breakTimeStart > 0.0f) breakTime += Time::time() - breakTimeStart;
    // Zero stands for no open menu, so a second unload adds nothing.
    breakTimeStart = 0.0f;
}

// Time played without the finished menu breaks. Started at 100 with 15 of breaks, it gives 45 at
// 160. A menu that is still open is not subtracted until AddAnalyticsForMenuUnloaded adds its
// break. A start time of 0 means not started.
float LevelData::CalculatePlayTime() const
{
    if (levelStartedTime <= 0.0f) return 0.0f;
    return Time::time() - levelStartedTime - breakTime;
}

void LevelData::ResetAnalytics()
{
    menuLoadedNum = 0;
    levelStartedTime = 0.0f;
    breakTime = 0.0f;
    breakTimeStart = 0.0f;
}

void LevelData::StartToPlayLevelEvent()
{
    AnalyticsParameters parameters{{"nqLevelName", nameForAnalytics},
                                   {"nqLevelNumber", levelNum},
                                   {"nqPlayState", PlayStateName(playState)}};
    // Set even when no analytics manager takes the event, because CalculatePlayTime and the
    // completion event depend on it.
    levelStartedTime = Time::time();
    ::GameManager* gm = GameManager();
    if (::AnalyticsManager* analytics = gm ? gm->AnalyticsManager() : nullptr)
        analytics->AddEvent("NQ_LevelStart", parameters);
}

void LevelData::LevelCompleteEvent()
{
    // Cut to whole seconds, so 45.9 is reported as 45. A level that never started reports 0.
    const int duration = levelStartedTime > 0.0f ? static_cast<int>(Time::time() - levelStartedTime - breakTime) : 0;
    AnalyticsParameters parameters{{"nqLevelName", nameForAnalytics}, {"nqLevelNumber", levelNum},
                                   {"nqDuration", duration},          {"nqMenuOpen", menuLoadedNum},
                                   {"nqRunCount", runCount},          {"nqZoomOutCount", zoomOutCount}};
    ::GameManager* gm = GameManager();
    if (::AnalyticsManager* analytics = gm ? gm->AnalyticsManager() : nullptr)
        analytics->AddEvent("NQ_LevelComplete", parameters);
    // Only after the event has taken the values; the next run then begins with no menu count and
    // no break time.
    ResetAnalytics();
}
