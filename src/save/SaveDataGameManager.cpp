#include "save/SaveDataGameManager.h"

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "platform/base/GameError.h"
#include "platform/log/Console.h"

#include <exception>

SaveDataGameManager::SaveDataGameManager(GameManager& gameManager)
{
    if (LevelData* current = gameManager.CurrentLevel()) currentLevelNum = current->levelNum;
    for (LevelData* level : gameManager.Levels()) levelSaveData.emplace_back(*level);
    tutorialHasPlayed = gameManager.TutorialHasPlayed();
}

void SaveDataGameManager::UpdateData(Object* obj)
{
    if (auto* gameManager = dynamic_cast<GameManager*>(obj)) UpdateData(*gameManager);
    else Console::LogError("Save", "SaveDataGameManager UpdateData obj is not a GameManager");
}

void SaveDataGameManager::InsertData(Object* obj)
{
    if (auto* gameManager = dynamic_cast<GameManager*>(obj)) InsertData(*gameManager);
    else Console::LogError("Save", "SaveDataGameManager InsertData obj is not a GameManager");
}

void SaveDataGameManager::UpdateData(GameManager& gameManager)
{
    LevelData* current = gameManager.CurrentLevel();
    if (!current) return;
    try {
        currentLevelNum = current->levelNum;
        const std::vector<LevelData*> levels = gameManager.Levels();
        if (levelSaveData.size() < levels.size()) {
            Console::LogError("Save", "Lengths of levels and levelSaveData are different " + std::to_string(levels.size()) +
                                          " " + std::to_string(levelSaveData.size()));
        } else {
            for (std::size_t i = 0; i < levels.size(); ++i) levelSaveData[i].UpdateData(*levels[i]);
        }
        tutorialHasPlayed = gameManager.TutorialHasPlayed();
    } catch (const std::exception& e) {
        Console::LogError("Save", std::string("SaveDataGameManager UpdateData: ") + e.what());
    }
}

void SaveDataGameManager::InsertData(GameManager& gameManager)
{
    try {
        const std::vector<LevelData*> levels = gameManager.Levels();
        if (currentLevelNum < 0 || currentLevelNum >= static_cast<int>(levels.size()))
            throw GameError("InsertData currentLevelNum " + std::to_string(currentLevelNum) + " has no level; levels " +
                                std::to_string(levels.size()),
                            ErrorCode::Malformed);
        gameManager.SetCurrentLevel(levels[currentLevelNum]);
        if (levelSaveData.size() != levels.size())
            Console::LogWarning("Save", "Save version has another number of levels. saved: " +
                                            std::to_string(levelSaveData.size()) + "  gameManager " +
                                            std::to_string(levels.size()));
        for (std::size_t i = 0; i < levelSaveData.size(); ++i) {
            if (i >= levels.size())
                throw GameError("InsertData levelSaveData[" + std::to_string(i) + "] has no level; levels " +
                                    std::to_string(levels.size()),
                                ErrorCode::Malformed);
            levelSaveData[i].InsertData(*levels[i]);
        }
        gameManager.SetTutorialHasPlayed(tutorialHasPlayed);
    } catch (const std::exception& e) {
        Console::LogError("Save", std::string("SaveDataGameManager ") + e.what());
    }
}
