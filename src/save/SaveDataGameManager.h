#pragma once

// The root of the progress file: one record per level of the game manager's level list, the
// current level and the tutorial flag. The game manager owns it: it builds it at its first progress
// save and refreshes it in place before each later one (GameManager::CreateSaveData /
// UpdateSaveData); a record read at start-up is applied once (GameManager::InsertSaveData) and
// dropped. A plain record that never keeps a reference to the game.

#include "save/SaveDataLevelData.h"

#include <vector>

class SaveDataGameManager {
public:
    std::vector<SaveDataLevelData> levelSaveData;
    // The current level's levelNum when written; read back as a position in the level list.
    int currentLevelNum = 0;
    bool tutorialHasPlayed = false;

    template <class V>
    void Visit(V& v)
    {
        v("levelSaveData", levelSaveData);
        v("currentLevelNum", currentLevelNum);
        v("tutorialHasPlayed", tutorialHasPlayed);
    }
};
