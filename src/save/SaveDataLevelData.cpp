/*
 * Copies one level's progress between a live LevelData and its plain record, in both directions.
 * UpdateData reads the level into the record and InsertData writes the record back; their Object*
 * overloads cast and forward, and log an error for an object of another type. On the way back each
 * value is checked by itself, so a bad number leaves that field of the level as it was while the
 * others are still applied.
 */
#include "save/SaveDataLevelData.h"

#include "core/game/LevelData.h"
#include "platform/base/GameError.h"
#include "platform/log/Console.h"

#include <exception>

namespace {

// The range check relies on Skip being the last state and on the numbers running up from 0; a
// state added after it would be refused on restore.
constexpr int kLastPlayState = static_cast<int>(LevelData::PlayState::Skip);

bool IsPlayState(int value) { return value >= 0 && value <= kLastPlayState; }

} // namespace

SaveDataLevelData::SaveDataLevelData(LevelData& level) : name(level.name())
{
    UpdateData(level);
}

void SaveDataLevelData::UpdateData(Object* obj)
{
    if (auto* level = dynamic_cast<LevelData*>(obj)) UpdateData(*level);
    else Console::LogError("Save", "SaveDataLevelData UpdateData obj is not a LevelData");
}

void SaveDataLevelData::InsertData(Object* obj)
{
    if (auto* level = dynamic_cast<LevelData*>(obj)) InsertData(*level);
    else Console::LogError("Save", "SaveDataLevelData InsertData obj is not a LevelData");
}

void SaveDataLevelData::UpdateData(LevelData& level)
{
    playState = static_cast<int>(level.playState);
    runCount = level.runCount;
    zoomCount = level.zoomOutCount;
    // When the scene index cannot be had, the counters copied above are zeroed with it, but the
    // play state stays, so the record still tells how far the level had got.
    try {
        currentSceneIndex = level.GetSaveableSceneIndex();
    } catch (const std::exception& e) {
        runCount = 0;
        zoomCount = 0;
        currentSceneIndex = 0;
        Console::LogError("Save", "SaveDataLevelData UpdateData " + level.name() + ": " + e.what());
    }
}

void SaveDataLevelData::InsertData(LevelData& level)
{
    const std::string who = "SaveDataLevelData InsertData " + level.name();
    // The stored index refers to the scene list without run-time scenes, which is the list at start-up.
    if (currentSceneIndex >= 0 && currentSceneIndex < static_cast<int>(level.scenes.size()))
        level.currentSceneIndex = currentSceneIndex;
    else
        Console::LogWarning("Save", who + " currentSceneIndex " + std::to_string(currentSceneIndex) +
                                        " is outside its " + std::to_string(level.scenes.size()) + " scenes; kept " +
                                        std::to_string(level.currentSceneIndex));
    // Checked before the cast, so a number such as 5 or -1 does not become a state without a name.
    if (IsPlayState(playState))
        level.ChangePlayState(static_cast<LevelData::PlayState>(playState));
    else
        Console::LogWarning("Save", who + " playState " + std::to_string(playState) + " is not a play state; kept " +
                                        PlayStateName(level.playState));
    if (runCount >= 0) level.runCount = runCount;
    else Console::LogWarning("Save", who + " runCount " + std::to_string(runCount) + " is negative; kept");
    if (zoomCount >= 0) level.zoomOutCount = zoomCount;
    else Console::LogWarning("Save", who + " zoomCount " + std::to_string(zoomCount) + " is negative; kept");
}
